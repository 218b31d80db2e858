// The UI draw list: what a simple tree turns into, fades, clipping, partial fills, canvas order, an
// opaque full-screen backdrop, and that the frame loop hands the renderer a new list on the frame
// after any change, and none (nor a layout pass) on a quiet one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>

#include "engine/prelude.h"
#include "engine/render/null_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "support/headless_world.h"

namespace engine {
namespace {

// A renderer that shows the UI (so the canvas installs the UI system) and counts the lists it gets.
class CountingRenderer : public NullRenderer {
public:
    CountingRenderer() : NullRenderer(1920, 1080) {}
    bool drawsUi() const override { return true; }
    // Copies the list, so a test can still inspect it after the call returns. Each call counts,
    // even one with an empty list.
    void SubmitUi(const UiDrawList& list) override {
        ++submits;
        lastCommands = static_cast<int>(list.commands.size());
        last = list;
    }
    int submits = 0;
    int lastCommands = 0;
    UiDrawList last;
};

// Exact comparison, down to the bytes of each vertex. The size checks must come first: memcmp and
// the three-iterator std::equal both read as many elements from b as a has, and && stops before
// them when the counts differ.
bool SameList(const UiDrawList& a, const UiDrawList& b) {
    return a.vertices.size() == b.vertices.size() && a.indices == b.indices && a.backdrop == b.backdrop &&
           a.commands.size() == b.commands.size() &&
           std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(UiVertex)) == 0 &&
           std::equal(a.commands.begin(), a.commands.end(), b.commands.begin(),
                      [](const auto& x, const auto& y) {
                          return x.textureId == y.textureId && x.firstIndex == y.firstIndex &&
                                 x.indexCount == y.indexCount && x.clip == y.clip;
                      });
}

// An image over the screen rectangle r (canvas units are pixels on the 1920 x 1080 screen).
Image* Box(const char* name, GameObject* parent, Rect r, Color c) {
    GameObject* g = GameObject::Create(name, parent);
    auto* rt = g->AddComponent<RectTransform>();
    // With both anchors and the pivot at the same corner, the position is the rectangle's minimum
    // corner and the size delta is its full size, so r can be passed on unchanged.
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta(r.size());
    rt->SetPosition(r.position());
    auto* image = g->AddComponent<Image>();
    image->SetColor(c);
    return image;
}

// Gives each test a counting renderer, a root canvas and an empty list. Most tests call
// BuildUiDrawList on that list directly; the ones about redrawing run whole frames with Step and
// look at what the renderer received.
class UiDrawListTest : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        // Has to precede the canvas below, which installs the UI system only if the current
        // renderer shows the UI.
        Renderer::SetCurrent(&renderer);
        root = GameObject::Create("Canvas");
        root->AddComponent<Canvas>();
    }
    void TearDown() override {
        // The renderer is a member of this fixture and dies with it, so the global pointer is
        // cleared first.
        Renderer::SetCurrent(nullptr);
        HeadlessWorld::TearDown();
    }
    // Bounds of the vertices with full alpha (the shape itself, without its soft edge).
    Rect SolidBounds() const {
        // Starts inside out, so the first solid vertex sets all four limits. With no solid vertex
        // the bounds stay inverted.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const UiVertex& v : list.vertices) {
            // Alpha is the top byte of rgba. The outer rim of a soft edge has alpha 0 and would
            // widen the bounds.
            if ((v.rgba >> 24) == 0) continue;
            x0 = std::min(x0, v.x);
            y0 = std::min(y0, v.y);
            x1 = std::max(x1, v.x);
            y1 = std::max(y1, v.y);
        }
        return Rect::MinMaxRect(x0, y0, x1, y1);
    }

    CountingRenderer renderer;
    GameObject* root = nullptr;
    UiDrawList list;
};

// Shapes and glyphs share the atlas texture and neither is clipped here, so nothing forces a
// second command.
TEST_F(UiDrawListTest, APanelWithALabelIsOneCommandOnTheAtlas) {
    Image* panel = Box("panel", root, {100, 100, 200, 100}, Color::red());
    GameObject* label = GameObject::Create("label", panel->gameObject());
    auto* lrt = label->AddComponent<RectTransform>();
    // Anchors at opposite corners with a zero size delta stretch the label over the whole panel.
    lrt->SetAnchors({0, 0}, {1, 1});
    lrt->SetSizeDelta({0, 0});
    label->AddComponent<Text>("OK")->SetColor(Color::white());

    BuildUiDrawList(list);
    ASSERT_EQ(list.commands.size(), 1u);
    const UiDrawCommand& cmd = list.commands[0];
    EXPECT_EQ(cmd.textureId, UiSystem::AtlasTexture(renderer));
    // Without this, the check above would also pass if both ids were 0.
    EXPECT_NE(cmd.textureId, 0);
    EXPECT_EQ(cmd.firstIndex, 0);
    // Together with firstIndex 0, this means the single command covers the whole index buffer.
    EXPECT_EQ(cmd.indexCount, static_cast<int>(list.indices.size()));
    EXPECT_EQ(cmd.clip, Rect{});
    for (std::uint32_t i : list.indices) ASSERT_LT(i, list.vertices.size());

    // The panel's solid part lies half a pixel inside its edges; the glyphs sit inside it.
    const Rect solid = SolidBounds();
    EXPECT_NEAR(solid.xMin(), 100.5f, 0.01f);
    EXPECT_NEAR(solid.xMax(), 299.5f, 0.01f);
    EXPECT_NEAR(solid.yMin(), 100.5f, 0.01f);
    EXPECT_NEAR(solid.yMax(), 199.5f, 0.01f);
    EXPECT_EQ(list.vertices[0].rgba, PackRgba(Color::red()));
    int glyphVertices = 0;
    for (const UiVertex& v : list.vertices) {
        // Only the label is white, so the colour tells glyph vertices from those of the red panel.
        if (v.rgba != PackRgba(Color::white())) continue;
        ++glyphVertices;
        EXPECT_TRUE(Rect(100, 100, 200, 100).Contains({v.x, v.y})) << v.x << "," << v.y;
    }
    EXPECT_EQ(glyphVertices, 8);  // two letters, four corners each
}

TEST_F(UiDrawListTest, GroupsFadeAndHideAndMasksClip) {
    Image* panel = Box("panel", root, {0, 0, 400, 400}, Color::white());
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    BuildUiDrawList(list);
    ASSERT_FALSE(list.vertices.empty());
    // Half of 255 is 127.5, which rounds up to 128.
    EXPECT_EQ(list.vertices[0].rgba >> 24, 128u);
    group->SetAlpha(0.0f);
    BuildUiDrawList(list);
    // A group at alpha 0 adds no geometry at all, rather than invisible triangles.
    EXPECT_TRUE(list.empty());
    group->SetAlpha(1.0f);

    // The mask clips the panel's children, not the panel itself. A change of clip starts a new
    // command even on the same texture, so the three boxes give three commands: unclipped, clipped
    // to the panel's 400 x 400, and unclipped again.
    panel->gameObject()->AddComponent<RectMask2D>();
    Box("inside", panel->gameObject(), {300, 300, 300, 300}, Color::blue());
    Box("after", root, {800, 0, 10, 10}, Color::green());
    BuildUiDrawList(list);
    ASSERT_EQ(list.commands.size(), 3u);
    EXPECT_EQ(list.commands[0].clip, Rect{});
    EXPECT_EQ(list.commands[1].clip, Rect(0, 0, 400, 400));
    EXPECT_EQ(list.commands[2].clip, Rect{});

    panel->gameObject()->SetActive(false);
    BuildUiDrawList(list);
    // Switching off the panel takes its child "inside" with it, and only "after" is left.
    EXPECT_EQ(list.commands.size(), 1u);
}

// The bar spans x 100 to 300 and y 100 to 200. Half of it horizontally ends at x = 200, and the
// solid part stops half a pixel short, at 199.5. From origin 1 the right half is kept and starts
// at 200.5; vertically from origin 0 the lower half ends at 149.5.
TEST_F(UiDrawListTest, FilledImagesDrawOnlyTheirPart) {
    Image* bar = Box("bar", root, {100, 100, 200, 100}, Color::white());
    bar->type = Image::Type::Filled;
    bar->SetFillAmount(0.5f);
    BuildUiDrawList(list);
    EXPECT_NEAR(SolidBounds().xMax(), 199.5f, 0.01f);
    bar->fillOrigin = 1;
    BuildUiDrawList(list);
    EXPECT_NEAR(SolidBounds().xMin(), 200.5f, 0.01f);
    bar->fillMethod = Image::FillMethod::Vertical;
    bar->fillOrigin = 0;
    BuildUiDrawList(list);
    EXPECT_NEAR(SolidBounds().yMax(), 149.5f, 0.01f);

    // A quarter of a round timer from the top, clockwise: the top-right quarter.
    bar->fillMethod = Image::FillMethod::Radial360;
    bar->fillOrigin = 2;
    bar->shape = UiShape::Circle;
    bar->SetFillAmount(0.25f);
    BuildUiDrawList(list);
    ASSERT_FALSE(list.vertices.empty());
    for (const UiVertex& v : list.vertices) {
        // The circle's centre is (200, 150) and y grows upwards, so the top-right quarter has no
        // vertex left of or below the centre.
        EXPECT_GE(v.x, 200 - 0.01f);
        EXPECT_GE(v.y, 150 - 0.01f);
    }
    bar->SetFillAmount(0.0f);
    BuildUiDrawList(list);
    EXPECT_TRUE(list.empty());
}

TEST_F(UiDrawListTest, RoundShapesKeepAConvexSolidPartInsideTheirBox) {
    // A pill (corner radius of half the height) has straight sides of no length at its ends.
    for (UiShape shape : {UiShape::RoundedRectangle, UiShape::Circle}) {
        Image* pill = Box("pill", root, {100, 100, 160, 24}, Color(1, 1, 1, 0.5f));
        pill->shape = shape;
        // Half the height of 24, so the two arcs at each end meet and the straight side between
        // them shrinks to nothing.
        pill->cornerRadius = 12;
        BuildUiDrawList(list);
        std::vector<Vector2> solid;
        for (const UiVertex& v : list.vertices) {
            // Solid vertices are kept in the order they were emitted, which the checks below read
            // as a walk around the outline.
            if ((v.rgba >> 24) != 0) solid.push_back({v.x, v.y});
        }
        ASSERT_GE(solid.size(), 8u);
        for (std::size_t i = 0; i < solid.size(); ++i) {
            // Takes three neighbouring corners, wrapping at the end so that the closing corners
            // are tested too. The cross product of the edges a-b and b-c is positive for a
            // counterclockwise turn; the small negative limit lets straight runs and rounding
            // pass.
            const Vector2 a = solid[i], b = solid[(i + 1) % solid.size()], c = solid[(i + 2) % solid.size()];
            // The box is 160 x 24 at (100, 100). Half a pixel inside it the far corner is (259.5,
            // 123.5); the rectangle here adds 0.01 of slack on every side.
            EXPECT_TRUE(Rect(100.49f, 100.49f, 159.02f, 23.02f).Contains(a)) << a.x << "," << a.y;
            // Overlapping triangles, drawn twice over a half-transparent fill, would show as specks.
            EXPECT_GT((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x), -1e-3f) << i;
            // Two corners at the same point would pass the turn test with a product of 0, so
            // repeated points need a check of their own.
            EXPECT_GT((b - a).SqrMagnitude(), 1e-5f) << i;
        }
        // Removed at once, so the second shape is built alone and not together with the first
        // pill.
        Object::DestroyImmediate(pill->gameObject());
    }
}

TEST_F(UiDrawListTest, HigherCanvasesDrawLater) {
    GameObject* top = GameObject::Create("Top");
    // The popup is made before the hud, so the order of creation would put it underneath. The
    // canvas's sorting order has to bring it to the top.
    top->AddComponent<Canvas>()->SetSortingOrder(10);
    Box("popup", top, {0, 0, 10, 10}, Color::green());
    Box("hud", root, {0, 0, 10, 10}, Color::red());
    BuildUiDrawList(list);
    ASSERT_FALSE(list.vertices.empty());
    EXPECT_EQ(list.vertices.front().rgba, PackRgba(Color::red()));
    // The last vertex may belong to the transparent rim of the soft edge, so only its colour is
    // compared, without alpha.
    EXPECT_EQ(list.vertices.back().rgba & 0xffffffu, PackRgba(Color::green()) & 0xffffffu);
}

TEST_F(UiDrawListTest, AnOpaqueFullScreenShapeBecomesTheBackdropAndHidesWhatLiesBelow) {
    Box("beneath", root, {100, 100, 200, 100}, Color::red());
    // Reaches from (-10, -10) to (1930, 1090), 10 pixels past each screen edge, so the soft edge
    // falls outside the screen too.
    Image* screen = Box("screen", root, {-10, -10, 1940, 1100}, Color::blue());
    Box("over", root, {100, 100, 20, 20}, Color::green());
    BuildUiDrawList(list);
    EXPECT_TRUE(list.hasBackdrop());
    EXPECT_EQ(list.backdrop, PackRgba(Color::blue()));
    // Only what lies over it is geometry.
    ASSERT_FALSE(list.vertices.empty());
    // Red geometry would mean that the covered box was still drawn, blue that the backdrop was
    // also drawn as a shape.
    for (const UiVertex& v : list.vertices)
        EXPECT_EQ(v.rgba & 0xffffffu, PackRgba(Color::green()) & 0xffffffu);

    // Not a backdrop: see-through, short of an edge, or clipped.
    screen->SetColor(Color(0, 0, 1, 0.5f));
    BuildUiDrawList(list);
    EXPECT_FALSE(list.hasBackdrop());
    screen->SetColor(Color::blue());
    // From (-10, -10) this ends at (1910, 1069), which leaves strips uncovered at the right and at
    // the top.
    screen->GetComponent<RectTransform>()->SetSizeDelta({1920, 1079});
    BuildUiDrawList(list);
    EXPECT_FALSE(list.hasBackdrop());
    screen->GetComponent<RectTransform>()->SetSizeDelta({1940, 1100});
    // The mask is exactly as large as the screen and cuts away nothing visible, yet being under a
    // clip is enough to rule out a backdrop.
    GameObject* viewport = Box("viewport", root, {0, 0, 1920, 1080}, Color::clear())->gameObject();
    viewport->AddComponent<RectMask2D>();
    screen->transform().SetParent(&viewport->transform(), false);
    BuildUiDrawList(list);
    EXPECT_FALSE(list.hasBackdrop());
    // With no backdrop, "beneath" is drawn again and comes first.
    EXPECT_EQ(list.vertices.front().rgba, PackRgba(Color::red()));
}

// For each axis, texels covered are divided by pixels covered, and the larger ratio wins. In
// "shrunk along y only", x gives 0.1 * 100 / 10 = 1 and y gives 0.6 * 50 / 10 = 3, so the answer
// is 3. Turning or mirroring the triangle must not change the result. A single texture point gives
// 0, and so do corners on one line, where there is no area to divide by.
TEST(UiTexelsPerPixel, ComesFromTheTrianglesCornersAlongTheLongerScreenAxis) {
    struct Case {
        const char* what;
        UiVertex a, b, c;
        float expected;
    };
    // A 100 x 50 texture; corners (x, y, u, v).
    const Case cases[] = {
        {"a glyph at its bake size", {0, 0, 0, 0}, {10, 0, 0.1f, 0}, {0, 10, 0, 0.2f}, 1.0f},
        {"shrunk to a quarter", {0, 0, 0, 0}, {10, 0, 0.4f, 0}, {0, 10, 0, 0.8f}, 4.0f},
        {"shrunk along y only", {0, 0, 0, 0}, {10, 0, 0.1f, 0}, {0, 10, 0, 0.6f}, 3.0f},
        {"turned a quarter", {0, 0, 0, 0}, {0, 10, 0.4f, 0}, {-10, 0, 0, 0.8f}, 4.0f},
        {"mirrored", {10, 0, 0, 0}, {0, 0, 0.4f, 0}, {10, 10, 0, 0.8f}, 4.0f},
        {"a flat colour", {0, 0, 0.5f, 0.5f}, {300, 0, 0.5f, 0.5f}, {0, 300, 0.5f, 0.5f}, 0.0f},
        {"no area", {0, 0, 0, 0}, {10, 10, 1, 1}, {20, 20, 0, 1}, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(UiTexelsPerPixel(c.a, c.b, c.c, 100, 50), c.expected, 1e-4f) << c.what;
}

TEST_F(UiDrawListTest, TheFrameLoopSubmitsOnlyChanges) {
    Image* panel = Box("panel", root, {100, 100, 200, 100}, Color::red());
    Step();
    EXPECT_EQ(renderer.submits, 1);
    EXPECT_EQ(renderer.lastCommands, 1);
    // Three frames without a change must not reach SubmitUi at all.
    Step(3);
    EXPECT_EQ(renderer.submits, 1);
    panel->SetColor(Color::blue());
    Step();
    EXPECT_EQ(renderer.submits, 2);
    panel->transform().SetLocalScale({2, 2, 1});  // the Transform's own setter: the element is watched
    Step();
    EXPECT_EQ(renderer.submits, 3);
    panel->gameObject()->SetActive(false);
    Step();
    EXPECT_EQ(renderer.submits, 4);
    // The list is now empty but is still submitted; otherwise the renderer would go on showing the
    // old panel.
    EXPECT_EQ(renderer.lastCommands, 0);
    // No element was touched here, so the new screen size alone has to cause the redraw.
    renderer.SetSize(1280, 720);
    Step();
    EXPECT_EQ(renderer.submits, 5);
}

// A change made after a quiet frame is drawn on the next frame, whatever it touches; the quiet
// frame before it builds nothing and lays nothing out.
struct RedrawScene {
    GameObject* root;
    Image* panel;
    CanvasGroup* group;
    Text* label;
    Image* first;
    Image* second;
    GameObject* hidden;
    Button* button;
    HorizontalLayoutGroup* row;
    CountingRenderer* renderer;
};

// One named edit to the scene. The name becomes part of the test's name, and the function runs
// between two frames.
struct RedrawCase {
    const char* name;
    std::function<void(RedrawScene&)> change;
};

// GoogleTest finds this overload by argument type and prints the name in place of the raw bytes of
// the struct.
void PrintTo(const RedrawCase& c, std::ostream* os) {
    *os << c.name;
}

// Runs the same quiet-then-changed sequence once for each RedrawCase, on a scene with a target for
// every edit.
class UiRedraw : public UiDrawListTest, public ::testing::WithParamInterface<RedrawCase> {
protected:
    // Needs the canvas from SetUp. The pointers it returns do not own anything: the objects belong
    // to the scene, and a case may destroy one of them.
    RedrawScene Build() {
        RedrawScene s{};
        s.root = root;
        s.renderer = &renderer;
        s.panel = Box("panel", root, {100, 100, 400, 300}, Color::red());
        s.group = s.panel->gameObject()->AddComponent<CanvasGroup>();
        GameObject* label = GameObject::Create("label", s.panel->gameObject());
        auto* rt = label->AddComponent<RectTransform>();
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetSizeDelta({0, 0});
        s.label = label->AddComponent<Text>("Ready");
        // Two siblings that overlap: their order is the order they are drawn in.
        s.first = Box("first", root, {600, 100, 100, 100}, Color::green());
        s.second = Box("second", root, {650, 150, 100, 100}, Color::blue());
        s.hidden = Box("hidden", root, {800, 100, 50, 50}, Color::white())->gameObject();
        // Hidden before the first frame, so that the Activation case has something to switch on.
        s.hidden->SetActive(false);
        // Locking the panel's group shows the button below it in its disabled tint.
        s.button = Box("button", s.panel->gameObject(), {150, 150, 100, 50}, Color::white())
                       ->gameObject()
                       ->AddComponent<Button>();
        auto* rowRect = Box("row", root, {100, 700, 600, 100}, Color::clear())->GetComponent<RectTransform>();
        s.row = rowRect->gameObject()->AddComponent<HorizontalLayoutGroup>();
        // Several cells give the spacing a gap to act on, and leave siblings in the row when one
        // is switched off.
        for (int i = 0; i < 3; ++i) Box("cell", rowRect->gameObject(), {0, 0, 100, 100}, Color::white());
        return s;
    }
};

TEST_P(UiRedraw, AChangeAfterAQuietFrameIsDrawnOnTheNextFrame) {
    RedrawScene scene = Build();
    // The first frame builds and lays out everything; the counters are read only after it.
    Step();
    ASSERT_TRUE(UiSystem::installed());
    // A copy, not a reference: the next submission overwrites renderer.last, and a reference would
    // then be compared with itself.
    const UiDrawList before = renderer.last;
    // Both counters come from static calls and are not tied to this fixture, so the test compares
    // against readings taken here instead of fixed numbers.
    const std::uint64_t rebuilds = UiSystem::rebuilds();
    const std::uint64_t passes = Canvas::layoutPasses();
    Step(2);
    EXPECT_EQ(UiSystem::rebuilds(), rebuilds) << "a quiet frame rebuilt the list";
    EXPECT_EQ(Canvas::layoutPasses(), passes) << "a quiet frame ran the layout";

    GetParam().change(scene);
    Step();
    // Exactly one: none would mean the change went unnoticed, two that one frame built the list
    // twice.
    EXPECT_EQ(UiSystem::rebuilds(), rebuilds + 1);
    // The counter alone could rise for a list rebuilt from stale data, so the content must differ
    // as well.
    EXPECT_FALSE(SameList(renderer.last, before)) << "the change is not in the list";
}

// Some cases call setters, others assign members such as fontSize, spacing or interactable
// directly, and both ways must lead to a redraw. The last argument turns each name into a test
// suffix, so names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Changes, UiRedraw,
    ::testing::Values(
        RedrawCase{"Text", [](RedrawScene& s) { s.label->SetText("Steady"); }},
        RedrawCase{"FontSize", [](RedrawScene& s) { s.label->fontSize = 20; }},
        RedrawCase{"Alignment", [](RedrawScene& s) { s.label->alignment = TextAnchor::LowerLeft; }},
        RedrawCase{"Colour", [](RedrawScene& s) { s.panel->SetColor(Color::yellow()); }},
        RedrawCase{"Shape", [](RedrawScene& s) { s.panel->shape = UiShape::Circle; }},
        RedrawCase{"Fill",
                   [](RedrawScene& s) {
                       // The fill amount applies to a Filled image, so the type is switched first.
                       // The green box then ends at x = 650 instead of 700.
                       s.first->type = Image::Type::Filled;
                       s.first->SetFillAmount(0.5f);
                   }},
        RedrawCase{"Anchor",
                   [](RedrawScene& s) {
                       // The anchors no longer coincide, so the panel's size now depends on its
                       // parent's as well.
                       s.panel->GetComponent<RectTransform>()->SetAnchorMax({0.5f, 0.5f});
                   }},
        RedrawCase{"Pivot",
                   [](RedrawScene& s) {
                       s.first->GetComponent<RectTransform>()->SetPivot({1, 1});
                   }},
        RedrawCase{"Size",
                   [](RedrawScene& s) {
                       s.first->GetComponent<RectTransform>()->SetSizeDelta({50, 50});
                   }},
        RedrawCase{"Deactivation", [](RedrawScene& s) { s.first->gameObject()->SetActive(false); }},
        RedrawCase{"Activation", [](RedrawScene& s) { s.hidden->SetActive(true); }},
        RedrawCase{"Disabling", [](RedrawScene& s) { s.panel->SetEnabled(false); }},
        RedrawCase{"SiblingOrder", [](RedrawScene& s) { s.first->transform().SetAsLastSibling(); }},
        RedrawCase{"GroupAlpha", [](RedrawScene& s) { s.group->SetAlpha(0.5f); }},
        RedrawCase{"GroupLock", [](RedrawScene& s) { s.group->interactable = false; }},
        RedrawCase{"Interactable", [](RedrawScene& s) { s.button->interactable = false; }},
        RedrawCase{"Mask", [](RedrawScene& s) { s.panel->gameObject()->AddComponent<RectMask2D>(); }},
        RedrawCase{"Scale",
                   [](RedrawScene& s) {
                       s.first->transform().SetLocalScale({0.5f, 0.5f, 1});
                   }},
        RedrawCase{"Rotation",
                   [](RedrawScene& s) {
                       s.first->transform().SetLocalEulerAngles({0, 0, 30});
                   }},
        RedrawCase{"Reparenting",
                   [](RedrawScene& s) { s.second->transform().SetParent(&s.panel->transform(), false); }},
        RedrawCase{"NewElement",
                   [](RedrawScene& s) {
                       // Created after the loop has already drawn frames, so an element that was
                       // not in the earlier list must be noticed too.
                       Box("new", s.root, {900, 900, 10, 10}, Color::red());
                   }},
        RedrawCase{"Destruction", [](RedrawScene& s) { Object::DestroyImmediate(s.second->gameObject()); }},
        RedrawCase{"LayoutSpacing", [](RedrawScene& s) { s.row->spacing = 25.0f; }},
        RedrawCase{"LayoutChildSwitchedOff",
                   [](RedrawScene& s) { s.row->transform().GetChild(0)->gameObject()->SetActive(false); }},
        RedrawCase{"ScreenSize", [](RedrawScene& s) { s.renderer->SetSize(1280, 720); }}),
    [](const ::testing::TestParamInfo<RedrawCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
