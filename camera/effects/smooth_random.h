#pragma once
// SmoothRandom: a smoothly varying 3D noise vector over game time, from one shared fractal generator
// made on first use and seeded from the clock (so the pattern differs per run).
#include <cstdint>

#include "engine/prelude.h"

namespace vc {

class FractalNoise;

class SmoothRandom {
public:
    static Vector3 GetVector3(float speed);
    // The same at an explicit time (seconds of game time).
    static Vector3 GetVector3At(float time, float speed);
    // Test seam: remakes the shared generator with a fixed seed.
    static void SetSeed(std::uint32_t seed);

private:
    static FractalNoise& Get();
};

}  // namespace vc
