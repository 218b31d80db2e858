// The GL renderer in an off-screen window: known scenes drawn through a camera the test places
// itself, read back with GrabFrame and checked pixel by pixel. Skipped where no GL context can be
// made.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/platform/display.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "support/headless_world.h"
#include "support/offscreen_display.h"

namespace engine {
namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 90;
const Color kBackground{0.1f, 0.2f, 0.3f, 1.0f};

OffscreenDisplay& Shared() { return SharedOffscreenDisplay(kWidth, kHeight); }

// Pixel at x from the left, y from the bottom (the frame's own origin), of a top-row-first grab.
Color32 At(const Bitmap& b, int x, int yFromBottom) {
    return b.GetPixel(x, b.height() - 1 - yFromBottom);
}

::testing::AssertionResult Near(Color32 actual, Color32 expected, int tolerance) {
    auto off = [&](int a, int e) { return a - e > tolerance || e - a > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b)) {
        return ::testing::AssertionFailure()
               << "pixel (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ") is not within "
               << tolerance << " of (" << int(expected.r) << ", " << int(expected.g) << ", " << int(expected.b) << ")";
    }
    return ::testing::AssertionSuccess();
}

Color32 Byte(Color c) {
    return Color32::FromColor(c);
}

class RenderGl : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        if (!Shared().renderer) GTEST_SKIP() << "no GL context can be made here";
        renderer = Shared().renderer.get();
        Renderer::SetCurrent(renderer);
        renderer->SubmitUi(UiDrawList{});
        RenderSettings::SetBackgroundColor(kBackground);
        RenderSettings::SetAmbientLight({0.2f, 0.2f, 0.2f, 1.0f});

        // Eye at the origin looking down +Z; the sun shines from behind it, straight onto the faces
        // that look back at the eye.
        GameObject* eye = GameObject::Create("Eye");
        eye->set_tag(Camera::MainCameraTag);
        camera = eye->AddComponent<Camera>();
        camera->fieldOfView = 60.0f;
        camera->nearClipPlane = 0.3f;
        camera->farClipPlane = 100.0f;
        GameObject* sun = GameObject::Create("Sun");
        light = sun->AddComponent<Light>();
        light->intensity = 1.0f;
        cube = Mesh::Box();
    }
    void TearDown() override {
        Renderer::SetCurrent(nullptr);
        HeadlessWorld::TearDown();
    }

    MeshRenderer* Box(Vector3 position, std::shared_ptr<Material> material, Vector3 scale = Vector3::one()) {
        GameObject* go = GameObject::Create("Box");
        go->transform().SetPosition(position);
        go->transform().SetLocalScale(scale);
        return go->AddComponent<MeshRenderer>(cube, std::move(material));
    }

    Bitmap Draw(int superSize = 1) {
        renderer->RenderFrame(Camera::main(), 0.0f);
        Bitmap picture;
        EXPECT_TRUE(renderer->GrabFrame(superSize, picture));
        return picture;
    }

    GlRenderer* renderer = nullptr;
    Camera* camera = nullptr;
    Light* light = nullptr;
    std::shared_ptr<Mesh> cube;
    std::shared_ptr<Material> red = Material::Create(Color::red());
    std::shared_ptr<Material> blue = Material::Create(Color::blue());
};

TEST_F(RenderGl, BoxFacingTheEyeIsLitAndTheRestIsBackground) {
    Box({0, 0, 5}, red, {2, 2, 2});
    const Bitmap picture = Draw();
    ASSERT_EQ(picture.width(), kWidth);
    ASSERT_EQ(picture.height(), kHeight);
    // Ambient plus full sun saturates red; a face culled by the wrong winding would show the far
    // inside face, which the sun does not reach (ambient only, about 51).
    EXPECT_TRUE(Near(At(picture, kWidth / 2, kHeight / 2), {255, 0, 0}, 3));
    EXPECT_TRUE(Near(At(picture, 2, 2), Byte(kBackground), 2));
    EXPECT_TRUE(Near(At(picture, kWidth - 3, kHeight - 3), Byte(kBackground), 2));
    EXPECT_EQ(At(picture, 2, 2).a, 255) << "grabs are opaque";
}

TEST_F(RenderGl, SunFromBehindTheBoxLeavesAmbientOnly) {
    light->transform().SetEulerAngles({0, 180, 0});
    Box({0, 0, 5}, red, {2, 2, 2});
    EXPECT_TRUE(Near(At(Draw(), kWidth / 2, kHeight / 2), {51, 0, 0}, 3));
}

struct FogCase {
    const char* name;
    bool on;
    FogMode mode;
    float density;
    Color32 expected;
    int tolerance;
};

void PrintTo(const FogCase& c, std::ostream* os) {
    *os << c.name;
}

class RenderGlFog : public RenderGl, public ::testing::WithParamInterface<FogCase> {};

TEST_P(RenderGlFog, FarBoxFadesIntoTheFogColour) {
    const FogCase& c = GetParam();
    RenderSettings::SetFog(c.on);
    RenderSettings::SetFogMode(c.mode);
    RenderSettings::SetFogColor(Color::green());
    RenderSettings::SetFogStartDistance(0.0f);
    RenderSettings::SetFogEndDistance(10.0f);
    RenderSettings::SetFogDensity(c.density);
    // The face looking at the eye is 8.5 m away.
    Box({0, 0, 9}, red);
    EXPECT_TRUE(Near(At(Draw(), kWidth / 2, kHeight / 2), c.expected, c.tolerance)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Modes, RenderGlFog,
                         ::testing::Values(FogCase{"off", false, FogMode::Linear, 0.0f, {255, 0, 0}, 3},
                                           // 15 % of the surface is left at 8.5 of 10 m.
                                           FogCase{"linear", true, FogMode::Linear, 0.0f, {38, 217, 0}, 6},
                                           FogCase{"dense", true, FogMode::ExponentialSquared, 0.5f, {0, 255, 0}, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderGl, OneFadedInstanceBlendsWhileItsNeighbourStaysSolid) {
    // Both share mesh and material; only the right one is faded (the camera's occluder fade).
    Box({-1.5f, 0, 6}, red);
    MeshRenderer* faded = Box({1.5f, 0, 6}, red);
    faded->SetAlpha(0.5f);
    const Bitmap picture = Draw();
    const int leftX = kWidth / 2 - 22, rightX = kWidth / 2 + 22;
    EXPECT_TRUE(Near(At(picture, leftX, kHeight / 2), {255, 0, 0}, 3));
    // Half lit red over half background.
    EXPECT_TRUE(Near(At(picture, rightX, kHeight / 2), {140, 26, 38}, 4));
    EXPECT_EQ(renderer->stats().drawCalls, 2) << "one opaque draw, one blended";
}

TEST_F(RenderGl, BlendedObjectsAreDrawnFarToNear) {
    // Added near first: drawing in the order added would put red on top.
    MeshRenderer* nearBox = Box({0, 0, 4}, blue);
    MeshRenderer* farBox = Box({0, 0, 7}, red, {3, 3, 1});
    nearBox->SetAlpha(0.5f);
    farBox->SetAlpha(0.5f);
    // Far red over the background, then near blue over that.
    EXPECT_TRUE(Near(At(Draw(), kWidth / 2, kHeight / 2), {70, 13, 147}, 4));
}

TEST_F(RenderGl, ThousandsOfBoxesSharingAMaterialCostOneDraw) {
    for (int x = -20; x < 20; ++x) {
        for (int y = -10; y < 10; ++y) Box({x * 1.0f, y * 1.0f, 30.0f}, red, {0.8f, 0.8f, 0.8f});
    }
    Box({0, 0, 10}, blue);
    Box({0, 0, -10}, blue);  // behind the eye
    Draw();
    const RenderStats stats = renderer->stats();
    EXPECT_EQ(stats.drawCalls, 2);
    EXPECT_EQ(stats.objectsCulled, 1);
    EXPECT_GT(stats.objectsDrawn, 600);
    EXPECT_EQ(stats.triangles, static_cast<std::int64_t>(stats.objectsDrawn) * 12);
}

TEST_F(RenderGl, HiddenLayersAndDisabledRenderersAreNotDrawn) {
    MeshRenderer* box = Box({0, 0, 5}, red, {2, 2, 2});
    box->SetEnabled(false);
    EXPECT_TRUE(Near(At(Draw(), kWidth / 2, kHeight / 2), Byte(kBackground), 2));
    box->SetEnabled(true);
    box->gameObject()->set_layer(5);
    renderer->cullingMask = ~(1 << 5);
    const Bitmap picture = Draw();
    renderer->cullingMask = ~0;
    EXPECT_TRUE(Near(At(picture, kWidth / 2, kHeight / 2), Byte(kBackground), 2));
}

TEST_F(RenderGl, UiQuadsDrawOverTheSceneWithTextureAndClip) {
    Box({0, 0, 5}, red, {20, 20, 1});
    Bitmap magenta(2, 2, Color32{255, 0, 255, 255});
    const int texture = renderer->CreateTexture(magenta);
    ASSERT_GT(texture, 0);
    UiDrawList ui;
    // Bottom-left corner, textured and half transparent white tint.
    ui.AddQuad(0, 0, 40, 30, 0, 0, 1, 1, PackRgba(Color32{255, 255, 255, 255}), texture);
    // Plain colour, cut by its clip to x 100..120.
    ui.AddRect({100, 10, 50, 20}, PackRgba(Color32{0, 255, 0, 255}), Rect{100, 0, 20, 90});
    renderer->SubmitUi(ui);
    const Bitmap picture = Draw();
    EXPECT_TRUE(Near(At(picture, 5, 5), {255, 0, 255}, 2));
    EXPECT_TRUE(Near(At(picture, 110, 20), {0, 255, 0}, 2));
    EXPECT_TRUE(Near(At(picture, 130, 20), {255, 0, 0}, 3)) << "outside the clip the scene shows";

    // Replacing the picture keeps the id.
    ASSERT_TRUE(renderer->UpdateTexture(texture, Bitmap(4, 4, Color32{0, 0, 255, 255})));
    EXPECT_TRUE(Near(At(Draw(), 5, 5), {0, 0, 255}, 2));
    EXPECT_FALSE(renderer->UpdateTexture(0, magenta)) << "the white texture is fixed";
    EXPECT_FALSE(renderer->UpdateTexture(texture + 100, magenta));
    renderer->DestroyTexture(texture);
    EXPECT_TRUE(Near(At(Draw(), 5, 5), {255, 255, 255}, 2)) << "a missing texture draws white";
}

// The 3D view is multisampled: along the edges of a box turned across the view most rows have a
// pixel that is part box, part background, where a plain buffer holds only one or the other.
TEST_F(RenderGl, EdgesAcrossTheViewAreSmoothed) {
    Box({0, 0, 5}, red, {2, 2, 2})->transform().SetRotation(Quaternion::Euler(0.0f, 0.0f, 20.0f));
    const Bitmap picture = Draw();
    const Color32 face = At(picture, kWidth / 2, kHeight / 2);
    const Color32 back = Byte(kBackground);
    ASSERT_TRUE(Near(face, {255, 0, 0}, 3));
    int crossing = 0, smoothed = 0;
    for (int y = 0; y < kHeight; ++y) {
        bool box = false, between = false;
        for (int x = 0; x < kWidth; ++x) {
            const Color32 c = At(picture, x, y);
            const bool isFace = Near(c, face, 8), isBack = Near(c, back, 8);
            box = box || isFace;
            between = between || (!isFace && !isBack);
        }
        crossing += box;
        smoothed += box && between;
    }
    ASSERT_GT(crossing, kHeight / 3);
    EXPECT_GE(smoothed, crossing * 3 / 4)
        << smoothed << " of " << crossing << " rows have a blended edge pixel";
}

TEST_F(RenderGl, UiListPointingPastItsDataIsRefusedAndTheOldOneStays) {
    UiDrawList good;
    good.AddRect({0, 0, 20, 20}, PackRgba(Color32{255, 255, 0, 255}));
    renderer->SubmitUi(good);
    UiDrawList bad = good;
    bad.indices[2] = 999;
    UiDrawList overlong = good;
    overlong.commands[0].indexCount = 60;
    renderer->SubmitUi(bad);
    renderer->SubmitUi(overlong);
    EXPECT_TRUE(Near(At(Draw(), 5, 5), {255, 255, 0}, 2));
}

TEST_F(RenderGl, LinesAndParticlesAreDrawn) {
    GameObject* rope = GameObject::Create("Rope");
    LineRenderer* line = rope->AddComponent<LineRenderer>();
    line->SetPositions({{-10, 0, 5}, {10, 0, 5}});
    line->SetWidth(0.4f);
    line->SetColor(Color::white());
    GameObject* puff = GameObject::Create("Puff");
    puff->transform().SetPosition({0, 1.5f, 5});
    ParticleSystem* particles = puff->AddComponent<ParticleSystem>();
    particles->startSpeed = 0.0f;
    particles->startSize = 1.5f;
    particles->startColor = Color::yellow();
    particles->Emit(1);
    const Bitmap picture = Draw();
    EXPECT_TRUE(Near(At(picture, kWidth / 2 + 30, kHeight / 2), {255, 255, 255}, 3));
    const Color32 dot = At(picture, kWidth / 2, kHeight / 2 + 23);
    EXPECT_GT(dot.r, 200);
    EXPECT_GT(dot.g, 180);
    EXPECT_LT(dot.b, 120);
}

TEST_F(RenderGl, StretchedParticlesDrawAStreakBehindThemselves) {
    GameObject* gun = GameObject::Create("Tracer");
    gun->transform().SetPosition({0, 0, 5});
    gun->transform().SetEulerAngles({0, 90, 0});
    ParticleSystem* tracer = gun->AddComponent<ParticleSystem>();
    tracer->emitAlongForward = true;
    tracer->coneAngle = 0.0f;
    tracer->startSpeed = 20.0f;
    tracer->startSize = 0.3f;
    tracer->lengthScale = 0.1f;
    tracer->Emit(1);
    // 1 m behind the particle (about 16 pixels at 5 m): empty for a dot, inside a 2 m streak.
    const int behind = kWidth / 2 - 16;
    EXPECT_TRUE(Near(At(Draw(), behind, kHeight / 2), Byte(kBackground), 2));
    tracer->renderMode = ParticleRenderMode::Stretched;
    const Color32 streak = At(Draw(), behind, kHeight / 2);
    EXPECT_GT(streak.r, 150);
    EXPECT_GT(streak.g, 150);
}

struct PointLightCase {
    const char* name;
    float z;
    float intensity;
    float range;
    int red;  // the face's red at the centre
    int tolerance;
    int copies = 1;  // lights alike, at the same place
};

void PrintTo(const PointLightCase& c, std::ostream* os) {
    *os << c.name;
}

class RenderGlPointLight : public RenderGl, public ::testing::WithParamInterface<PointLightCase> {};

TEST_P(RenderGlPointLight, APointLightBrightensWhatItReaches) {
    const PointLightCase& c = GetParam();
    light->intensity = 0.0f;  // ambient alone leaves the face at 51
    for (int i = 0; i < c.copies; ++i) {
        GameObject* flash = GameObject::Create("Flash");
        flash->transform().SetPosition({0, 0, c.z});
        Light* point = flash->AddComponent<Light>();
        point->type = LightType::Point;
        point->intensity = c.intensity;
        point->range = c.range;
    }
    // The face looking at the eye is at z = 4.
    Box({0, 0, 5}, red, {2, 2, 2});
    EXPECT_TRUE(
        Near(At(Draw(), kWidth / 2, kHeight / 2), {static_cast<std::uint8_t>(c.red), 0, 0}, c.tolerance));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenderGlPointLight,
    ::testing::Values(
        // 1 m from the face: (1 - (1/3)^2)^2 of the light, over the ambient.
        PointLightCase{"WithinRange", 3.0f, 1.0f, 3.0f, 252, 5},
        // Half its range away: (1 - 0.25)^2.
        PointLightCase{"HalfItsRangeAway", 3.0f, 1.0f, 2.0f, 194, 6},
        PointLightCase{"BeyondRange", 3.0f, 1.0f, 0.9f, 51, 3},
        PointLightCase{"Dark", 3.0f, 0.0f, 3.0f, 51, 3},
        // Behind the box: the face turns away from it.
        PointLightCase{"BehindTheSurface", 7.0f, 1.0f, 5.0f, 51, 3},
        // Each of two, three or four adds its share: together as one light of intensity 1.
        PointLightCase{"TwoAddUp", 3.0f, 0.5f, 3.0f, 252, 5, 2},
        PointLightCase{"ThreeAddUp", 3.0f, 1.0f / 3.0f, 3.0f, 252, 5, 3},
        PointLightCase{"FourAddUp", 3.0f, 0.25f, 3.0f, 252, 5, 4},
        // A fifth is left out: four of 0.125 light the face to 0.2 + 0.5 x 0.79.
        PointLightCase{"AFifthIsLeftOut", 3.0f, 0.125f, 3.0f, 152, 5, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderGl, LargerGrabsDrawTheSameFrameAgainAndHugeOnesAreRefused) {
    Box({0, 0, 5}, red, {2, 2, 2});
    Draw();
    Bitmap twice;
    ASSERT_TRUE(renderer->GrabFrame(2, twice));
    EXPECT_EQ(twice.width(), kWidth * 2);
    EXPECT_EQ(twice.height(), kHeight * 2);
    EXPECT_TRUE(Near(At(twice, kWidth, kHeight), {255, 0, 0}, 3));
    EXPECT_TRUE(Near(At(twice, 3, 3), Byte(kBackground), 2));

    Bitmap huge(1, 1);
    EXPECT_FALSE(renderer->GrabFrame(1 << 20, huge));
    EXPECT_TRUE(huge.empty());
    Bitmap again;
    EXPECT_TRUE(renderer->GrabFrame(0, again)) << "factors below 1 count as 1";
    EXPECT_EQ(again.width(), kWidth);
}

TEST_F(RenderGl, AGlesContextDrawsTheSamePicture) {
    Box({0, 0, 5}, red, {2, 2, 2});
    UiDrawList ui;
    ui.AddRect({0, 0, 20, 20}, PackRgba(Color32{255, 255, 0, 255}));
    renderer->SubmitUi(ui);
    const Bitmap core = Draw();

    WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.hidden = true;
    options.preferGles = true;
    static std::unique_ptr<Window> esWindow = Window::Create(options);
    if (!esWindow || !esWindow->isGles()) GTEST_SKIP() << "no GLES context here";
    static std::unique_ptr<GlRenderer> es = GlRenderer::Create(*esWindow);
    ASSERT_NE(es, nullptr) << "the shaders build as GLSL ES";
    Renderer::SetCurrent(es.get());
    es->SubmitUi(ui);
    es->RenderFrame(Camera::main(), 0.0f);
    Bitmap picture;
    ASSERT_TRUE(es->GrabFrame(1, picture));
    Renderer::SetCurrent(renderer);
    for (const auto& [x, y] : {std::pair{kWidth / 2, kHeight / 2}, std::pair{5, 5}, std::pair{2, kHeight - 3}}) {
        EXPECT_TRUE(Near(At(picture, x, y), At(core, x, y), 1)) << x << ", " << y;
    }
}

TEST_F(RenderGl, WithoutACameraOnlyTheBackgroundAndUiAreDrawn) {
    Box({0, 0, 5}, red, {2, 2, 2});
    camera->gameObject()->SetActive(false);
    EXPECT_TRUE(Near(At(Draw(), kWidth / 2, kHeight / 2), Byte(kBackground), 2));
}

// The one-call set-up the game uses: the runtime's own frames draw through the main camera.
TEST_F(RenderGl, ADisplayDrawsTheRuntimesFramesAndStepsAside) {
    Box({0, 0, 5}, red, {2, 2, 2});
    WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.hidden = true;
    auto display = Display::Open(*runtime, options);
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(Renderer::Current(), &display->renderer());
    Step(2);
    Bitmap picture;
    ASSERT_TRUE(Renderer::Current()->GrabFrame(1, picture));
    EXPECT_TRUE(Near(At(picture, kWidth / 2, kHeight / 2), {255, 0, 0}, 3));
    EXPECT_TRUE(Near(At(picture, 2, 2), Byte(kBackground), 2));
    display.reset();
    EXPECT_NE(Renderer::Current(), renderer) << "the display clears the renderer it set";
    Step();  // no hooks left behind
}

}  // namespace
}  // namespace engine
