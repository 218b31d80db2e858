#pragma once
// Perlin: two-dimensional gradient noise (256 shuffled gradients, s-curve blend), seeded per instance.
#include <cstdint>

namespace vc {

class Perlin {
public:
    explicit Perlin(std::uint32_t seed);
    // About -0.7 .. 0.7; 0 at every integer lattice point.
    float Noise(float x, float y) const;

private:
    static constexpr int B = 256;
    static constexpr int BM = 255;
    int p_[B + B + 2];
    float g2_[B + B + 2][2];
};

}  // namespace vc
