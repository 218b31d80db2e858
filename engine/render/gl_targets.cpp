// The GL back end's frame buffers: the off-screen frame, the 4x multisampled buffer the 3D view is
// drawn into, and the resolve from one into the other.
#include <string>

#include "engine/core/log.h"
#include "engine/render/gl_backend.h"

namespace engine {

// Zero marks a name as not held, so this can run on a target that was never made or has already
// been released.
void Target::Release() {
    if (fbo != 0) glDeleteFramebuffers(1, &fbo);
    if (color != 0) glDeleteRenderbuffers(1, &color);
    if (depth != 0) glDeleteRenderbuffers(1, &depth);
    fbo = color = depth = 0;
    width = height = 0;
}

// Frees the old buffers first, so a failed call leaves the target empty rather than at its former
// size. On success the new framebuffer stays bound.
bool Target::Make(int w, int h, int samples) {
    Release();
    // Errors left queued by earlier GL calls would otherwise be taken below for a failure of this
    // allocation.
    while (glGetError() != GL_NO_ERROR) {
    }
    auto storage = [w, h, samples](GLenum format) {
        if (samples > 0) {
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, w, h);
        } else {
            glRenderbufferStorage(GL_RENDERBUFFER, format, w, h);
        }
    };
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(1, &color);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    storage(GL_RGBA8);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    storage(GL_DEPTH_COMPONENT24);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    // Completeness covers the attachments as a set; the error check catches a storage call the
    // driver refused.
    const bool ok =
        glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE && glGetError() == GL_NO_ERROR;
    if (!ok) {
        Release();
        return false;
    }
    width = w;
    height = h;
    return true;
}

// A refusal is remembered, so later calls, at whatever size, return with smoothView released and
// the message is logged once.
void GlRenderer::Impl::MakeSmoothView(int w, int h) {
    smoothView.Release();
    if (smoothViewRefused) return;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    if (maxSamples >= kViewSamples && smoothView.Make(w, h, kViewSamples)) return;
    smoothViewRefused = true;
    Log::Info("GlRenderer: the driver gives no " + std::to_string(kViewSamples) + "x multisampling (" +
              (maxSamples < kViewSamples ? "at most " + std::to_string(maxSamples) + " samples"
                                         : "no such buffer") +
              "); the 3D view is drawn without it");
}

// Both rectangles have the same size because GL does not allow a multisampled source to be scaled.
// Only colour is copied, and 'to' is left bound for reading and drawing.
void GlRenderer::Impl::Resolve(GLuint from, GLuint to, int w, int h) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, to);
}

}  // namespace engine
