#pragma once
// Splash: the older splash hook on the splash scene's root; delaydya() (also by name) loads the scene
// at build index 1, the splash itself. Nothing in the game calls it.
#include "engine/core/game_behaviour.h"

namespace vc {

class Splash : public engine::GameBehaviour {
public:
    static constexpr int kNextBuildIndex = 1;

    Splash();

    void delaydya();
};

}  // namespace vc
