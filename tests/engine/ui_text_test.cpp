// UI text with the real DejaVu fonts: measuring, wrapping, truncation, alignment and best fit.
#include <gtest/gtest.h>

#include <string>

#include "engine/prelude.h"
#include "engine/render/null_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/text.h"
#include "support/headless_world.h"

namespace engine {
namespace {

// Lays out one Text component with the metrics of the installed fonts and checks where its lines
// and glyphs land. SetUp gives each test the same label, anchored upper left at size 20. A test
// then sets the string and overflow modes, calls Layout with a rectangle, and reads the outcome
// through Lines(), glyphs() or the applied size. Expected positions are computed from MeasureWidth
// and the Font metrics, so they follow the font instead of being written down as pixel counts.
class UiText : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        // A fatal failure here ends SetUp and GoogleTest then skips the test body, so no test runs
        // with text still null.
        ASSERT_NE(Font::Get(FontStyle::Normal), nullptr)
            << "the DejaVu fonts (fonts-dejavu-core) are missing";
        text = GameObject::Create("label")->AddComponent<Text>();
        text->alignment = TextAnchor::UpperLeft;
        text->fontSize = 20;
    }
    // The text of each laid-out line.
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (const Text::Line& l : text->lines()) {
            std::string s;
            // A line is a range into the glyph array that all lines share: firstGlyph 8 with
            // glyphCount 3 reads glyphs 8, 9 and 10.
            for (int i = l.firstGlyph; i < l.firstGlyph + l.glyphCount; ++i) {
                // The cast keeps one byte of the code point, so only ASCII text comes back
                // unchanged.
                s += static_cast<char>(text->glyphs()[static_cast<std::size_t>(i)].glyph->codepoint);
            }
            out.push_back(s);
        }
        return out;
    }
    Text* text = nullptr;
};

TEST_F(UiText, WidthsComeFromTheFontAndScaleWithTheSize) {
    const float hello = Text::MeasureWidth("Hello", FontStyle::Normal, 20);
    EXPECT_GT(hello, 40.0f);
    EXPECT_LT(hello, 70.0f);
    EXPECT_NEAR(Text::MeasureWidth("Hello", FontStyle::Normal, 40), 2 * hello, 1e-3f);
    EXPECT_GT(Text::MeasureWidth("WWW", FontStyle::Normal, 20),
              Text::MeasureWidth("iii", FontStyle::Normal, 20));
    EXPECT_GT(Text::MeasureWidth("Hello", FontStyle::Bold, 20), hello);
    // Accented letters are in the atlas; a letter it lacks measures as the replacement mark.
    EXPECT_GT(Text::MeasureWidth("\xC3\xA9", FontStyle::Normal, 20), 0.0f);
    // Three bytes form one letter, so the expected width is that of one mark, not three.
    EXPECT_NEAR(Text::MeasureWidth("\xE4\xB8\xAD", FontStyle::Normal, 20),
                Text::MeasureWidth("?", FontStyle::Normal, 20), 1e-4f);
    // A broken byte sequence costs one replacement, and the rest still reads.
    EXPECT_NEAR(Text::MeasureWidth("\xC3"
                                   "A",
                                   FontStyle::Normal, 20),
                Text::MeasureWidth("?A", FontStyle::Normal, 20), 1e-4f);
}

TEST_F(UiText, WrapsAtSpacesBreaksLongWordsAndKeepsLineBreaks) {
    const float twoWords = Text::MeasureWidth("aaa bbb", FontStyle::Normal, 20);
    text->SetText("aaa bbb ccc\ndd");
    // The extra unit absorbs rounding, so "aaa bbb" fits but "ccc" does not. The space at the
    // break appears in neither line.
    text->Layout(Rect(0, 0, twoWords + 1, 500));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"aaa bbb", "ccc", "dd"}));

    text->SetText("abcdefghij");
    // With no space to break at, each line takes as many letters as fit: ten letters become 4, 4
    // and 2.
    text->Layout(Rect(0, 0, Text::MeasureWidth("abcd", FontStyle::Normal, 20) + 0.5f, 500));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"abcd", "efgh", "ij"}));

    text->horizontalOverflow = HorizontalWrapMode::Overflow;
    text->Layout(Rect(0, 0, 10, 500));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"abcdefghij"}));
}

TEST_F(UiText, LinesThatDoNotFitBelowAreDroppedButTheFirstStays) {
    const Font& font = *Font::Get(FontStyle::Normal);
    const float one = font.Ascent(20) - font.Descent(20);
    text->SetText("one\ntwo\nthree");
    // The first line needs ascent minus descent and each later one a LineHeight, so two lines fit
    // with one unit to spare.
    text->Layout(Rect(0, 0, 500, one + font.LineHeight(20) + 1));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"one", "two"}));
    text->Layout(Rect(0, 0, 500, 2));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"one"}));
    text->verticalOverflow = VerticalWrapMode::Overflow;
    text->Layout(Rect(0, 0, 500, 2));
    EXPECT_EQ(Lines().size(), 3u);
}

TEST_F(UiText, AlignmentPlacesTheBlockInTheRectangle) {
    const Font& font = *Font::Get(FontStyle::Normal);
    text->SetText("Go");
    const float w = Text::MeasureWidth("Go", FontStyle::Normal, 20);
    const Rect r(100, 100, 300, 200);
    struct Case {
        TextAnchor anchor;
        float x, baseline;
    };
    // y runs upward: the rectangle spans 100 to 300 and the first baseline lies one ascent below
    // the top edge.
    const float top = 300 - font.Ascent(20);
    const float height = font.Ascent(20) - font.Descent(20);
    // The free height is 200 - height: centring lowers the baseline by half of it, the lower
    // anchor by all of it. Horizontally the centre is 100 + 300 / 2 = 250 and the right edge is
    // 400, less half or all of the text's width.
    for (const Case& c : {Case{TextAnchor::UpperLeft, 100, top},
                          Case{TextAnchor::MiddleCenter, 250 - w / 2, top - (200 - height) / 2},
                          Case{TextAnchor::LowerRight, 400 - w, top - (200 - height)}}) {
        text->alignment = c.anchor;
        text->Layout(r);
        ASSERT_FALSE(text->glyphs().empty());
        EXPECT_NEAR(text->glyphs()[0].x, c.x, 1e-3f) << static_cast<int>(c.anchor);
        EXPECT_NEAR(text->glyphs()[0].y, c.baseline, 1e-3f) << static_cast<int>(c.anchor);
    }
}

TEST_F(UiText, BestFitPicksTheLargestSizeThatFits) {
    text->SetText("Level complete");
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 8;
    text->resizeTextMaxSize = 60;
    // Without wrapping the string must fit on one line, so the width alone decides the size; 400
    // units of height leave plenty of room.
    text->horizontalOverflow = HorizontalWrapMode::Overflow;
    // Half a unit covers rounding, while size 31 would widen the text by a thirtieth and overflow.
    const float width = Text::MeasureWidth("Level complete", FontStyle::Normal, 30) + 0.5f;
    text->Layout(Rect(0, 0, width, 400));
    EXPECT_EQ(text->appliedFontSize(), 30);
    // Too small for even the smallest size: the smallest is used.
    text->Layout(Rect(0, 0, 5, 400));
    EXPECT_EQ(text->appliedFontSize(), 8);
}

TEST_F(UiText, PreferredSizeIsTheUnwrappedWidthAndTheWrappedHeight) {
    text->SetText("Play now\nSettings and more");
    // The longer of the two lines sets the width; the line break is not measured as a glyph.
    EXPECT_NEAR(text->preferredWidth(), Text::MeasureWidth("Settings and more", FontStyle::Normal, 20),
                1e-3f);
    const Font& font = *Font::Get(FontStyle::Normal);
    EXPECT_NEAR(text->preferredHeight(), font.Ascent(20) - font.Descent(20) + font.LineHeight(20), 1e-3f);
}

}  // namespace
}  // namespace engine
