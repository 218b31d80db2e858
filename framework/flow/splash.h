#pragma once
// Splash: the older splash hook; delaydya() loads the scene at build index 1.
#include "engine/core/game_behaviour.h"

namespace vc {

class Splash : public engine::GameBehaviour {
public:
    static constexpr int kNextBuildIndex = 1;

    Splash();

    void delaydya();
};

}  // namespace vc
