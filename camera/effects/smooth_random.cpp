/*
 * Samples one shared noise generator along a line that advances with time, giving effects a smooth
 * random vector. The generator is built on the first Get unless SetSeed has already made one.
 */
#include "camera/effects/smooth_random.h"

#include <chrono>
#include <memory>

#include "camera/effects/fractal_noise.h"
#include "engine/core/time.h"

namespace vc {

namespace {

std::unique_ptr<FractalNoise>& Generator() {
    static std::unique_ptr<FractalNoise> generator;
    return generator;
}

std::unique_ptr<FractalNoise> Make(std::uint32_t seed) {
    return std::make_unique<FractalNoise>(1.27f, 2.04f, 8.36f, seed);
}

}  // namespace

FractalNoise& SmoothRandom::Get() {
    std::unique_ptr<FractalNoise>& generator = Generator();
    if (!generator) {
        const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
        generator = Make(static_cast<std::uint32_t>(ticks ^ (ticks >> 32)));
    }
    return *generator;
}

void SmoothRandom::SetSeed(std::uint32_t seed) {
    // Destroys the previous generator, so a reference obtained from Get before this call must not
    // be used afterwards.
    Generator() = Make(seed);
}

Vector3 SmoothRandom::GetVector3(float speed) {
    return GetVector3At(Time::time(), speed);
}

Vector3 SmoothRandom::GetVector3At(float time, float speed) {
    FractalNoise& noise = Get();
    // At speed 10, five seconds give t = 0.5. The three components share t but read different
    // rows, so they do not move in step.
    const float t = time * 0.01f * speed;
    return {noise.HybridMultifractal(t, 15.73f, 0.0f), noise.HybridMultifractal(t, 63.94f, 0.0f),
            noise.HybridMultifractal(t, 0.2f, 0.0f)};
}

}  // namespace vc
