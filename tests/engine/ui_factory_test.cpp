// The standard widgets: a made slider shows its starting value and follows the finger, a toggle
// flips from its label too, and a button's label fits inside it. All of it headless (no renderer that
// draws): no UI system hooked into the frame, no glyph atlas baked and no draw list built, while
// what game logic reads still works: pointers reach the controls, layout groups have placed their
// children whenever a rectangle is read, and text measures.
#include <gtest/gtest.h>

#include "engine/prelude.h"
#include "engine/render/null_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/font.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_system.h"
#include "support/headless_world.h"

namespace engine {
namespace {

class UiFactoryTest : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        Renderer::SetCurrent(&screen);
        canvas = UiFactory::CreateCanvas("Canvas");
    }
    void TearDown() override {
        EventSystem::current()->Reset();
        Renderer::SetCurrent(nullptr);
        HeadlessWorld::TearDown();
    }
    static void Tap(Vector2 p) {
        EventSystem::InjectPointer(0, PointerPhase::Down, p);
        EventSystem::InjectPointer(0, PointerPhase::Up, p);
    }
    NullRenderer screen{1920, 1080};
    Canvas* canvas = nullptr;
};

TEST_F(UiFactoryTest, ASliderShowsItsStartingValueAndFollowsTheFinger) {
    Slider* slider =
        UiFactory::CreateSlider("Volume", canvas->gameObject(), {0.5f, 0.5f}, {}, {544, 44}, 0, 1, 0.25f);
    const Rect bar = slider->GetComponent<RectTransform>()->screenRect();
    // The handle travels over the bar inset by half its own width.
    const float start = bar.xMin() + 22, span = bar.width - 44;
    EXPECT_NEAR(slider->handleRect->position().x, start + 0.25f * span, 0.01f);
    EXPECT_NEAR(slider->fillRect->screenRect().width, 0.25f * bar.width, 0.01f);

    const float y = bar.center().y;
    EventSystem::InjectPointer(0, PointerPhase::Down, {start + 0.5f * span, y});
    EXPECT_NEAR(slider->value(), 0.5f, 1e-4f);
    EventSystem::InjectPointer(0, PointerPhase::Move, {start + 0.9f * span, y + 30});
    EventSystem::InjectPointer(0, PointerPhase::Up, {start + 0.9f * span, y + 30});
    EXPECT_NEAR(slider->value(), 0.9f, 1e-4f);
    EXPECT_NEAR(slider->handleRect->position().x, start + 0.9f * span, 0.01f);
}

TEST_F(UiFactoryTest, AToggleFlipsFromItsBoxAndItsLabel) {
    Toggle* toggle =
        UiFactory::CreateToggle("Aim", canvas->gameObject(), "Auto aim", {0, 1}, {60, -60}, true);
    EXPECT_TRUE(toggle->graphic->enabled());
    Tap(toggle->GetComponent<RectTransform>()->screenRect().center());
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(toggle->graphic->enabled());
    const Rect label =
        toggle->transform().Find("Label")->gameObject()->GetComponent<RectTransform>()->screenRect();
    Tap(label.center());
    EXPECT_TRUE(toggle->isOn());
}

TEST_F(UiFactoryTest, AButtonClicksAndItsLabelFits) {
    Button* button = UiFactory::CreateButton("Play", canvas->gameObject(), "A rather long label for a button",
                                             {0.5f, 0}, {0, 40});
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    Tap(button->GetComponent<RectTransform>()->screenRect().center());
    EXPECT_EQ(clicks, 1);
    auto* label = button->transform().Find("Label")->gameObject()->GetComponent<Text>();
    ASSERT_NE(label, nullptr);
    const Rect r = label->GetComponent<RectTransform>()->rect();
    label->Layout(r);
    ASSERT_FALSE(label->lines().empty());
    EXPECT_LT(label->appliedFontSize(), label->fontSize);
    for (const Text::Line& line : label->lines()) EXPECT_LE(line.width, r.width + 0.01f);
}

class UiHeadless : public UiFactoryTest {
protected:
    void SetUp() override {
        // The process may have drawn text in an earlier test; run alone (as CTest does) it has not.
        atlasBakedBefore = Font::atlasBaked();
        UiFactoryTest::SetUp();
    }
    bool atlasBakedBefore = false;
};

TEST_F(UiHeadless, ControlsAnswerPointersWithoutTheUiSystemOrTheAtlas) {
    Button* button = UiFactory::CreateButton("Play", canvas->gameObject(), "Play", {0.5f, 0.5f}, {0, 200});
    Slider* slider =
        UiFactory::CreateSlider("Volume", canvas->gameObject(), {0.5f, 0.5f}, {0, -200}, {544, 44});
    int clicks = 0;
    button->onClick.Add([&clicks] { ++clicks; });
    Step(3);
    EXPECT_FALSE(UiSystem::installed());

    Tap(button->GetComponent<RectTransform>()->screenRect().center());
    EXPECT_EQ(clicks, 1);
    const Rect bar = slider->GetComponent<RectTransform>()->screenRect();
    EventSystem::InjectPointer(1, PointerPhase::Down, {bar.xMin() + 22, bar.center().y});
    EventSystem::InjectPointer(1, PointerPhase::Move, {bar.xMax() - 22, bar.center().y});
    EventSystem::InjectPointer(1, PointerPhase::Up, {bar.xMax() - 22, bar.center().y});
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    Step(3);

    EXPECT_FALSE(UiSystem::installed());
    EXPECT_EQ(UiSystem::drawList().commands.size(), 0u);
    if (!atlasBakedBefore) {
        EXPECT_FALSE(Font::atlasBaked()) << "a headless run baked the glyph atlas";
    }
}

TEST_F(UiHeadless, LayoutGroupsHavePlacedTheirChildrenWhenARectangleIsRead) {
    RectTransform* row = UiFactory::CreateRect("Row", canvas->gameObject(), {0, 0}, {100, 100}, {600, 100});
    auto* layout = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    layout->spacing = 10.0f;
    RectTransform* cells[3];
    for (RectTransform*& cell : cells)
        cell = UiFactory::CreateRect("Cell", row->gameObject(), {0.5f, 0.5f}, {}, {100, 100});
    Step();
    EXPECT_FLOAT_EQ(cells[2]->screenRect().xMin(), 100 + 2 * 110);

    // Each change is laid out by the next read, with no frame in between.
    cells[0]->gameObject()->SetActive(false);
    EXPECT_FLOAT_EQ(cells[2]->screenRect().xMin(), 100 + 110);
    layout->spacing = 30.0f;
    EXPECT_FLOAT_EQ(cells[2]->screenRect().xMin(), 100 + 130);
    cells[2]->transform().SetAsFirstSibling();
    EXPECT_FLOAT_EQ(cells[2]->screenRect().xMin(), 100);
    screen.SetSize(960, 540);
    EXPECT_FLOAT_EQ(cells[1]->screenRect().xMin(), (100 + 130) * 0.5f);
}

TEST_F(UiHeadless, TextMeasuresWithoutTheAtlas) {
    Text* label =
        UiFactory::CreateText("Label", canvas->gameObject(), "Hello", {0.5f, 0.5f}, {}, {400, 60}, 40);
    Step();
    const float width = label->preferredWidth();
    EXPECT_GT(width, 40.0f);
    EXPECT_FLOAT_EQ(width, Text::MeasureWidth("Hello", FontStyle::Normal, 40));
    EXPECT_GT(label->preferredHeight(), 30.0f);
    if (!atlasBakedBefore) {
        EXPECT_FALSE(Font::atlasBaked()) << "measuring text baked the glyph atlas";
    }
    // Drawing needs the atlas: baking it leaves the measures as they were.
    EXPECT_FALSE(Font::Atlas().empty());
    EXPECT_FLOAT_EQ(label->preferredWidth(), width);
}

}  // namespace
}  // namespace engine
