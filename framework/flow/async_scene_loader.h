#pragma once
// AsyncSceneLoader: loads a scene in the background behind a loading panel and a progress slider,
// after a wait; also the loading screen's interstitial action.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/game_behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/slider.h"

namespace vc {

class AsyncSceneLoader : public engine::GameBehaviour {
public:
    // A held background load reports this much until activation is allowed.
    static constexpr float kActivationPoint = 0.9f;

    engine::Ref<engine::Slider> m_Slider;
    engine::Ref<engine::GameObject> m_Panel;
    float progress = 0.0f;
    // Seconds of game time to wait before the load starts.
    float time = 0.0f;
    bool loading = false;

    AsyncSceneLoader();

    void LoadScene(const std::string& name);
    void ShowOrlenInter();

private:
    engine::Routine LoadRoutine(std::string name);
};

}  // namespace vc
