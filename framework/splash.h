#pragma once
// Splash: the older splash hook; delaydya() loads the scene at build index 1.
#include "engine/core/mono_behaviour.h"

namespace vc {

class Splash : public engine::MonoBehaviour {
public:
    static constexpr int kNextBuildIndex = 1;

    Splash();

    void delaydya();
};

}  // namespace vc
