#pragma once
// Renderer: the interface every drawing back end implements (the null one headless, GL in a
// window), and the current renderer the frame loop and screenshots use.
#include "engine/render/bitmap.h"

namespace engine {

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

    // Never null: without a renderer set this is a shared null renderer. The renderer set is not
    // owned; whoever set it clears it (SetCurrent(nullptr)) before destroying it.
    static Renderer* Current();
    static void SetCurrent(Renderer* renderer);
};

}  // namespace engine
