// The UI drawn by the GL renderer in an off-screen window: thin glyphs ("-", "_", ".") must show
// wherever they land between pixel rows and columns, the renderer's cheaper shader variants draw
// the very picture the per-pixel one does, and a backdrop looks like the shape it stands for.
// Skipped where no GL context can be made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/render/gl_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/ui_draw_list.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_mesh_builder.h"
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
        RenderSettings::SetBackgroundColor(Color::black());
        canvas = UiFactory::CreateCanvas("Canvas");
        // One canvas unit per pixel, so the positions below are screen pixels.
        canvas->referenceResolution = {static_cast<float>(kWidth), static_cast<float>(kHeight)};
    }
    void TearDown() override {
        renderer->SetUiGridPerPixel(false);
        renderer->SubmitUi(UiDrawList{});
        Renderer::SetCurrent(nullptr);
        HeadlessWorld::TearDown();
    }

    Bitmap Draw() {
        Canvas::UpdateLayouts();
        UiDrawList list;
        BuildUiDrawList(list, UiSystem::AtlasTexture(*renderer));
        return Draw(list);
    }
    Bitmap Draw(const UiDrawList& list, int superSize = 1) {
        renderer->SubmitUi(list);
        renderer->RenderFrame(nullptr, 0.0f);
        Bitmap picture;
        EXPECT_TRUE(renderer->GrabFrame(superSize, picture));
        return picture;
    }
    // Pixels that differ between two pictures of one size.
    static int Differences(const Bitmap& a, const Bitmap& b) {
        if (a.width() != b.width() || a.height() != b.height()) return -1;
        int n = 0;
        for (std::size_t i = 0; i < a.sizeBytes(); i += 4)
            n += std::memcmp(a.data() + i, b.data() + i, 4) != 0;
        return n;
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

// Text from far below to above its bake size, turned and bold, over round and rounded shapes: the
// variants with a fixed grid (and the one-tap one) change no pixel against finding the grid per
// pixel, here and in a grab at twice the size.
TEST_F(UiTextRender, ShaderVariantsDrawThePictureThePerPixelShaderDraws) {
    GameObject* root = canvas->gameObject();
    Image* disc =
        UiFactory::CreatePanel("Disc", root, {0, 0}, {120, 40}, {60, 60}, Color(0.2f, 0.5f, 0.9f, 1));
    disc->shape = UiShape::Circle;
    Image* timer =
        UiFactory::CreatePanel("Timer", root, {0, 0}, {100, 10}, {40, 40}, Color(0.9f, 0.6f, 0.1f, 0.8f));
    timer->shape = UiShape::Circle;
    timer->type = Image::Type::Filled;
    timer->fillMethod = Image::FillMethod::Radial360;
    timer->SetFillAmount(0.6f);
    UiFactory::CreatePanel("Card", root, {0, 0}, {4, 4}, {90, 50}, Color(0.3f, 0.3f, 0.35f, 0.9f));
    int size = 5;
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 4; ++column, size += 2) {
            Text* t = UiFactory::CreateText("Sample", root, "Aa-t=", {0, 0},
                                            {2.0f + 40.0f * column + 0.37f * row, 2.0f + 14.0f * row},
                                            {38, 14}, size);
            t->SetColor(Color::white());
            t->fontStyle = row % 2 == 0 ? FontStyle::Normal : FontStyle::Bold;
            t->horizontalOverflow = HorizontalWrapMode::Overflow;
            t->verticalOverflow = VerticalWrapMode::Overflow;
        }
    }
    Text* turned = UiFactory::CreateText("Turned", root, "Turned", {0, 0}, {130, 70}, {60, 14}, 12);
    turned->transform().SetLocalEulerAngles({0, 0, 25});

    Canvas::UpdateLayouts();
    UiDrawList list;
    BuildUiDrawList(list, UiSystem::AtlasTexture(*renderer));
    const Bitmap chosen = Draw(list);
    const Bitmap chosenLarge = Draw(list, 2);
    renderer->SetUiGridPerPixel(true);
    EXPECT_EQ(Differences(chosen, Draw(list)), 0);
    EXPECT_EQ(Differences(chosenLarge, Draw(list, 2)), 0);
}

// An opaque shape over the whole screen is drawn as the frame's starting colour: the same picture as
// drawing it, edges included.
TEST_F(UiTextRender, ABackdropLooksLikeTheShapeItStandsFor) {
    const Color shade(0.05f, 0.07f, 0.11f, 1.0f);
    UiFactory::CreateStretched("Background", canvas->gameObject())
        ->gameObject()
        ->AddComponent<Image>()
        ->SetColor(shade);
    Text* label =
        UiFactory::CreateText("Label", canvas->gameObject(), "Menu", {0.5f, 0.5f}, {}, {100, 30}, 20);
    label->SetColor(Color::white());
    Canvas::UpdateLayouts();
    UiDrawList withBackdrop;
    BuildUiDrawList(withBackdrop, UiSystem::AtlasTexture(*renderer));
    ASSERT_TRUE(withBackdrop.hasBackdrop());

    // The same picture with the screen filled as a shape: a builder that does not know the screen.
    UiDrawList asShape;
    UiMeshBuilder mesh(asShape);
    mesh.SetTexture(UiSystem::AtlasTexture(*renderer), Font::WhiteUv());
    UiFrame screen;
    screen.rect = Rect(0, 0, kWidth, kHeight);
    std::vector<Vector2> outline;
    UiMeshBuilder::Outline(UiShape::Rectangle, screen.rect, 0.0f, 1.0f, outline);
    mesh.FillConvex(screen, outline, shade);
    ASSERT_FALSE(asShape.hasBackdrop());
    const auto base = static_cast<std::uint32_t>(asShape.vertices.size());
    const int firstIndex = static_cast<int>(asShape.indices.size());
    asShape.vertices.insert(asShape.vertices.end(), withBackdrop.vertices.begin(),
                            withBackdrop.vertices.end());
    for (std::uint32_t i : withBackdrop.indices) asShape.indices.push_back(base + i);
    for (UiDrawCommand c : withBackdrop.commands) {
        c.firstIndex += firstIndex;
        asShape.commands.push_back(c);
    }

    // A 3D scene would only be hidden: the background colour differs from the backdrop's.
    RenderSettings::SetBackgroundColor(Color::red());
    const Bitmap drawn = Draw(asShape);
    EXPECT_EQ(Differences(Draw(withBackdrop), drawn), 0);
    EXPECT_GT(Brightest(drawn, kWidth / 2 - 20, kHeight / 2 - 8, 40, 16), 200) << "the label is missing";
}

}  // namespace
}  // namespace engine
