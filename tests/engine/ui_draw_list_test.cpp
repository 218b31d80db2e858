// The UI draw list: what a simple tree turns into, fades, clipping, partial fills, canvas order,
// and that the frame loop hands the renderer a new list only when something changed.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/prelude.h"
#include "engine/render/null_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "support/headless_world.h"

namespace engine {
namespace {

class CountingRenderer : public NullRenderer {
public:
    CountingRenderer() : NullRenderer(1920, 1080) {}
    void SubmitUi(const UiDrawList& list) override {
        ++submits;
        lastCommands = static_cast<int>(list.commands.size());
    }
    int submits = 0;
    int lastCommands = 0;
};

class UiDrawListTest : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        Renderer::SetCurrent(&renderer);
        root = GameObject::Create("Canvas");
        root->AddComponent<Canvas>();
    }
    void TearDown() override {
        Renderer::SetCurrent(nullptr);
        HeadlessWorld::TearDown();
    }
    static Image* Box(const char* name, GameObject* parent, Rect r, Color c) {
        GameObject* g = GameObject::Create(name, parent);
        auto* rt = g->AddComponent<RectTransform>();
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta(r.size());
        rt->SetPosition(r.position());
        auto* image = g->AddComponent<Image>();
        image->SetColor(c);
        return image;
    }
    // Bounds of the vertices with full alpha (the shape itself, without its soft edge).
    Rect SolidBounds() const {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const UiVertex& v : list.vertices) {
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

TEST_F(UiDrawListTest, APanelWithALabelIsOneCommandOnTheAtlas) {
    Image* panel = Box("panel", root, {100, 100, 200, 100}, Color::red());
    GameObject* label = GameObject::Create("label", panel->gameObject());
    auto* lrt = label->AddComponent<RectTransform>();
    lrt->SetAnchors({0, 0}, {1, 1});
    lrt->SetSizeDelta({0, 0});
    label->AddComponent<Text>("OK")->SetColor(Color::white());

    BuildUiDrawList(list);
    ASSERT_EQ(list.commands.size(), 1u);
    const UiDrawCommand& cmd = list.commands[0];
    EXPECT_EQ(cmd.textureId, UiSystem::AtlasTexture(renderer));
    EXPECT_NE(cmd.textureId, 0);
    EXPECT_EQ(cmd.firstIndex, 0);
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
    EXPECT_EQ(list.vertices[0].rgba >> 24, 128u);
    group->SetAlpha(0.0f);
    BuildUiDrawList(list);
    EXPECT_TRUE(list.empty());
    group->SetAlpha(1.0f);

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
    EXPECT_EQ(list.commands.size(), 1u);
}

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
        pill->cornerRadius = 12;
        BuildUiDrawList(list);
        std::vector<Vector2> solid;
        for (const UiVertex& v : list.vertices) {
            if ((v.rgba >> 24) != 0) solid.push_back({v.x, v.y});
        }
        ASSERT_GE(solid.size(), 8u);
        for (std::size_t i = 0; i < solid.size(); ++i) {
            const Vector2 a = solid[i], b = solid[(i + 1) % solid.size()], c = solid[(i + 2) % solid.size()];
            EXPECT_TRUE(Rect(100.49f, 100.49f, 159.02f, 23.02f).Contains(a)) << a.x << "," << a.y;
            // Overlapping triangles, drawn twice over a half-transparent fill, would show as specks.
            EXPECT_GT((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x), -1e-3f) << i;
            EXPECT_GT((b - a).SqrMagnitude(), 1e-5f) << i;
        }
        Object::DestroyImmediate(pill->gameObject());
    }
}

TEST_F(UiDrawListTest, HigherCanvasesDrawLater) {
    GameObject* top = GameObject::Create("Top");
    top->AddComponent<Canvas>()->SetSortingOrder(10);
    Box("popup", top, {0, 0, 10, 10}, Color::green());
    Box("hud", root, {0, 0, 10, 10}, Color::red());
    BuildUiDrawList(list);
    ASSERT_FALSE(list.vertices.empty());
    EXPECT_EQ(list.vertices.front().rgba, PackRgba(Color::red()));
    EXPECT_EQ(list.vertices.back().rgba & 0xffffffu, PackRgba(Color::green()) & 0xffffffu);
}

TEST_F(UiDrawListTest, TheFrameLoopSubmitsOnlyChanges) {
    Image* panel = Box("panel", root, {100, 100, 200, 100}, Color::red());
    Step();
    EXPECT_EQ(renderer.submits, 1);
    EXPECT_EQ(renderer.lastCommands, 1);
    Step(3);
    EXPECT_EQ(renderer.submits, 1);
    panel->SetColor(Color::blue());
    Step();
    EXPECT_EQ(renderer.submits, 2);
    panel->transform().SetLocalScale({2, 2, 1});  // no setter of ours: found by the frame check
    Step();
    EXPECT_EQ(renderer.submits, 3);
    panel->gameObject()->SetActive(false);
    Step();
    EXPECT_EQ(renderer.submits, 4);
    EXPECT_EQ(renderer.lastCommands, 0);
    renderer.SetSize(1280, 720);
    Step();
    EXPECT_EQ(renderer.submits, 5);
}

}  // namespace
}  // namespace engine
