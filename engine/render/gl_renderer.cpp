// The GL back end's set-up and frame: the programs, buffers and built-in textures, playing a frame's
// list into the off-screen frame and showing it, and the textures the UI samples.
#include "engine/render/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "engine/platform/window.h"
#include "engine/render/gl_backend.h"

namespace engine {

// Makes the window's context current first, since the deletes act on whichever context is current.
// 'window' must therefore be set before an Impl is destroyed, even one whose Init failed. Names
// still at 0, from a half-finished Init or an empty picture's Texture, need no check: GL ignores 0
// in these delete calls.
GlRenderer::Impl::~Impl() {
    window->MakeCurrent();
    for (auto& [id, m] : meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
    }
    for (auto& [id, t] : textures) glDeleteTextures(1, &t.id);
    glDeleteTextures(1, &white);
    glDeleteTextures(1, &softDot);
    glDeleteBuffers(1, &instanceBuffer);
    glDeleteVertexArrays(1, &dynVao);
    glDeleteBuffers(1, &dynVbo);
    glDeleteVertexArrays(1, &uiVao);
    glDeleteBuffers(1, &uiVbo);
    glDeleteBuffers(1, &uiEbo);
    programs.Release();
    frame.Release();
    smoothView.Release();
}

// Returns a new texture name that the caller owns, and leaves it bound to the active unit. 'rgba'
// must hold w * h * 4 bytes.
GLuint GlRenderer::Impl::MakeTexture(int w, int h, const std::uint8_t* rgba) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    // Rows are read back to back, whatever alignment an earlier upload left set.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // The default minifying filter expects mipmaps. With only level 0 filled, the texture would be
    // incomplete and would not sample its picture.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

// The programs come first, so a shader failure returns before any buffer or texture is made. The
// GL calls after that don't report errors themselves, so the error flag is read once at the end.
bool GlRenderer::Impl::Init() {
    if (!programs.Make(window->isGles())) return false;
    MakeBuffers();
    MakeTextures();
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxRenderbuffer);
    return glGetError() == GL_NO_ERROR;
}

// Records vertex layouts only; no storage is allocated here. Each glVertexAttribPointer captures
// the buffer bound to GL_ARRAY_BUFFER at that moment, so the buffer must be bound before its
// attributes are described. Later uploads may replace the storage, because the layout refers to
// the buffer's name.
void GlRenderer::Impl::MakeBuffers() {
    glGenBuffers(1, &instanceBuffer);

    glGenVertexArrays(1, &dynVao);
    glGenBuffers(1, &dynVbo);
    glBindVertexArray(dynVao);
    glBindBuffer(GL_ARRAY_BUFFER, dynVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(DrawVertex),
                          reinterpret_cast<void*>(offsetof(DrawVertex, x)));
    glEnableVertexAttribArray(1);
    // Colours are four bytes normalised to 0..1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(DrawVertex),
                          reinterpret_cast<void*>(offsetof(DrawVertex, rgba)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(DrawVertex),
                          reinterpret_cast<void*>(offsetof(DrawVertex, u)));

    glGenVertexArrays(1, &uiVao);
    glGenBuffers(1, &uiVbo);
    glGenBuffers(1, &uiEbo);
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    // The index buffer binding is part of the vertex array's state, so it has to be made while
    // uiVao is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiEbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, x)));
    // The UI shader takes the texture coordinates at 1 and the colour at 2, the reverse of the
    // unlit layout above.
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, rgba)));
    glBindVertexArray(0);
}

void GlRenderer::Impl::MakeTextures() {
    const std::uint8_t whitePixel[4] = {255, 255, 255, 255};
    white = MakeTexture(1, 1, whitePixel);
    // A round, soft-edged dot for particles.
    constexpr int kDot = 32;
    std::vector<std::uint8_t> dot(kDot * kDot * 4);
    for (int y = 0; y < kDot; ++y) {
        for (int x = 0; x < kDot; ++x) {
            // Texel centres map to -1..1: x = 0 gives -0.96875 and x = 15 gives -0.03125. Alpha
            // falls linearly with the distance from the middle, so a central texel gets about
            // 0.956 (stored as 243), while a corner, at distance 1.37, is clamped to 0.
            const float dx = (static_cast<float>(x) + 0.5f) / kDot * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / kDot * 2.0f - 1.0f;
            const float a = Mathf::Clamp01(1.0f - std::sqrt(dx * dx + dy * dy));
            std::uint8_t* p = &dot[static_cast<std::size_t>((y * kDot + x) * 4)];
            // The colour is white even where alpha is 0, so filtering between texels doesn't
            // darken the dot's rim.
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(a * 255.0f);
        }
    }
    softDot = MakeTexture(kDot, kDot, dot.data());
}

// ---- GlRenderer -----------------------------------------------------------------------------------

GlRenderer::GlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Unregisters only itself, leaving another current renderer in place. The GL objects go
// afterwards, when impl_ is destroyed, so the window must still exist then.
GlRenderer::~GlRenderer() {
    if (Renderer::Current() == this) Renderer::SetCurrent(nullptr);
}

// The window is stored before Init because both Init and the Impl destructor use it; on failure
// that destructor frees whatever was made. The new renderer is not made current here.
std::unique_ptr<GlRenderer> GlRenderer::Create(Window& window) {
    auto impl = std::make_unique<Impl>();
    impl->window = &window;
    window.MakeCurrent();
    if (!impl->Init()) {
        Log::Error("GlRenderer: the GL resources could not be made");
        return nullptr;
    }
    return std::unique_ptr<GlRenderer>(new GlRenderer(std::move(impl)));
}

// Read from the window on each call, which is how Play notices a resize.
int GlRenderer::width() const {
    return impl_->window->width();
}
int GlRenderer::height() const {
    return impl_->window->height();
}

// The frame number goes up before drawing because Upload stamps meshes with it.
void GlRenderer::Play(const DrawList& list) {
    Impl& s = *impl_;
    s.window->MakeCurrent();
    ++s.frameNumber;
    s.uiStats = {};
    // A window with no area still gets a 1 x 1 buffer.
    const int w = std::max(width(), 1), h = std::max(height(), 1);
    if (s.frame.width != w || s.frame.height != h) {
        if (!s.frame.Make(w, h)) {
            Log::Error("GlRenderer: the frame buffer could not be made");
            // GrabFrame refuses to read while this is false.
            s.haveFrame = false;
            return;
        }
        // Remade together with 'frame', since DrawScene uses the multisampled buffer only when its
        // size matches.
        s.MakeSmoothView(w, h);
    }
    s.DrawScene(list, w, h, 1.0f, s.frame.fbo, &s.smoothView);
    s.haveFrame = true;
    // Copies to the window's own frame buffer (0) and leaves the picture in 'frame' for GrabFrame.
    Impl::Resolve(s.frame.fbo, 0, w, h);
    if (s.frameNumber % 60 == 0) s.EvictUnusedMeshes();
}

// Ids count up from 1 and are not reused after DestroyTexture. They are keys into 'textures',
// separate from GL's own names.
int GlRenderer::CreateTexture(const Bitmap& picture) {
    Impl& s = *impl_;
    const int id = ++s.lastTextureId;
    if (picture.empty()) {
        // An empty picture still gets an id (drawn white) so a later update can fill it.
        s.textures[id] = Texture{};
        return id;
    }
    s.window->MakeCurrent();
    s.textures[id] = Texture{s.MakeTexture(picture.width(), picture.height(), picture.data()),
                             picture.width(), picture.height()};
    return id;
}

// Returns false, changing nothing, for id 0, an unknown id or an empty picture. The id stays the
// same even when the GL texture behind it is replaced.
bool GlRenderer::UpdateTexture(int id, const Bitmap& picture) {
    Impl& s = *impl_;
    const auto it = s.textures.find(id);
    if (id == 0 || it == s.textures.end() || picture.empty()) return false;
    s.window->MakeCurrent();
    Texture& t = it->second;
    // At the same size the texels are overwritten in place. The UI runs stay valid, because their
    // tap counts depend on the texture's size and not on its content.
    if (t.id != 0 && t.width == picture.width() && t.height == picture.height()) {
        glBindTexture(GL_TEXTURE_2D, t.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.width, t.height, GL_RGBA, GL_UNSIGNED_BYTE, picture.data());
        return true;
    }
    if (t.id != 0) glDeleteTextures(1, &t.id);
    t = Texture{s.MakeTexture(picture.width(), picture.height(), picture.data()), picture.width(),
                picture.height()};
    s.uiRunsStale = true;
    return true;
}

// An unknown id is ignored, so destroying the same id twice does nothing the second time.
void GlRenderer::DestroyTexture(int id) {
    Impl& s = *impl_;
    const auto it = s.textures.find(id);
    if (it == s.textures.end()) return;
    s.window->MakeCurrent();
    if (it->second.id != 0) glDeleteTextures(1, &it->second.id);
    s.textures.erase(it);
    s.uiRunsStale = true;
}

void GlRenderer::UiSubmitted() {
    impl_->UploadUi(ui());
}

// Runs already split were chosen under the old setting, so they are marked for splitting again.
void GlRenderer::SetUiGridPerPixel(bool on) {
    impl_->uiGridPerPixel = on;
    impl_->uiRunsStale = true;
}

// Adds the UI pass's counts to a copy, so repeated calls don't accumulate.
RenderStats GlRenderer::stats() const {
    RenderStats s = frameList().stats;
    s.drawCalls += impl_->uiStats.drawCalls;
    s.triangles += impl_->uiStats.triangles;
    return s;
}

void GlRenderer::Finish() {
    impl_->window->MakeCurrent();
    glFinish();
}

}  // namespace engine
