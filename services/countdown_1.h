#pragma once
// Countdown_1: the countdown to the next forced ad break; pausing and resuming the game reset it.
#include "engine/core/game_behaviour.h"
#include "framework/gameplay_utils.h"
#include "framework/scene_instance.h"

namespace vc {

class Countdown_1 : public engine::GameBehaviour {
public:
    static inline SceneInstance<Countdown_1> instance;

    // Seconds until the next forced break.
    float timeRemaining = 60.0f;

    void Awake() override {
        if (instance != nullptr) return;
        instance.Keep(this);
        restartId_ =
            GameplayUtils::OnAdBreakCountdownRestart.Add([this](float seconds) { timeRemaining = seconds; });
    }
    void OnDestroy() override {
        if (instance != this) return;
        GameplayUtils::OnAdBreakCountdownRestart.Remove(restartId_);
        instance.Forget(this);
    }

private:
    int restartId_ = 0;
};

}  // namespace vc
