#pragma once
// NullRenderer: the headless back end. It draws nothing and costs nothing; its frame grab fails,
// since there is no picture to take (a blank file would pass for a real screenshot).
#include "engine/render/renderer.h"

namespace engine {

class NullRenderer : public Renderer {
public:
    NullRenderer() = default;
    NullRenderer(int width, int height) { SetSize(width, height); }

    int width() const override { return width_; }
    int height() const override { return height_; }
    // Negative sizes count as 0.
    void SetSize(int width, int height) {
        width_ = width > 0 ? width : 0;
        height_ = height > 0 ? height : 0;
    }

    bool GrabFrame(int superSize, Bitmap& out) override;

private:
    int width_ = 1280;
    int height_ = 720;
};

}  // namespace engine
