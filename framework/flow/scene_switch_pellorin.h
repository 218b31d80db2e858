#pragma once
// SceneSwitch_Pellorin: a timed switch that loads SceneName TimeDelay seconds (game time) after it
// starts.
#include <string>

#include "engine/core/game_behaviour.h"

namespace vc {

class SceneSwitch_Pellorin : public engine::GameBehaviour {
public:
    int TimeDelay = 0;
    std::string SceneName;

    SceneSwitch_Pellorin();

    void Start() override;
    void Switch();
};

}  // namespace vc
