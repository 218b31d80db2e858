/*
 * Builds seeded gradient tables once, then evaluates noise from them without changing them. The
 * constructor fills and shuffles the tables; Noise locates the lattice cell, hashes its four
 * corners and blends their gradient contributions. One generator feeds both the gradients and the
 * shuffle, so changing the number or order of draws changes the pattern of every seed.
 */
#include "camera/effects/perlin.h"

#include <cmath>
#include <random>

namespace vc {

namespace {

constexpr double kOffset = 4096.0;

// Has zero slope at 0 and 1, so neighbouring cells join without a crease.
float SCurve(float t) { return t * t * (3.0f - 2.0f * t); }
float Mix(float t, float a, float b) { return a + t * (b - a); }

// Lattice cell and the two distances of one coordinate.
void Setup(float v, int& b0, int& b1, float& r0, float& r1) {
    // The offset is a multiple of 256 and leaves the wrapped cell unchanged. For v = -0.25, t is
    // 4095.75, giving b0 = 255, b1 = 0, r0 = 0.75 and r1 = -0.25.
    const double t = static_cast<double>(v) + kOffset;
    const double cell = std::floor(t);
    // Wrapped through 64 bits so far-off coordinates never overflow the cast.
    b0 = static_cast<int>(static_cast<long long>(cell) & 255);
    b1 = (b0 + 1) & 255;
    r0 = static_cast<float>(t - cell);
    r1 = r0 - 1.0f;
}

}  // namespace

Perlin::Perlin(std::uint32_t seed) {
    std::mt19937 rng(seed);
    auto random = [&rng](int range) { return static_cast<int>(rng() % static_cast<std::uint32_t>(range)); };
    int i = 0;
    for (; i < B; ++i) {
        p_[i] = i;
        // A zero gradient cannot be normalised: draw again.
        float len = 0.0f;
        do {
            for (int j = 0; j < 2; ++j) g2_[i][j] = static_cast<float>(random(B + B) - B) / B;
            len = std::sqrt(g2_[i][0] * g2_[i][0] + g2_[i][1] * g2_[i][1]);
        } while (len == 0.0f);
        g2_[i][0] /= len;
        g2_[i][1] /= len;
    }
    // Starts from i = 256, left by the loop above, and swaps entries 255 down to 1, so p_ stays a
    // permutation.
    while (--i > 0) {
        const int k = p_[i];
        const int j = random(B);
        p_[i] = p_[j];
        p_[j] = k;
    }
    // Repeats the table past its end, because p_[i + by0] can reach index 510 and is not wrapped.
    for (i = 0; i < B + 2; ++i) {
        p_[B + i] = p_[i];
        g2_[B + i][0] = g2_[i][0];
        g2_[B + i][1] = g2_[i][1];
    }
}

float Perlin::Noise(float x, float y) const {
    int bx0, bx1, by0, by1;
    float rx0, rx1, ry0, ry1;
    Setup(x, bx0, bx1, rx0, rx1);
    Setup(y, by0, by1, ry0, ry1);

    const int i = p_[bx0];
    const int j = p_[bx1];
    const int b00 = p_[i + by0];
    const int b10 = p_[j + by0];
    const int b01 = p_[i + by1];
    const int b11 = p_[j + by1];

    const float sx = SCurve(rx0);
    const float sy = SCurve(ry0);

    float u = rx0 * g2_[b00][0] + ry0 * g2_[b00][1];
    float v = rx1 * g2_[b10][0] + ry0 * g2_[b10][1];
    const float a = Mix(sx, u, v);

    u = rx0 * g2_[b01][0] + ry1 * g2_[b01][1];
    v = rx1 * g2_[b11][0] + ry1 * g2_[b11][1];
    const float b = Mix(sx, u, v);

    return Mix(sy, a, b);
}

}  // namespace vc
