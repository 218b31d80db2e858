// The GL back end's frame grab: the kept frame read back, or its list drawn again at a multiple of
// the size into a buffer of its own.
#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/window.h"
#include "engine/render/gl_backend.h"

namespace engine {

bool GlRenderer::GrabFrame(int superSize, Bitmap& out) {
    Impl& s = *impl_;
    out = Bitmap{};
    if (!s.haveFrame) return false;
    const int factor = std::max(superSize, 1);
    const long long w = static_cast<long long>(s.frame.width) * factor;
    const long long h = static_cast<long long>(s.frame.height) * factor;
    const long long limit =
        std::min<long long>(kMaxGrabSide, s.maxRenderbuffer > 0 ? s.maxRenderbuffer : kMaxGrabSide);
    if (w > limit || h > limit || w * h * 4 > kMaxGrabBytes) {
        Log::Error("GlRenderer: a " + std::to_string(w) + " x " + std::to_string(h) +
                   " frame grab is beyond what can be rendered");
        return false;
    }
    s.window->MakeCurrent();
    Target big;
    GLuint source = s.frame.fbo;
    if (factor > 1) {
        if (!big.Make(static_cast<int>(w), static_cast<int>(h))) {
            Log::Error("GlRenderer: no frame buffer for a " + std::to_string(w) + " x " + std::to_string(h) +
                       " grab");
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return false;
        }
        const RenderStats kept = s.uiStats;
        // Drawn at the larger size, the picture needs no multisampling.
        s.DrawScene(frameList(), static_cast<int>(w), static_cast<int>(h), static_cast<float>(factor),
                    big.fbo);
        s.uiStats = kept;
        source = big.fbo;
    }
    out.Resize(static_cast<int>(w), static_cast<int>(h));
    glBindFramebuffer(GL_FRAMEBUFFER, source);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, static_cast<GLsizei>(w), static_cast<GLsizei>(h), GL_RGBA, GL_UNSIGNED_BYTE,
                 out.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    big.Release();
    out.FlipVertically();
    // A screenshot is opaque whatever blending left in the alpha channel.
    std::uint8_t* p = out.data();
    for (std::size_t i = 3; i < out.sizeBytes(); i += 4) p[i] = 255;
    return true;
}

}  // namespace engine
