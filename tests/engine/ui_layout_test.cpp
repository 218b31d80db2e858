// UI layout: canvas scaling against the reference resolution, anchors and pivots on several
// screens, the offset setters, and the layout groups.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>

#include "engine/prelude.h"
#include "engine/render/null_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "support/headless_world.h"

namespace engine {
namespace {

// Makes no canvas by itself: each test calls MakeCanvas, before or after it sets the screen size.
class UiLayout : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        Renderer::SetCurrent(&screen);
    }
    void TearDown() override {
        // The renderer is a member of this fixture, so the global pointer to it must not outlive
        // the test.
        Renderer::SetCurrent(nullptr);
        HeadlessWorld::TearDown();
    }
    // Also sets the canvas member, which is null until then. The returned object serves as the
    // parent for elements.
    GameObject* MakeCanvas() {
        GameObject* g = GameObject::Create("Canvas");
        canvas = g->AddComponent<Canvas>();
        return g;
    }
    // Position and size are in canvas units and relative to the anchors: position is the pivot's
    // offset from them, and size is added to the span between them. With stretched anchors, an
    // empty size therefore means as large as that span.
    static RectTransform* Element(const char* name, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax,
                                  Vector2 pivot, Vector2 position, Vector2 size) {
        auto* rt = GameObject::Create(name, parent)->AddComponent<RectTransform>();
        rt->SetAnchors(anchorMin, anchorMax);
        rt->SetPivot(pivot);
        rt->SetAnchoredPosition(position);
        rt->SetSizeDelta(size);
        return rt;
    }

    NullRenderer screen{1920, 1080};
    Canvas* canvas = nullptr;
};

// Compares each side by itself, so that a failure names the side that is off. The tolerance
// absorbs float rounding from scales such as 2/3.
void ExpectRect(const Rect& actual, const Rect& expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

struct ScreenCase {
    int width, height;
    float scale;  // screen pixels per canvas unit with the default (match height)
};

void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height;
}

class UiLayoutScreens : public UiLayout, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(UiLayoutScreens, AnchorsAndPivotsFollowTheScreen) {
    const ScreenCase c = GetParam();
    screen.SetSize(c.width, c.height);
    GameObject* root = MakeCanvas();
    // Screen rectangles are in pixels and the element's numbers in canvas units, so each unit
    // value below is multiplied by s, while W and H are not.
    const float W = static_cast<float>(c.width), H = static_cast<float>(c.height), s = c.scale;
    EXPECT_NEAR(canvas->scaleFactor(), s, 1e-4f);

    // A button in the top-right corner, 20 units in from both edges.
    RectTransform* corner = Element("corner", root, {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {200, 100});
    // 220 is the 20 margin plus the 200 width. At 1280 x 720, with a scale of 2/3, the corner
    // starts at x = 1280 - 146.7 = 1133.3 and y = 720 - 80 = 640.
    ExpectRect(corner->screenRect(), {W - 220 * s, H - 120 * s, 200 * s, 100 * s});
    // A panel stretched over the screen with a 10-unit margin.
    RectTransform* stretch = Element("stretch", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    stretch->SetOffsetMin({10, 10});
    // Offsets point right and up from their anchors, so an inward margin at the top right is
    // negative.
    stretch->SetOffsetMax({-10, -10});
    ExpectRect(stretch->screenRect(), {10 * s, 10 * s, W - 20 * s, H - 20 * s});
    // Centred, with the pivot at the bottom-left: the corner sits on the centre.
    RectTransform* centred = Element("centred", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {50, 50});
    // position() is the pivot's point on the screen, not the middle of the rectangle.
    EXPECT_NEAR(centred->position().x, W / 2, 0.01f);
    EXPECT_NEAR(centred->position().y, H / 2, 0.01f);
    // A child laid out in its parent's rectangle, not the screen's.
    RectTransform* child = Element("child", stretch->gameObject(), {0, 0}, {0.5f, 1}, {0, 0}, {}, {});
    // The anchors span the left half of the parent, so the width is half of the parent's and the
    // height all of it.
    ExpectRect(child->screenRect(), {10 * s, 10 * s, (W - 20 * s) / 2, H - 20 * s});
}

// By default the scale is the height divided by 1080: 720 gives 2/3 and 768 gives about 0.711. The
// 2400-wide screen stays at 1, since its extra width plays no part.
INSTANTIATE_TEST_SUITE_P(Screens, UiLayoutScreens,
                         ::testing::Values(ScreenCase{1920, 1080, 1.0f}, ScreenCase{1280, 720, 2.0f / 3.0f},
                                           ScreenCase{2400, 1080, 1.0f},
                                           ScreenCase{1024, 768, 768.0f / 1080.0f}));

TEST_F(UiLayout, MatchingTheWidthScalesByTheWidth) {
    screen.SetSize(2400, 1080);
    MakeCanvas();
    canvas->matchWidthOrHeight = 0.0f;
    // 2400 / 1920, with the height ignored.
    EXPECT_NEAR(canvas->scaleFactor(), 1.25f, 1e-4f);
    canvas->matchWidthOrHeight = 0.5f;
    // Halfway is the geometric mean of the two ratios, sqrt(1.25 * 1), about 1.118, and not their
    // average of 1.125.
    EXPECT_NEAR(canvas->scaleFactor(), std::sqrt(1.25f), 1e-4f);
    screen.SetSize(0, 0);
    // A screen without a size gives 1, not 0, so that code dividing by the scale still gets a
    // usable number.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
}

// Expand keeps the whole reference area on screen: one side of the canvas is the reference's, the
// other at least as long.
TEST_F(UiLayout, ExpandKeepsTheReferenceAreaOnEveryShape) {
    MakeCanvas();
    // Read before the mode changes, since the check is that the change moves the version on.
    const std::uint64_t before = ui_detail::UiVersion();
    canvas->SetScreenMatchMode(Canvas::ScreenMatchMode::Expand);
    EXPECT_NE(ui_detail::UiVersion(), before) << "a new mode must redraw the canvas";
    // The scale is the smaller of width / 1920 and height / 1080. For 800 x 900 these are 0.417
    // and 0.833, so the width decides.
    const struct {
        int width, height;
        float scale;
    } screens[] = {{2520, 1080, 1.0f},
                   {1280, 720, 2.0f / 3.0f},
                   {800, 900, 800.0f / 1920.0f},
                   {1024, 768, 1024.0f / 1920.0f},
                   {1080, 1920, 1080.0f / 1920.0f}};
    for (const auto& c : screens) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        screen.SetSize(c.width, c.height);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
        // This frame is in canvas units: 800 x 900 at a scale of 0.417 is 1920 x 2160, the full
        // reference width and more than its height.
        const Rect frame = canvas->rootFrame().rect;
        EXPECT_GE(frame.width, 1920.0f - 0.01f);
        EXPECT_GE(frame.height, 1080.0f - 0.01f);
        EXPECT_TRUE(std::abs(frame.width - 1920.0f) < 0.01f || std::abs(frame.height - 1080.0f) < 0.01f);
    }
}

TEST_F(UiLayout, OffsetsSizeAndPositionStayConsistent) {
    GameObject* root = MakeCanvas();
    RectTransform* e = Element("e", root, {0, 0}, {0, 0}, {0.25f, 0.75f}, {100, 100}, {80, 40});
    // The pivot lies a quarter in from the left and three quarters up: 100 - 0.25 * 80 = 80 and
    // 100 - 0.75 * 40 = 70.
    EXPECT_EQ(e->offsetMin(), (Vector2{80, 70}));
    EXPECT_EQ(e->offsetMax(), (Vector2{160, 110}));
    e->SetOffsetMin({60, 50});
    // Moving the lower-left corner by 20 on each axis keeps the upper-right one in place, so the
    // size grows by 20 each way.
    EXPECT_EQ(e->sizeDelta(), (Vector2{100, 60}));
    EXPECT_EQ(e->offsetMax(), (Vector2{160, 110}));
    ExpectRect(e->screenRect(), {60, 50, 100, 60});

    // Moving by screen point lands the pivot there, even under a scaled, moved parent.
    screen.SetSize(1280, 720);
    RectTransform* parent =
        Element("parent", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, -40}, {300, 300});
    parent->transform().SetLocalScale({0.5f, 0.5f, 1});
    // Stretched over a parent of 300, so a size delta of -250 leaves 50 units.
    RectTransform* knob =
        Element("knob", parent->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-250, -250});
    knob->SetPosition({700, 300});
    EXPECT_NEAR(knob->position().x, 700, 0.01f);
    EXPECT_NEAR(knob->position().y, 300, 0.01f);
    // 50 units, halved by the parent's scale and then multiplied by the canvas scale of 2/3: about
    // 16.7 pixels.
    EXPECT_NEAR(knob->screenRect().width, 50 * 0.5f * (2.0f / 3.0f), 0.01f);
    const Vector2 before = knob->localPosition();
    knob->SetLocalPosition(before + Vector2{10, 0});
    // A local step goes through the same two scales, so 10 units move the knob about 3.3 pixels.
    EXPECT_NEAR(knob->position().x, 700 + 10 * 0.5f * (2.0f / 3.0f), 0.01f);
}

TEST_F(UiLayout, RotationTurnsTheElementAboutItsPivot) {
    GameObject* root = MakeCanvas();
    RectTransform* wheel = Element("wheel", root, {0, 0}, {0, 0}, {0.5f, 0.5f}, {500, 500}, {200, 100});
    wheel->transform().SetLocalEulerAngles({0, 0, 90});
    // A quarter turn about the centre swaps the sides: the bounds become 100 x 200 around (500,
    // 500). The wider tolerance leaves room for the error of the rotation.
    ExpectRect(wheel->screenRect(), {450, 400, 100, 200}, 0.05f);
    EXPECT_NEAR(wheel->position().x, 500, 0.01f);
}

// --- layout groups ----------------------------------------------------------------------------------

class UiLayoutGroups : public UiLayout {
protected:
    // Makes its own canvas. The lower-left corner is at (100, 100), which is the 100 that appears
    // in the expected rectangles below; the scale is 1, so units are pixels.
    RectTransform* Panel(Vector2 size) {
        GameObject* root = MakeCanvas();
        return Element("panel", root, {0, 0}, {0, 0}, {0, 0}, {100, 100}, size);
    }
    // Each child starts at the panel's centre, so any other place comes from the layout group.
    // They are laid out in the order of the list.
    std::vector<RectTransform*> Children(RectTransform* panel, std::initializer_list<Vector2> sizes) {
        std::vector<RectTransform*> out;
        for (Vector2 s : sizes)
            out.push_back(Element("c", panel->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, s));
        return out;
    }
};

TEST_F(UiLayoutGroups, RowPlacesChildrenWithPaddingAndSpacingAndSkipsInactiveOnes) {
    RectTransform* panel = Panel({500, 100});
    auto* row = panel->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->padding = {10, 10, 5, 5};
    row->spacing = 20;
    row->childAlignment = TextAnchor::MiddleLeft;
    auto kids = Children(panel, {{50, 40}, {60, 40}, {70, 90}, {80, 40}});
    kids[1]->gameObject()->SetActive(false);
    Canvas::UpdateLayouts();
    // x is 100 plus the padding of 10. The child is 40 high and centred in the panel's 100, so it
    // starts at 130.
    ExpectRect(kids[0]->screenRect(), {110, 130, 50, 40});
    // 110 + 50 + 20 = 180: the inactive child takes neither width nor spacing.
    ExpectRect(kids[2]->screenRect(), {180, 105, 70, 90});
    ExpectRect(kids[3]->screenRect(), {270, 130, 80, 40});
}

TEST_F(UiLayoutGroups, ColumnCentresItsBlockAndCanControlAndExpandSizes) {
    RectTransform* panel = Panel({200, 400});
    auto* column = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->spacing = 10;
    column->childAlignment = TextAnchor::MiddleCenter;
    auto kids = Children(panel, {{100, 50}, {60, 30}});
    Canvas::UpdateLayouts();
    // Block of 90 centred in 400: from 155 below the top.
    ExpectRect(kids[0]->screenRect(), {150, 100 + 400 - 155 - 50, 100, 50});
    // The second child starts 155 + 50 + 10 = 215 below the top. Each child is centred across the
    // column by its own width.
    ExpectRect(kids[1]->screenRect(), {170, 100 + 400 - 215 - 30, 60, 30});

    column->childControlWidth = true;
    column->childForceExpandWidth = true;
    column->childControlHeight = true;
    column->childForceExpandHeight = true;
    Canvas::UpdateLayouts();
    // The spare 310 is shared: each child gets 50 + 155 or 30 + 155 and the full width.
    ExpectRect(kids[0]->screenRect(), {100, 100 + 400 - 205, 200, 205});
    // 30 + 155 = 185. With the first child's 205 and the spacing of 10 this fills the 400 exactly,
    // so the last child ends on the panel's bottom.
    ExpectRect(kids[1]->screenRect(), {100, 100, 200, 185});
}

TEST_F(UiLayoutGroups, GridFillsRowsFromTheStartCorner) {
    RectTransform* panel = Panel({400, 400});
    auto* grid = panel->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 20};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    // The sizes of 1 x 1 show that the grid sets the cell size itself and ignores what the
    // children had.
    auto kids = Children(panel, {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}});
    Canvas::UpdateLayouts();
    // The panel's top edge, 100 + 400. Rows are counted down from it, while y grows upwards.
    const float top = 500;
    ExpectRect(kids[0]->screenRect(), {100, top - 50, 100, 50});
    ExpectRect(kids[2]->screenRect(), {320, top - 50, 100, 50});
    // The fourth child opens the second row: 50 for the first row, 20 of spacing and its own 50
    // give 120 below the top.
    ExpectRect(kids[3]->screenRect(), {100, top - 120, 100, 50});
    ExpectRect(kids[6]->screenRect(), {100, top - 190, 100, 50});

    grid->startCorner = GridLayoutGroup::Corner::UpperRight;
    Canvas::UpdateLayouts();
    // The first child now takes the third column. The block of columns stays at the panel's left,
    // so x is 320 and not 400.
    ExpectRect(kids[0]->screenRect(), {320, top - 50, 100, 50});

    // Flexible: as many columns as fit the width.
    grid->startCorner = GridLayoutGroup::Corner::UpperLeft;
    grid->constraint = GridLayoutGroup::Constraint::Flexible;
    Canvas::UpdateLayouts();
    // Three cells of 100 with their gaps need 320 and a fourth would need 430, more than the 400
    // there is, so the fourth child still wraps.
    ExpectRect(kids[3]->screenRect(), {100, top - 120, 100, 50});
    grid->cellSize = {80, 50};
    Canvas::UpdateLayouts();
    // Four cells of 80 with three gaps need 350 and fit, so the fourth child stays in the first
    // row at 100 + 3 * 90 = 370.
    ExpectRect(kids[3]->screenRect(), {370, top - 50, 80, 50});
}

}  // namespace
}  // namespace engine
