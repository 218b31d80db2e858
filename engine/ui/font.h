#pragma once
// Font: the UI's two typefaces (DejaVu Sans and DejaVu Sans Bold). Their metrics load on first use;
// the glyph atlas picture is baked only when something draws (headless runs never bake it). The
// atlas holds Latin text with accents and a few symbols, plus a white patch that flat shapes sample,
// so shapes and text share one texture. Metrics are in pixels for a given font size (the height
// from the lowest descender to the highest ascender). A font file that cannot be read is logged
// once and its text measures and draws as nothing.
#include <cstdint>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/render/bitmap.h"

namespace engine {

enum class FontStyle { Normal = 0, Bold = 1 };

struct GlyphInfo {
    std::uint32_t codepoint = 0;
    // Box relative to the pen on the baseline, in bake pixels, y up, and its place in the atlas:
    // filled in when the atlas is baked (Font::Atlas), zero until then.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    float advance = 0;
};

class Font {
public:
    Font() = default;
    // The missing glyph points into the font's own table.
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Null when the font could not be loaded.
    static const Font* Get(FontStyle style);
    // The atlas picture (rows from the top: v 0 is the top row), baked on the first call; empty when
    // no font loaded.
    static const Bitmap& Atlas();
    // Whether the atlas has been baked in this process.
    static bool atlasBaked();
    // Where in the atlas flat colour is sampled.
    static Vector2 WhiteUv();

    // The glyph for a code point; the replacement for one the atlas lacks.
    const GlyphInfo& Glyph(std::uint32_t codepoint) const;
    float Scale(float fontSize) const { return fontSize / bakeSize_; }
    float Advance(std::uint32_t codepoint, float fontSize) const {
        return Glyph(codepoint).advance * Scale(fontSize);
    }
    float Ascent(float fontSize) const { return ascent_ * Scale(fontSize); }
    // Negative: below the baseline.
    float Descent(float fontSize) const { return descent_ * Scale(fontSize); }
    // Baseline to baseline.
    float LineHeight(float fontSize) const { return (ascent_ - descent_ + lineGap_) * Scale(fontSize); }
    float bakeSize() const { return bakeSize_; }

private:
    friend struct FontLoader;
    float bakeSize_ = 40.0f;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
    std::vector<GlyphInfo> glyphs_;  // sorted by code point
    // The glyph drawn for code points the font lacks ("?"), or a blank one.
    const GlyphInfo* missing_ = &blank_;
    GlyphInfo blank_;
};

}  // namespace engine
