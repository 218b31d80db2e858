#pragma once
// FractalNoise: the hybrid multifractal over Perlin noise (H exponent, lacunarity, fractional octaves).
#include <cstdint>
#include <vector>

#include "camera/effects/perlin.h"

namespace vc {

class FractalNoise {
public:
    FractalNoise(float inH, float inLacunarity, float inOctaves, std::uint32_t seed);

    float HybridMultifractal(float x, float y, float offset) const;

    float octaves() const { return octaves_; }
    const std::vector<float>& weights() const { return exponents_; }

private:
    Perlin noise_;
    float lacunarity_;
    float octaves_;
    std::vector<float> exponents_;
};

}  // namespace vc
