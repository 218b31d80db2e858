/*
 * Turns a UTF-8 string into placed glyphs and then into quads. SetText bumps a revision;
 * Codepoints decodes again only when that revision moved, and Layout breaks and aligns lines again
 * only when its key differs. Populate runs Layout first, then walks the lines, using the size
 * Layout settled on. BreakLines is shared by Layout and the preferred-size queries, which measure
 * into scratch buffers and leave the placed glyphs alone.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ui_mesh_builder.h"

namespace engine {

namespace {

// The lead byte gives the sequence length and the top bits, and each following byte adds six more.
// E2 82 AC starts as 0x2, becomes 0x82 and ends as 0x20AC.
void DecodeUtf8(std::string_view s, std::vector<std::uint32_t>& out) {
    out.clear();
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        int extra = 0;
        std::uint32_t cp = 0;
        if (b < 0x80) {
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            cp = b & 0x1F;
            extra = 1;
        } else if ((b & 0xF0) == 0xE0) {
            cp = b & 0x0F;
            extra = 2;
        } else if ((b & 0xF8) == 0xF0) {
            cp = b & 0x07;
            extra = 3;
        } else {
            // A continuation byte without a lead, or a byte that can't start a sequence, becomes
            // U+FFFD and decoding goes on.
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; ok && k <= extra; ++k) {
            if (i + static_cast<std::size_t>(k) >= s.size()) {
                ok = false;
                break;
            }
            const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((c & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (c & 0x3F);
        }
        if (!ok) {
            // A broken sequence: one replacement for its lead byte, then go on from the next byte.
            out.push_back(0xFFFD);
            // Skipping only the lead keeps a good character behind it: C3 41 gives U+FFFD and then
            // 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
}

// Line width without the spaces at its end.
float TrimmedWidth(const std::vector<Text::PlacedGlyph>& glyphs, int first, int count, float scale) {
    // Walks back to the last glyph that isn't a space and measures from the line's first glyph to
    // that glyph's right side. A line of spaces has width 0.
    for (int i = first + count - 1; i >= first; --i) {
        const Text::PlacedGlyph& g = glyphs[static_cast<std::size_t>(i)];
        if (g.glyph->codepoint != ' ')
            return g.x + g.glyph->advance * scale - glyphs[static_cast<std::size_t>(first)].x;
    }
    return 0.0f;
}

}  // namespace

void Text::SetText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text);
    // Both the decoded text and the layout key compare against this number, so any change to text_
    // has to bump it.
    ++revision_;
    ui_detail::MarkUiChanged();
}

const std::vector<std::uint32_t>& Text::Codepoints() const {
    if (decoded_ != revision_) {
        DecodeUtf8(text_, codepoints_);
        decoded_ = revision_;
    }
    return codepoints_;
}

// Places glyphs with x measured from the start of their own line and y at 0, and returns the
// height of the block. Layout adds the real position afterwards.
float Text::BreakLines(const std::vector<std::uint32_t>& cps, const Font& font, float width, float size,
                       bool wrap, float spacing, std::vector<PlacedGlyph>& glyphs, std::vector<Line>& lines) {
    glyphs.clear();
    lines.clear();
    const float scale = font.Scale(size);
    int lineStart = 0;
    int lastSpace = -1;
    float pen = 0.0f;
    auto endLine = [&](int end) {
        const int count = end - lineStart;
        lines.push_back({lineStart, count, count > 0 ? TrimmedWidth(glyphs, lineStart, count, scale) : 0.0f});
    };
    for (const std::uint32_t cp : cps) {
        // Dropped so that "\r\n" makes one line break, not two.
        if (cp == '\r') continue;
        if (cp == '\n') {
            endLine(static_cast<int>(glyphs.size()));
            lineStart = static_cast<int>(glyphs.size());
            lastSpace = -1;
            pen = 0.0f;
            continue;
        }
        const GlyphInfo& g = font.Glyph(cp);
        const float adv = g.advance * scale;
        const int onLine = static_cast<int>(glyphs.size()) - lineStart;
        // A space never starts a new line; it may hang over the edge, since trailing spaces aren't
        // counted in the width. Requiring a glyph on the line gives even a width of 0 one letter
        // per line instead of empty lines.
        if (wrap && cp != ' ' && onLine > 0 && pen + adv > width + 0.01f) {
            if (lastSpace >= lineStart) {
                // Break at the last space: the word in progress moves down.
                endLine(lastSpace);
                // The space itself falls between the two lines and belongs to neither. With every
                // advance 10 and a width of 45, "ab cde" breaks at 'd': 'c' moves from 30 to 0,
                // pen drops from 40 to 10, and 'd' lands beside it.
                const int next = lastSpace + 1;
                const float shift =
                    next < static_cast<int>(glyphs.size()) ? glyphs[static_cast<std::size_t>(next)].x : pen;
                for (std::size_t i = static_cast<std::size_t>(next); i < glyphs.size(); ++i)
                    glyphs[i].x -= shift;
                pen -= shift;
                lineStart = next;
            } else {
                // One word wider than the line: break it between letters.
                endLine(static_cast<int>(glyphs.size()));
                lineStart = static_cast<int>(glyphs.size());
                pen = 0.0f;
            }
            lastSpace = -1;
        }
        if (cp == ' ') lastSpace = static_cast<int>(glyphs.size());
        glyphs.push_back({&g, pen, 0.0f});
        pen += adv;
    }
    // Runs for empty text too, so there is at least one line and lines.size() - 1 can't wrap
    // around.
    endLine(static_cast<int>(glyphs.size()));
    const float lineHeight = font.LineHeight(size) * spacing;
    return (font.Ascent(size) - font.Descent(size)) + static_cast<float>(lines.size() - 1) * lineHeight;
}

// Adds up plain advances as a single run: no wrapping, and trailing spaces count, unlike in
// preferredWidth.
float Text::MeasureWidth(std::string_view text, FontStyle style, float fontSize) {
    const Font* font = Font::Get(style);
    if (font == nullptr) return 0.0f;
    thread_local std::vector<std::uint32_t> cps;
    DecodeUtf8(text, cps);
    float w = 0.0f;
    for (std::uint32_t cp : cps) w += font->Advance(cp, fontSize);
    return w;
}

float Text::preferredWidth() const {
    const Font* font = Font::Get(fontStyle);
    if (font == nullptr) return 0.0f;
    thread_local std::vector<PlacedGlyph> glyphs;
    thread_local std::vector<Line> lines;
    // Wrapping is off, so the zero width is ignored and only newlines split the text.
    BreakLines(Codepoints(), *font, 0.0f, static_cast<float>(fontSize), false, lineSpacing, glyphs, lines);
    float w = 0.0f;
    for (const Line& l : lines) w = std::max(w, l.width);
    return w;
}

float Text::preferredHeight() const {
    const Font* font = Font::Get(fontStyle);
    if (font == nullptr) return 0.0f;
    thread_local std::vector<PlacedGlyph> glyphs;
    thread_local std::vector<Line> lines;
    // Without an object or a positive width there is nothing to wrap against, so the text is
    // measured unwrapped. The size used is fontSize, not a best-fit result.
    const float width = gameObject() != nullptr ? ui_detail::FrameOf(*gameObject()).rect.width : 0.0f;
    return BreakLines(Codepoints(), *font, width, static_cast<float>(fontSize),
                      horizontalOverflow == HorizontalWrapMode::Wrap && width > 0.0f, lineSpacing, glyphs,
                      lines);
}

void Text::Layout(const Rect& rect) {
    // Colour is not part of the key, so a tint change redraws the glyphs without breaking lines
    // again.
    const LayoutKey key{revision_,          rect.width,        rect.height, fontSize,
                        resizeTextMinSize,  resizeTextMaxSize, fontStyle,   alignment,
                        horizontalOverflow, verticalOverflow,  lineSpacing, resizeTextForBestFit};
    if (key == key_) return;
    key_ = key;
    glyphs_.clear();
    lines_.clear();
    const Font* font = Font::Get(fontStyle);
    if (font == nullptr) return;
    const bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    const std::vector<std::uint32_t>& cps = Codepoints();

    float size = static_cast<float>(std::max(1, fontSize.get()));
    if (resizeTextForBestFit) {
        // The largest whole size that fits, found by halving the range.
        int lo = std::max(1, std::min(resizeTextMinSize.get(), resizeTextMaxSize.get()));
        int hi = std::max(lo, resizeTextMaxSize.get());
        auto fits = [&](int s) {
            const float h =
                BreakLines(cps, *font, rect.width, static_cast<float>(s), wrap, lineSpacing, glyphs_, lines_);
            if (h > rect.height + 0.01f) return false;
            return std::all_of(lines_.begin(), lines_.end(),
                               [&](const Line& l) { return l.width <= rect.width + 0.01f; });
        };
        int best = lo;
        // Bigger text is assumed to fit no better than smaller. From 10 to 40 with 23 the largest
        // that fits, it tries 25, 17, 21, 23 and 24 and keeps 23. If nothing fits, the smallest
        // size stays.
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            if (fits(mid)) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        size = static_cast<float>(best);
    }
    appliedSize_ = static_cast<int>(size);
    // Needed after best fit as well: the trials share glyphs_ and lines_, and the last one tried
    // may not be the size chosen.
    BreakLines(cps, *font, rect.width, size, wrap, lineSpacing, glyphs_, lines_);

    const float ascent = font->Ascent(size);
    const float descent = font->Descent(size);
    const float lineHeight = font->LineHeight(size) * lineSpacing;
    if (verticalOverflow == VerticalWrapMode::Truncate) {
        std::size_t keep = 1;
        while (keep < lines_.size() &&
               (ascent - descent) + static_cast<float>(keep) * lineHeight <= rect.height + 0.01f) {
            ++keep;
        }
        if (keep < lines_.size()) lines_.resize(keep);
    }
    const float blockHeight = (ascent - descent) + static_cast<float>(lines_.size() - 1) * lineHeight;
    // The factor is the share of the spare height left above the block. When the text is taller
    // than the rectangle the spare is negative, and the overflow is split the same way.
    const float top = rect.yMax() - (rect.height - blockHeight) * VerticalFactorFromTop(alignment);
    for (std::size_t li = 0; li < lines_.size(); ++li) {
        const Line& line = lines_[li];
        const float baseline = top - ascent - static_cast<float>(li) * lineHeight;
        const float x = rect.xMin() + (rect.width - line.width) * HorizontalFactor(alignment);
        for (int i = line.firstGlyph; i < line.firstGlyph + line.glyphCount; ++i) {
            PlacedGlyph& g = glyphs_[static_cast<std::size_t>(i)];
            // Adds to the line-relative x, so it must run once per BreakLines; a second pass would
            // shift the glyphs twice.
            g.x += x;
            g.y = baseline;
        }
    }
}

void Text::Populate(UiMeshBuilder& mesh, const UiFrame& frame, Color color) {
    // The glyph boxes come with the atlas.
    if (!(color.a > 0.0f) || Font::Atlas().empty()) return;
    // Has to come before appliedSize_ is read below, because best fit may change it.
    Layout(frame.rect);
    const Font* font = Font::Get(fontStyle);
    if (font == nullptr) return;
    const float scale = font->Scale(static_cast<float>(appliedSize_));
    const std::uint32_t rgba = PackRgba(color);
    for (const Line& line : lines_) {
        for (int i = line.firstGlyph; i < line.firstGlyph + line.glyphCount; ++i) {
            const PlacedGlyph& p = glyphs_[static_cast<std::size_t>(i)];
            const GlyphInfo& g = *p.glyph;
            // Glyphs without a box, such as a space, take up room in the line but need no quad.
            if (!(g.x1 > g.x0)) continue;
            mesh.AddGlyphQuad(frame, {p.x, p.y}, p.x + g.x0 * scale, p.y + g.y0 * scale, p.x + g.x1 * scale,
                              p.y + g.y1 * scale, g.u0, g.v0, g.u1, g.v1, rgba);
        }
    }
}

}  // namespace engine
