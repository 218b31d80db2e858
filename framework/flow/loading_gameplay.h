#pragma once
// LoadingGamePlay: a loading screen that starts loading `scene` in the background when enabled, shows
// the progress and lets the scene in once the load is ready.
#include <string>

#include "engine/core/game_behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/slider.h"

namespace vc {

class LoadingGamePlay : public engine::GameBehaviour {
public:
    static constexpr float kActivationPoint = 0.9f;

    std::string scene;
    float progress = 0.0f;
    engine::AsyncOperation* async = nullptr;
    engine::Ref<engine::Slider> ProgressBar;

    void OnEnable() override;
    void Update() override;
};

}  // namespace vc
