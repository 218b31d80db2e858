#pragma once
// Renderer: the interface every drawing back end implements (the null one headless, GL in a
// window), and the current renderer the frame loop and screenshots use. It also takes the UI's
// draw list and the textures that list samples.
#include <cstdint>

#include "engine/render/bitmap.h"
#include "engine/render/ui_draw_list.h"

namespace engine {

// What the last frame cost (for the benchmark and the debug overlay).
struct RenderStats {
    int drawCalls = 0;
    std::int64_t triangles = 0;
    // Objects drawn, and those skipped by the frustum test.
    int objectsDrawn = 0;
    int objectsCulled = 0;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // Called by the frame loop around the frame's drawing.
    virtual void BeginFrame() {}
    virtual void EndFrame() {}

    // Size of the drawable area in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;

    // Renders the last frame again at superSize times the drawable size (values below 1 count as 1)
    // into out, top row first. False, with out left empty, when there is no picture to take or the
    // size is beyond what the back end can render (a huge factor must not exhaust memory).
    virtual bool GrabFrame(int superSize, Bitmap& out) = 0;

    // Textures the UI samples (font atlas, generated shapes). Id 0 is plain white and always
    // exists; new ids are positive and never reused. Without a GPU the ids are handed out and the
    // pictures dropped, so UI code behaves the same headless.
    virtual int CreateTexture(const Bitmap& picture);
    // False for id 0, an unknown id or an empty picture (the texture is left as it was).
    virtual bool UpdateTexture(int id, const Bitmap& picture);
    virtual void DestroyTexture(int /*id*/) {}

    // The UI geometry to draw over the 3D scene. The renderer keeps a copy and draws it every frame
    // until the next call, so the UI only submits when something changed.
    virtual void SubmitUi(const UiDrawList& /*list*/) {}
    // Whether the back end shows the UI lists it is given: the UI builds none for one that does not.
    virtual bool drawsUi() const { return false; }

    virtual RenderStats stats() const { return {}; }

    // Never null: without a renderer set this is a shared null renderer. The renderer set is not
    // owned; whoever set it clears it (SetCurrent(nullptr)) before destroying it.
    static Renderer* Current();
    static void SetCurrent(Renderer* renderer);

private:
    int lastTextureId_ = 0;
};

}  // namespace engine
