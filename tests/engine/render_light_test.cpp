// Lights without a GPU: which light is the sun, which point lights a frame carries to the lit
// shader (the nearest few that shine at all, nearest first), and a muzzle's flash and streaks
// surviving a copy from their template.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/light.h"
#include "engine/render/null_renderer.h"
#include "engine/render/particle_system.h"
#include "support/headless_world.h"

namespace engine {
namespace {

// A light as a case sets it up, in the order it is made.
struct LightSpec {
    const char* name;
    LightType type;
    // Two separate switches: enabled turns off the Light alone, active the whole object that
    // carries it. A case that gives just a name and a type gets a light with both on.
    bool enabled = true;
    bool active = true;
};

struct SunCase {
    const char* name;
    std::vector<LightSpec> lights;
    // The name of the light taken for the sun; empty for none.
    std::string sun;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in a
// failure, instead of the raw bytes of the struct.
void PrintTo(const SunCase& c, std::ostream* os) {
    *os << c.name;
}

class LightSun : public HeadlessWorld, public ::testing::WithParamInterface<SunCase> {};

TEST_P(LightSun, OnlyAnEnabledDirectionalLightIsTheSun) {
    for (const LightSpec& spec : GetParam().lights) {
        GameObject* go = GameObject::Create(spec.name);
        Light* light = go->AddComponent<Light>();
        light->type = spec.type;
        light->SetEnabled(spec.enabled);
        // Done last, so the case covers a light whose object goes away after set-up, not one added
        // to an inactive object.
        go->SetActive(spec.active);
    }
    const Light* sun = Light::sun();
    if (GetParam().sun.empty()) {
        // The message is evaluated only when the check fails, and then sun is not null, so a
        // passing case does not dereference it.
        EXPECT_EQ(sun, nullptr) << sun->gameObject()->name();
    } else {
        ASSERT_NE(sun, nullptr);
        EXPECT_EQ(sun->gameObject()->name(), GetParam().sun);
    }
}

constexpr LightType kSun = LightType::Directional;
constexpr LightType kPoint = LightType::Point;

// The last case puts an enabled light on an inactive object ahead of a live one: a search that
// looked only at the component's own switch, or stopped at the first directional light, would
// answer "Old". The lambda turns each name into part of a test name, so names must be unique and
// hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, LightSun,
    ::testing::Values(SunCase{"None", {}, ""}, SunCase{"OneSun", {{"Sun", kSun}}, "Sun"},
                      SunCase{"PointOnly", {{"Flash", kPoint}}, ""},
                      SunCase{"PointBeforeSun", {{"Flash", kPoint}, {"Lamp", kPoint}, {"Sun", kSun}}, "Sun"},
                      SunCase{"DisabledSunBesideAPoint", {{"Sun", kSun, false}, {"Flash", kPoint}}, ""},
                      SunCase{"InactiveSunThenALiveOne", {{"Old", kSun, true, false}, {"Sun", kSun}}, "Sun"}),
    [](const ::testing::TestParamInfo<SunCase>& info) { return std::string(info.param.name); });

// The eye at the origin looking down +Z.
class LightPoints : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        Renderer::SetCurrent(&screen);
        GameObject* eye = GameObject::Create("Eye");
        eye->set_tag(Camera::MainCameraTag);
        eye->AddComponent<Camera>();
    }
    void TearDown() override {
        // The screen is a member of the fixture and dies with it, so it must stop being the
        // current renderer first.
        Renderer::SetCurrent(nullptr);
        HeadlessWorld::TearDown();
    }

    Light* Point(Vector3 at, float intensity = 1.0f, float range = 10.0f) {
        GameObject* go = GameObject::Create("Point");
        go->transform().SetPosition(at);
        Light* light = go->AddComponent<Light>();
        light->type = LightType::Point;
        light->intensity = intensity;
        light->range = range;
        return light;
    }
    // Returns a reference, not a copy: read what is needed from one frame before drawing the next.
    const DrawList& Draw() {
        screen.RenderFrame(Camera::main(), 0.0f);
        return screen.frameList();
    }

    NullRenderer screen{160, 90};
};

TEST_F(LightPoints, TheNearestFourThatShineAreCarriedNearestFirst) {
    // No type is set, so this also relies on a new Light being directional; the sunColor check
    // below would fail otherwise.
    GameObject::Create("Sun")->AddComponent<Light>();
    // Made far to near and shuffled, so neither the order of making nor of the list decides.
    for (const float z : {30.0f, 6.0f, 50.0f, 2.0f, 40.0f, 12.0f}) Point({0, 0, z});
    // These four sit nearer to the eye than any light that shines, so one let in by mistake would
    // take the first place and push z = 12 out of the list.
    Point({0, 0, 1}, 0.0f);                            // dark
    Point({0, 0, 1}, 1.0f, 0.0f);                      // reaches nothing
    Point({0, 0, 1})->SetEnabled(false);               // switched off
    Point({0, 0, 1})->gameObject()->SetActive(false);  // its object is away
    // Made last but second nearest, with its own range and colour, so index 1 shows that a light's
    // values move with its position when the list is sorted. Red at intensity 0.5 is carried as
    // 0.5, 0, 0.
    Light* dimmed = Point({0, 0, 4}, 0.5f, 7.0f);
    dimmed->color = Color::red();

    const DrawList& list = Draw();
    ASSERT_EQ(list.pointLightCount, 4);
    const float expected[] = {2, 4, 6, 12};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(list.pointLights[i].position.z, expected[i]) << "light " << i;
    EXPECT_EQ(list.pointLights[1].range, 7.0f);
    EXPECT_EQ(list.pointLights[1].color.r, 0.5f) << "colour times intensity";
    EXPECT_EQ(list.pointLights[1].color.g, 0.0f);
    EXPECT_EQ(list.sunColor, Color::white()) << "the sun is still the directional light";

    // Seven lights shone before; without the one at 4 the nearest four are 2, 6, 12 and 30, so
    // index 1 now holds 6.
    dimmed->SetEnabled(false);
    EXPECT_EQ(Draw().pointLights[1].position.z, 6.0f) << "the next nearest moves up";
}

TEST_F(LightPoints, AFrameWithoutPointLightsCarriesNone) {
    Light* flash = Point({0, 0, 3});
    ASSERT_EQ(Draw().pointLightCount, 1);
    flash->intensity = 0.0f;
    EXPECT_EQ(Draw().pointLightCount, 0) << "a flash that went dark leaves nothing behind";
    flash->intensity = 1.0f;
    ASSERT_EQ(Draw().pointLightCount, 1);
    // The flash is lit again and was just counted, so the zero here comes from the missing camera
    // alone.
    screen.RenderFrame(nullptr, 0.0f);
    EXPECT_EQ(screen.frameList().pointLightCount, 0) << "no scene, no lights";
}

TEST_F(LightPoints, AClonedMuzzleKeepsItsFlashAndStreaks) {
    GameObject* muzzle = GameObject::CreateTemplate("Muzzle");
    Light* flash = muzzle->AddComponent<Light>();
    flash->type = LightType::Point;
    flash->range = 6.0f;
    ParticleSystem* streaks = muzzle->AddComponent<ParticleSystem>();
    streaks->renderMode = ParticleRenderMode::Stretched;
    streaks->lengthScale = 0.05f;
    streaks->emitAlongForward = true;

    GameObject* copy = Instantiate(muzzle);
    const Light* light = copy->GetComponent<Light>();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->type, LightType::Point);
    EXPECT_EQ(light->range, 6.0f);
    // A copy that lost its type would fall back to directional and be picked as the sun, lighting
    // the whole scene from a muzzle.
    EXPECT_EQ(Light::sun(), nullptr) << "the copied flash is no sun";
    const ParticleSystem* particles = copy->GetComponent<ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    EXPECT_EQ(particles->renderMode, ParticleRenderMode::Stretched);
    EXPECT_EQ(particles->lengthScale, 0.05f);
    EXPECT_TRUE(particles->emitAlongForward);
}

}  // namespace
}  // namespace engine
