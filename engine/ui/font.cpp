#include "engine/ui/font.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/log.h"

namespace engine {

namespace {

constexpr int kAtlasWidth = 2048;
constexpr int kAtlasHeight = 1024;
// Rows at the bottom kept white for flat colour.
constexpr int kWhiteRows = 4;
constexpr float kBakeSize = 40.0f;
// Empty texels between glyphs: small text averages taps over several texels per pixel, and must not
// reach into the neighbouring glyph.
constexpr int kPadding = 4;

const char* const kFontPaths[2] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                   "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};

struct Range {
    int first;
    int count;
};
// Printable ASCII, Latin-1, and the symbols the interface uses as icons (arrows, star, check...).
constexpr Range kRanges[] = {{32, 95},    {160, 96},   {0x2022, 1}, {0x2026, 1}, {0x2190, 4},
                             {0x2605, 2}, {0x25B2, 1}, {0x25B6, 1}, {0x25BC, 1}, {0x25C0, 1},
                             {0x2713, 1}, {0x2715, 1}, {0x2630, 1}, {0x2699, 1}};

bool ReadFile(const char* path, std::vector<unsigned char>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !out.empty();
}

// The glyph of a code point in a table sorted by code point, or null.
template <class Glyphs>
auto FindGlyph(Glyphs& glyphs, std::uint32_t codepoint) -> decltype(&glyphs[0]) {
    const auto it = std::lower_bound(glyphs.begin(), glyphs.end(), codepoint,
                                     [](const GlyphInfo& g, std::uint32_t cp) { return g.codepoint < cp; });
    return it != glyphs.end() && it->codepoint == codepoint ? &*it : nullptr;
}

}  // namespace

struct FontLoader {
    Font fonts[2];
    bool loaded[2] = {false, false};
    std::vector<unsigned char> files[2];
    bool baked = false;
    Bitmap atlas;

    // The metrics only: the advances are the ones the atlas bake gives its glyphs (stb's scale for
    // the bake size times the glyph's advance), so text measures the same before and after a bake.
    FontLoader() {
        for (int s = 0; s < 2; ++s) {
            if (!ReadFile(kFontPaths[s], files[s])) {
                Log::Error(std::string("UI font: cannot read ") + kFontPaths[s]);
                continue;
            }
            stbtt_fontinfo info;
            if (!stbtt_InitFont(&info, files[s].data(), stbtt_GetFontOffsetForIndex(files[s].data(), 0))) {
                Log::Error(std::string("UI font: not a usable font file: ") + kFontPaths[s]);
                files[s].clear();
                continue;
            }
            Font& f = fonts[s];
            f.bakeSize_ = kBakeSize;
            int ascent = 0, descent = 0, gap = 0;
            stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
            const float scale = stbtt_ScaleForPixelHeight(&info, kBakeSize);
            f.ascent_ = static_cast<float>(ascent) * scale;
            f.descent_ = static_cast<float>(descent) * scale;
            f.lineGap_ = static_cast<float>(gap) * scale;
            for (const Range& r : kRanges) {
                for (int i = 0; i < r.count; ++i) {
                    GlyphInfo g;
                    g.codepoint = static_cast<std::uint32_t>(r.first + i);
                    int advance = 0, bearing = 0;
                    stbtt_GetGlyphHMetrics(&info, stbtt_FindGlyphIndex(&info, r.first + i), &advance,
                                           &bearing);
                    g.advance = scale * static_cast<float>(advance);
                    f.glyphs_.push_back(g);
                }
            }
            std::sort(f.glyphs_.begin(), f.glyphs_.end(),
                      [](const GlyphInfo& a, const GlyphInfo& b) { return a.codepoint < b.codepoint; });
            if (const GlyphInfo* q = FindGlyph(f.glyphs_, '?')) f.missing_ = q;
            loaded[s] = true;
        }
    }

    // Packs every glyph of both fonts into the atlas and fills in their boxes.
    void Bake() {
        baked = true;
        if (!loaded[0] && !loaded[1]) return;
        std::vector<unsigned char> gray(static_cast<std::size_t>(kAtlasWidth) * kAtlasHeight, 0);
        stbtt_pack_context pc;
        if (!stbtt_PackBegin(&pc, gray.data(), kAtlasWidth, kAtlasHeight - kWhiteRows, kAtlasWidth, kPadding,
                             nullptr)) {
            Log::Error("UI font: cannot start the glyph atlas");
            return;
        }
        stbtt_PackSetOversampling(&pc, 2, 2);
        for (int s = 0; s < 2; ++s) {
            if (!loaded[s]) continue;
            Font& f = fonts[s];
            bool ok = true;
            for (const Range& r : kRanges) {
                std::vector<stbtt_packedchar> chars(static_cast<std::size_t>(r.count));
                if (!stbtt_PackFontRange(&pc, files[s].data(), 0, kBakeSize, r.first, r.count,
                                         chars.data())) {
                    ok = false;
                }
                for (int i = 0; i < r.count; ++i) {
                    const stbtt_packedchar& c = chars[static_cast<std::size_t>(i)];
                    // The table holds every code point of the ranges.
                    GlyphInfo& g = *FindGlyph(f.glyphs_, static_cast<std::uint32_t>(r.first + i));
                    // stb's boxes run y down from the baseline; ours run y up.
                    g.x0 = c.xoff;
                    g.x1 = c.xoff2;
                    g.y0 = -c.yoff2;
                    g.y1 = -c.yoff;
                    g.u0 = static_cast<float>(c.x0) / kAtlasWidth;
                    g.u1 = static_cast<float>(c.x1) / kAtlasWidth;
                    // The lower edge of the box is the lower row in the picture.
                    g.v0 = static_cast<float>(c.y1) / kAtlasHeight;
                    g.v1 = static_cast<float>(c.y0) / kAtlasHeight;
                }
            }
            if (!ok)
                Log::Error(std::string("UI font: the glyph atlas is full; some glyphs of ") + kFontPaths[s] +
                           " are missing");
        }
        stbtt_PackEnd(&pc);
        atlas.Resize(kAtlasWidth, kAtlasHeight, Color32{255, 255, 255, 0});
        std::uint8_t* px = atlas.data();
        for (std::size_t i = 0; i < gray.size(); ++i) px[i * 4 + 3] = gray[i];
        for (int y = kAtlasHeight - kWhiteRows; y < kAtlasHeight; ++y) {
            for (int x = 0; x < kAtlasWidth; ++x) atlas.SetPixel(x, y, Color32{255, 255, 255, 255});
        }
    }
};

namespace {
FontLoader& Loader() {
    static FontLoader loader;
    return loader;
}
}  // namespace

const Font* Font::Get(FontStyle style) {
    FontLoader& l = Loader();
    const int s = style == FontStyle::Bold ? 1 : 0;
    if (l.loaded[s]) return &l.fonts[s];
    return l.loaded[1 - s] ? &l.fonts[1 - s] : nullptr;
}

const Bitmap& Font::Atlas() {
    FontLoader& l = Loader();
    if (!l.baked) l.Bake();
    return l.atlas;
}

bool Font::atlasBaked() {
    return Loader().baked;
}

Vector2 Font::WhiteUv() {
    return {8.0f / kAtlasWidth, (static_cast<float>(kAtlasHeight) - kWhiteRows * 0.5f) / kAtlasHeight};
}

const GlyphInfo& Font::Glyph(std::uint32_t codepoint) const {
    const GlyphInfo* g = FindGlyph(glyphs_, codepoint);
    return g != nullptr ? *g : *missing_;
}

}  // namespace engine
