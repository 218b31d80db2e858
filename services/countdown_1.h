#pragma once
// Countdown_1: the countdown to the next forced ad break; pausing and resuming the game reset it.
#include "engine/core/game_behaviour.h"

namespace vc {

class Countdown_1 : public engine::GameBehaviour {
public:
    static inline Countdown_1* instance = nullptr;

    // Seconds until the next forced break.
    float timeRemaining = 60.0f;

    void Awake() override {
        if (instance == nullptr) instance = this;
    }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};

}  // namespace vc
