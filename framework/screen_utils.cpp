#include "framework/screen_utils.h"

#include "engine/render/renderer.h"

namespace vc {

namespace {
// The engine reports no screen density yet; 0 means "not reported".
float ScreenDensity() { return 0.0f; }
}  // namespace

float ScreenUtils::ScaleRatio() {
    const engine::Renderer* screen = engine::Renderer::Current();
    return static_cast<float>(screen->height() + screen->width()) / static_cast<float>(EthalonWidth + EthalonHeight);
}

float ScreenUtils::DpxRatio() {
    const float density = ScreenDensity();
    return density == 0.0f ? 1.0f : density / 160.0f;
}

}  // namespace vc
