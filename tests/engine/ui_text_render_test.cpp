// UI text drawn by the GL renderer in an off-screen window: thin glyphs ("-", "_", ".") must show
// wherever they land between pixel rows and columns. Skipped where no GL context can be made.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/gl_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/ui_draw_list.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_system.h"
#include "support/headless_world.h"
#include "support/offscreen_display.h"

namespace engine {
namespace {

// The size every rendered test in this program shares.
constexpr int kWidth = 160;
constexpr int kHeight = 90;

class UiTextRender : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        if (!SharedOffscreenDisplay(kWidth, kHeight).renderer) GTEST_SKIP() << "no GL context can be made here";
        ASSERT_NE(Font::Get(FontStyle::Normal), nullptr) << "the DejaVu fonts (fonts-dejavu-core) are missing";
        renderer = SharedOffscreenDisplay(kWidth, kHeight).renderer.get();
        Renderer::SetCurrent(renderer);
        RenderSettings::Reset();
        RenderSettings::backgroundColor = Color::black();
        canvas = UiFactory::CreateCanvas("Canvas");
        // One canvas unit per pixel, so the positions below are screen pixels.
        canvas->referenceResolution = {static_cast<float>(kWidth), static_cast<float>(kHeight)};
    }
    void TearDown() override {
        renderer->SubmitUi(UiDrawList{});
        Renderer::SetCurrent(nullptr);
        RenderSettings::Reset();
        HeadlessWorld::TearDown();
    }

    Bitmap Draw() {
        Canvas::UpdateLayouts();
        UiDrawList list;
        BuildUiDrawList(list, UiSystem::AtlasTexture(*renderer));
        renderer->SubmitUi(list);
        renderer->RenderFrame(nullptr, 0.0f);
        Bitmap picture;
        EXPECT_TRUE(renderer->GrabFrame(1, picture));
        return picture;
    }

    // The brightest red value in the box (x, y from the bottom-left, w by h pixels).
    static int Brightest(const Bitmap& b, int x, int y, int w, int h) {
        int best = 0;
        for (int yy = std::max(y, 0); yy < std::min(y + h, b.height()); ++yy) {
            for (int xx = std::max(x, 0); xx < std::min(x + w, b.width()); ++xx)
                best = std::max(best, static_cast<int>(b.GetPixel(xx, b.height() - 1 - yy).r));
        }
        return best;
    }

    // The longest run of bright pixels along any row of the box.
    static int LongestBrightRun(const Bitmap& b, int x, int y, int w, int h) {
        int best = 0;
        for (int yy = std::max(y, 0); yy < std::min(y + h, b.height()); ++yy) {
            int run = 0;
            for (int xx = std::max(x, 0); xx < std::min(x + w, b.width()); ++xx) {
                run = b.GetPixel(xx, b.height() - 1 - yy).r > 100 ? run + 1 : 0;
                best = std::max(best, run);
            }
        }
        return best;
    }

    GlRenderer* renderer = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(UiTextRender, ThinGlyphsShowAtEveryFractionalPosition) {
    struct Case {
        const char* text;
        int fontSize;
    };
    const Case cases[] = {{"-", 11}, {"_", 11}, {".", 11}, {"-", 9}, {"-", 16}};
    constexpr int kSteps = 8;
    constexpr float kCell = 18.0f;
    constexpr float kBox = 14.0f;
    for (std::size_t row = 0; row < std::size(cases); ++row) {
        for (int step = 0; step < kSteps; ++step) {
            // Each column sits a further eighth of a pixel up and to the right.
            const float phase = static_cast<float>(step) / kSteps;
            Text* t = UiFactory::CreateText("Glyph", canvas->gameObject(), cases[row].text, {0.0f, 0.0f},
                                            {2.0f + kCell * static_cast<float>(step) + phase,
                                             2.0f + kCell * static_cast<float>(row) + phase},
                                            {kBox, kBox}, cases[row].fontSize);
            t->SetColor(Color::white());
        }
    }
    const Bitmap picture = Draw();
    for (std::size_t row = 0; row < std::size(cases); ++row) {
        for (int step = 0; step < kSteps; ++step) {
            const int x = 2 + static_cast<int>(kCell) * step;
            const int y = 2 + static_cast<int>(kCell) * static_cast<int>(row);
            EXPECT_GT(Brightest(picture, x - 1, y - 1, static_cast<int>(kBox) + 2, static_cast<int>(kBox) + 2), 128)
                << '"' << cases[row].text << "\" at size " << cases[row].fontSize << ", " << step
                << "/8 of a pixel off the grid, is missing or faint";
        }
    }
}

// Small text shows the bake's strokes however thin: the bar across a "t", a "+" or an "=" is at least
// three pixels of a row at every small size.
TEST_F(UiTextRender, ThinBarsInsideLettersShowAtSmallSizes) {
    const char* const letters[] = {"t", "+", "="};
    constexpr int kFirstSize = 9;
    constexpr int kSizes = 7;
    constexpr float kCell = 20.0f;
    for (std::size_t row = 0; row < std::size(letters); ++row) {
        for (int i = 0; i < kSizes; ++i) {
            Text* t = UiFactory::CreateText("Letter", canvas->gameObject(), letters[row], {0.0f, 0.0f},
                                            {2.0f + kCell * static_cast<float>(i), 2.0f + kCell * static_cast<float>(row)},
                                            {16.0f, 18.0f}, kFirstSize + i);
            t->SetColor(Color::white());
        }
    }
    const Bitmap picture = Draw();
    for (std::size_t row = 0; row < std::size(letters); ++row) {
        for (int i = 0; i < kSizes; ++i) {
            const int x = 2 + static_cast<int>(kCell) * i;
            const int y = 2 + static_cast<int>(kCell) * static_cast<int>(row);
            EXPECT_GE(LongestBrightRun(picture, x - 1, y - 1, 18, 20), 3)
                << "the bar of \"" << letters[row] << "\" at size " << kFirstSize + i << " is missing";
        }
    }
}

}  // namespace
}  // namespace engine
