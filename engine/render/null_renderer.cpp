/*
 * Answers each frame grab with false and a cleared bitmap.
 */
#include "engine/render/null_renderer.h"

namespace engine {

bool NullRenderer::GrabFrame(int /*superSize*/, Bitmap& out) {
    out = Bitmap{};
    return false;
}

}  // namespace engine
