#pragma once
// Countdown_1: the countdown to the next forced ad break; pausing and resuming the game reset it.
#include "engine/core/game_behaviour.h"
#include "framework/scene_instance.h"

namespace vc {

class Countdown_1 : public engine::GameBehaviour {
public:
    static inline SceneInstance<Countdown_1> instance;

    // Seconds until the next forced break.
    float timeRemaining = 60.0f;

    void Awake() override { instance.KeepFirst(this); }
    void OnDestroy() override { instance.Forget(this); }
};

}  // namespace vc
