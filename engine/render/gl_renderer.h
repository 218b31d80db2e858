#pragma once
// GlRenderer: the GL back end (GL 3.3 core or GLES 3.0, the same shader bodies for both). It plays
// the frame's DrawList (renderer.h): the opaque batches, each one instanced draw of its mesh with
// every instance's own matrix and tint, the lines, the blended batches back to front and the
// particles, under the list's sun with its ambient light and fog, then the UI draw list over it (a
// list with a backdrop hides the 3D view, which is then skipped). The 3D view is drawn with 4x
// multisampling for smooth edges (resolved before the UI goes over it; where the driver refuses,
// without, said once in the log). The picture is kept in an off-screen buffer, so GrabFrame can read
// the last frame at any time; larger grabs draw that frame's list again at the bigger size.
//
// Wiring (display.h does all of it): make a Window, then GlRenderer::Create(window) and
// Renderer::SetCurrent(renderer) (clear it before destroying the renderer); on Runtime::renderFrame
// call RenderFrame(Camera::main()) and then window.Present().
#include <memory>

#include "engine/render/renderer.h"

namespace engine {

class Window;

class GlRenderer : public Renderer {
public:
    // Null, with the reason logged, when the shaders or buffers cannot be made. The window's context
    // must stay alive as long as the renderer.
    static std::unique_ptr<GlRenderer> Create(Window& window);
    ~GlRenderer() override;

    int width() const override;
    int height() const override;

    // Picture sides beyond this, or the GPU's own limit, or more than kMaxGrabBytes, are refused.
    static constexpr int kMaxGrabSide = 16384;
    static constexpr long long kMaxGrabBytes = 512LL * 1024 * 1024;
    bool GrabFrame(int superSize, Bitmap& out) override;

    int CreateTexture(const Bitmap& picture) override;
    bool UpdateTexture(int id, const Bitmap& picture) override;
    void DestroyTexture(int id) override;
    // Flat shapes and large glyphs are drawn with one texture tap per pixel, shrunken glyphs with a
    // grid of taps sized from their corners; SetUiGridPerPixel(true) sizes every grid per pixel
    // instead, which is slower and draws the same picture (tests compare).
    bool drawsUi() const override { return true; }
    void SetUiGridPerPixel(bool on);

    RenderStats stats() const override;
    // Waits until the GPU has finished everything asked of it (benchmarks time whole frames).
    void Finish();

    struct Impl;

protected:
    void Play(const DrawList& list) override;
    void UiSubmitted() override;

private:
    explicit GlRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
