#pragma once
// Renderer: a drawing back end (the null one headless, GL in a window) behind the renderer's front
// end, and the current renderer the frame loop and screenshots use. RenderFrame has the front end
// (DrawListBuilder) turn the current runtime's scene into the frame's DrawList, which the back end
// then plays; the back end reads nothing of the scene itself. The renderer also keeps the UI's draw
// list, drawn over every frame, and the textures that list samples.
#include "engine/render/bitmap.h"
#include "engine/render/draw_list.h"
#include "engine/render/draw_list_builder.h"
#include "engine/render/ui_draw_list.h"

namespace engine {

class Camera;

class Renderer {
public:
    Renderer() = default;
    virtual ~Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Called by the frame loop around the frame's drawing.
    virtual void BeginFrame() {}
    virtual void EndFrame() {}

    // Size of the drawable area in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;

    // Draws the frame (no 3D scene without a camera: the background and the UI only). Particle
    // systems advance by 'particleSeconds' first (the frame's deltaTime by default).
    void RenderFrame(const Camera* camera);
    void RenderFrame(const Camera* camera, float particleSeconds);
    // What the last frame played.
    const DrawList& frameList() const { return frame_; }

    // Layers drawn (bit n = layer n).
    int cullingMask = ~0;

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
    // until the next call, so the UI only submits when something changed. A list with an index past
    // its vertices or a command past its indices is refused (logged) and the previous list stays.
    virtual void SubmitUi(const UiDrawList& list);
    const UiDrawList& ui() const { return ui_; }
    // Whether the back end shows the UI lists it is given: the UI builds none for one that does not.
    virtual bool drawsUi() const { return false; }

    // What the last frame cost: the front end's count of its list, and what the back end adds.
    virtual RenderStats stats() const { return frame_.stats; }

    // Never null: without a renderer set this is a shared null renderer. The renderer set is not
    // owned; whoever set it clears it (SetCurrent(nullptr)) before destroying it.
    static Renderer* Current();
    static void SetCurrent(Renderer* renderer);

protected:
    // The back end's part of a frame.
    virtual void Play(const DrawList& /*list*/) {}
    // A new UI list is kept (ui()).
    virtual void UiSubmitted() {}

private:
    int lastTextureId_ = 0;
    DrawListBuilder frontEnd_;
    DrawList frame_;
    UiDrawList ui_;
};

}  // namespace engine
