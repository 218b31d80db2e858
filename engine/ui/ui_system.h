#pragma once
// UiSystem: the UI's part of each frame where something draws it. In the frame's Ui step (after
// LateUpdate, before Runtime::renderFrame draws) it runs the layout groups if anything changed and,
// only when something drawn changed since the last list (a setter, a watched transform, the screen
// or the canvases: see ui_detail::UiStamp), rebuilds the draw list and hands it to the current
// renderer, which keeps drawing the last list it got. A quiet frame costs a few comparisons and
// walks nothing. The list is built into kept buffers: no allocation per frame once warm. The glyph
// atlas is given to each renderer once, as a texture. Headless runs never install it (see
// Canvas::OnEnable): no list, no mesh and no atlas for a picture nobody sees.
#include <cstdint>

#include "engine/render/ui_draw_list.h"

namespace engine {

class Renderer;

// Fills 'list' with every enabled root canvas, lowest sorting order first; within a canvas parents
// before children and earlier siblings before later ones. Shapes and glyphs sample 'textureId'
// (the atlas; 0 gives flat white, which only shapes look right with).
void BuildUiDrawList(UiDrawList& list, int textureId);
// The same with the atlas texture of the current renderer.
void BuildUiDrawList(UiDrawList& list);

class UiSystem {
public:
    // Has the current Runtime step it in every frame from now on (once per Runtime; when in the
    // wiring this happens does not matter: its step comes before the frame is drawn).
    static void Install();
    // Whether the current Runtime steps it.
    static bool installed();
    // The frame's UI work; returns whether a new list was submitted.
    static bool RenderFrame();
    // The last list built.
    static const UiDrawList& drawList();
    // The atlas texture on a renderer (created on first use).
    static int AtlasTexture(Renderer& renderer);
    // The lists RenderFrame has built so far.
    static std::uint64_t rebuilds();
};

}  // namespace engine
