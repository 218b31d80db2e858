#pragma once
// Text: a UI label drawn with the UI font. It is laid out inside its rectangle by alignment, wraps
// at spaces (or overflows sideways), drops lines that do not fit below (always keeping the first),
// and with best fit picks the largest size between the min and max sizes that fits.
// Texts let pointers through by default (raycastTarget false), so a label never steals a touch
// from the control beneath it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text_anchor.h"

namespace engine {

enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

class Text : public Graphic, public ILayoutElement {
public:
    Text() { raycastTarget = false; }
    explicit Text(std::string_view text) : text_(text) { raycastTarget = false; }
    Text(const Text&) = default;

    const std::string& text() const { return text_; }
    void SetText(std::string_view text);

    // Canvas units from the lowest descender to the highest ascender.
    UiValue<int> fontSize = 32;
    UiValue<FontStyle> fontStyle = FontStyle::Normal;
    UiValue<TextAnchor> alignment = TextAnchor::MiddleCenter;
    UiValue<HorizontalWrapMode> horizontalOverflow = HorizontalWrapMode::Wrap;
    UiValue<VerticalWrapMode> verticalOverflow = VerticalWrapMode::Truncate;
    UiValue<float> lineSpacing = 1.0f;
    UiValue<bool> resizeTextForBestFit = false;
    UiValue<int> resizeTextMinSize = 10;
    UiValue<int> resizeTextMaxSize = 40;

    // The widest line without wrapping, and the height of the text wrapped at the current width.
    float preferredWidth() const override;
    float preferredHeight() const override;
    // The size used at the last layout (the best-fit result).
    int appliedFontSize() const { return appliedSize_; }

    struct PlacedGlyph {
        const GlyphInfo* glyph;
        // Pen position on the baseline, in the element's units.
        float x, y;
    };
    struct Line {
        int firstGlyph, glyphCount;
        float width;
    };
    // Lays the text out in a rectangle (the element's units); the result is kept until an input changes.
    void Layout(const Rect& rect);
    const std::vector<PlacedGlyph>& glyphs() const { return glyphs_; }
    const std::vector<Line>& lines() const { return lines_; }

    void Populate(UiMeshBuilder& mesh, const UiFrame& frame, Color color) override;
    ILayoutElement* layoutElement() override { return this; }

    // The width of one line of text at a size (no wrapping).
    static float MeasureWidth(std::string_view text, FontStyle style, float fontSize);

private:
    struct LayoutKey {
        std::uint64_t revision = 0;
        float width = -1, height = -1;
        int size = 0, minSize = 0, maxSize = 0;
        FontStyle style = FontStyle::Normal;
        TextAnchor alignment = TextAnchor::UpperLeft;
        HorizontalWrapMode wrap = HorizontalWrapMode::Wrap;
        VerticalWrapMode vwrap = VerticalWrapMode::Truncate;
        float spacing = 1;
        bool bestFit = false;
        bool operator==(const LayoutKey&) const = default;
    };
    // Breaks code points into lines at a size; returns the block's height.
    static float BreakLines(const std::vector<std::uint32_t>& codepoints, const Font& font, float width,
                            float size, bool wrap, float spacing, std::vector<PlacedGlyph>& glyphs,
                            std::vector<Line>& lines);
    const std::vector<std::uint32_t>& Codepoints() const;

    std::string text_;
    std::uint64_t revision_ = 1;
    LayoutKey key_;
    int appliedSize_ = 0;
    mutable std::vector<std::uint32_t> codepoints_;
    mutable std::uint64_t decoded_ = 0;
    std::vector<PlacedGlyph> glyphs_;
    std::vector<Line> lines_;
};

}  // namespace engine
