/*
 * Sums octaves of Perlin noise, each at lacunarity times the frequency of the one before and
 * damped by the signal so far. The constructor prepares the weights that the evaluation indexes by
 * octave.
 */
#include "camera/effects/fractal_noise.h"

#include <cmath>

namespace vc {

FractalNoise::FractalNoise(float inH, float inLacunarity, float inOctaves, std::uint32_t seed)
    : noise_(seed), lacunarity_(inLacunarity), octaves_(inOctaves) {
    // Every octave carries the same weight, lacunarity^-H.
    const float weight = std::pow(lacunarity_, -inH);
    // The extra entry serves the fractional octave: 8.36 octaves give nine weights, indices 0 to 7
    // for whole octaves and 8 for the remaining 0.36.
    exponents_.assign(static_cast<std::size_t>(inOctaves) + 1, weight);
}

float FractalNoise::HybridMultifractal(float x, float y, float offset) const {
    const int whole = static_cast<int>(octaves_);
    float result = (noise_.Noise(x, y) + offset) * exponents_[0];
    float weight = result;
    x *= lacunarity_;
    y *= lacunarity_;
    int i = 1;
    for (; i < whole; ++i) {
        // Capped at 1 so that a strong octave cannot amplify the following ones.
        if (weight > 1.0f) weight = 1.0f;
        const float signal = (noise_.Noise(x, y) + offset) * exponents_[static_cast<std::size_t>(i)];
        result += weight * signal;
        weight *= signal;
        x *= lacunarity_;
        y *= lacunarity_;
    }
    const float remainder = octaves_ - static_cast<float>(whole);
    if (remainder != 0.0f) result += remainder * noise_.Noise(x, y) * exponents_[static_cast<std::size_t>(i)];
    return result;
}

}  // namespace vc
