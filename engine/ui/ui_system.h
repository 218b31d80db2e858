#pragma once
// UiSystem: the UI's part of each frame. After LateUpdate (on Runtime::renderFrame) it lays out
// every enabled root canvas and, only when something visible changed, rebuilds the draw list and
// hands it to the current renderer, which keeps drawing the last list it got. The first enabled
// canvas hooks it into the running Runtime. The list is built into kept buffers: no allocation per
// frame once warm. The glyph atlas is given to each renderer once, as a texture.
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
    // Hooks the current Runtime's renderFrame (once per Runtime).
    static void Install();
    // The frame's UI work; returns whether a new list was submitted.
    static bool RenderFrame();
    // The last list built.
    static const UiDrawList& drawList();
    // The atlas texture on a renderer (created on first use).
    static int AtlasTexture(Renderer& renderer);
    // What the visible UI looks like, as a number: it changes with anything that is drawn.
    static std::uint64_t Signature();
};

}  // namespace engine
