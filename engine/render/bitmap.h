#pragma once
// Bitmap: an RGBA8 picture in memory (frame grabs, screenshots, generated textures). Rows run from
// the top of the picture down, four bytes per pixel, no padding.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/color.h"

namespace engine {

class Bitmap {
public:
    Bitmap() = default;
    // Negative sizes count as 0. Every pixel starts as the fill colour.
    Bitmap(int width, int height, Color32 fill = Color32{0, 0, 0, 0}) { Resize(width, height, fill); }

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }

    void Resize(int width, int height, Color32 fill = Color32{0, 0, 0, 0}) {
        width_ = width > 0 ? width : 0;
        height_ = height > 0 ? height : 0;
        pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
        Fill(fill);
    }
    void Fill(Color32 c) {
        for (std::size_t i = 0; i + 3 < pixels_.size(); i += 4) {
            pixels_[i] = c.r;
            pixels_[i + 1] = c.g;
            pixels_[i + 2] = c.b;
            pixels_[i + 3] = c.a;
        }
    }

    // Reads outside the picture give transparent black; writes outside it are ignored.
    Color32 GetPixel(int x, int y) const {
        if (!InBounds(x, y)) return Color32{0, 0, 0, 0};
        const std::size_t i = Offset(x, y);
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
    }
    void SetPixel(int x, int y, Color32 c) {
        if (!InBounds(x, y)) return;
        const std::size_t i = Offset(x, y);
        pixels_[i] = c.r;
        pixels_[i + 1] = c.g;
        pixels_[i + 2] = c.b;
        pixels_[i + 3] = c.a;
    }

    // width * height * 4 bytes.
    std::uint8_t* data() { return pixels_.data(); }
    const std::uint8_t* data() const { return pixels_.data(); }
    std::size_t sizeBytes() const { return pixels_.size(); }

    // GL reads frames bottom row first; this turns such a picture the right way up.
    void FlipVertically() {
        const std::size_t row = static_cast<std::size_t>(width_) * 4;
        for (int top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom) {
            std::uint8_t* a = pixels_.data() + static_cast<std::size_t>(top) * row;
            std::uint8_t* b = pixels_.data() + static_cast<std::size_t>(bottom) * row;
            for (std::size_t i = 0; i < row; ++i) {
                const std::uint8_t t = a[i];
                a[i] = b[i];
                b[i] = t;
            }
        }
    }

private:
    bool InBounds(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    std::size_t Offset(int x, int y) const {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                static_cast<std::size_t>(x)) *
               4;
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
