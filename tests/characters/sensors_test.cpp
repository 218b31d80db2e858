// Water and surface sensors: counting water volumes, the ground ray's heights and flags, the ray's
// reach (the player's short ray and the 3 m default) and the debug lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/sensors/surface_sensor.h"
#include "characters/sensors/water_sensor.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "framework/flow/game_manager.h"
#include "support/headless_world.h"

namespace vc {
namespace {

// Drives the water and surface sensors in a headless world, where Slab lays ground or water boxes
// at a chosen height and Sensor places the object under test. The counting and logging tests call
// the trigger handlers by hand through OpenSensor, while the swimmer test lets physics steps
// deliver them. The ray tests lay slabs, call CheckSurface once per position and read back the
// flags and heights. Water height has two sources to keep apart: entering a volume gives the
// volume's object height, a ray hit gives the surface that was struck.
constexpr int kWater = 4;

// The trigger calls, open to the tests.
struct OpenSensor : SurfaceSensor {
    using SurfaceSensor::OnTriggerEnter;
    using SurfaceSensor::OnTriggerExit;
};

// Slabs are 10 m across, so volumes whose x differs by 20 or more never overlap, and a ray cast
// down at one does not touch the other.
class Sensors : public HeadlessWorld {
protected:
    // A slab 10 m across whose top is at 'top'; water slabs are triggers on the "Water" layer.
    Collider* Slab(const std::string& name, float top, bool water, float x = 0.0f) {
        GameObject* g = GameObject::Create(name);
        // The box is 2 m high and centred on its object, so the object sits 1 m below the top: a
        // slab with top 2 has its object at y = 1 and reaches down to y = 0.
        g->transform().SetPosition({x, top - 1.0f, 0});
        auto* box = g->AddComponent<BoxCollider>();
        box->SetSize({10, 2, 10});
        if (water) {
            // Water needs both the layer and the trigger flag; the dry slab in the counting test
            // has neither and is not counted.
            g->set_layer(kWater);
            box->SetIsTrigger(true);
        }
        return box;
    }
    // Adds no collider or body, so tests using this sensor pass it volumes by calling the trigger
    // handlers themselves.
    OpenSensor* Sensor(Vector3 at) {
        GameObject* g = GameObject::Create("sensor");
        g->transform().SetPosition(at);
        return g->AddComponent<OpenSensor>();
    }
};

// The steps run in order on one sensor and each starts from the count the last one left, so
// reordering them changes the expected numbers.
TEST_F(Sensors, WaterVolumesAreCountedOnceAndNeverBelowZero) {
    OpenSensor* s = Sensor({0, 0, 0});
    Collider* a = Slab("A", 0, true);
    Collider* b = Slab("B", 2, true, 30);
    Collider* dry = Slab("dry", 0, false, 60);
    const struct {
        const char* event;
        Collider* volume;
        bool enter;
        int count;
        bool inWater;
    } steps[] = {
        {"enter dry ground", dry, true, 0, false},
        {"enter A", a, true, 1, true},
        {"enter A again", a, true, 1, true},
        {"enter B", b, true, 2, true},
        {"leave B", b, false, 1, true},
        {"leave A", a, false, 0, false},
        {"leave A again", a, false, 0, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.event);
        if (step.enter)
            s->OnTriggerEnter(step.volume);
        else
            s->OnTriggerExit(step.volume);
        // The qualified name runs WaterSensor's own check, so the steps test the counting without
        // depending on a ray.
        s->WaterSensor::CheckSurface();
        EXPECT_EQ(s->WaterTriggersCount(), step.count);
        EXPECT_EQ(s->InWater(), step.inWater);
    }
    // B's top is 2, so its object is at 1, while A's is at -1. The height stays at B's value after
    // both volumes are left; only Reset brings back the default.
    EXPECT_FLOAT_EQ(s->CurrWaterSurfaceHeight(), 1.0f) << "B's object height, the last entered";
    s->Reset();
    EXPECT_FLOAT_EQ(s->CurrWaterSurfaceHeight(), WaterSensor::defaultSurfaceHeight);
    EXPECT_FALSE(s->InWater());
}

TEST_F(Sensors, ABodyMovingIntoWaterIsInItAfterTheStep) {
    Slab("sea", 0, true);
    GameObject* g = GameObject::Create("swimmer");
    g->transform().SetPosition({0, 5, 0});
    // The moving object brings its own collider and a kinematic body, so it stays where the test
    // puts it instead of falling, and the physics step can report its overlap with the sea.
    g->AddComponent<SphereCollider>()->SetIsTrigger(true);
    g->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* s = g->AddComponent<WaterSensor>();
    StepSeconds(0.1f);
    EXPECT_FALSE(s->InWater());
    // The sea fills y from -2 to 0, so -0.5 puts the centre inside it. Setting the position alone
    // is not enough: the following step has to notice the overlap.
    g->transform().SetPosition({0, -0.5f, 0});
    StepSeconds(0.1f);
    EXPECT_TRUE(s->InWater());
    g->transform().SetPosition({0, 5, 0});
    StepSeconds(0.1f);
    EXPECT_FALSE(s->InWater());
}

struct Surface {
    float top;
    bool water;
};

// Heights are the values expected after one CheckSurface; -1000 stands where neither a ray nor a
// volume has supplied one.
struct RayCase {
    const char* name;
    std::vector<Surface> surfaces;
    float from;
    bool inWater;
    bool aboveGround, aboveWater;
    float groundHeight, waterHeight;
};

// GoogleTest finds this overload by the argument's namespace and prints the case name instead of
// raw bytes.
void PrintTo(const RayCase& c, std::ostream* os) {
    *os << c.name;
}

class SurfaceRay : public Sensors, public ::testing::WithParamInterface<RayCase> {};

TEST_P(SurfaceRay, FindsTheHighestGroundAndWaterBelow) {
    const RayCase& c = GetParam();
    for (std::size_t i = 0; i < c.surfaces.size(); ++i)
        Slab("surface" + std::to_string(i), c.surfaces[i].top, c.surfaces[i].water, 0.0f);
    // The volume the sensor stands in lies elsewhere: its height is -7.
    Collider* around = c.inWater ? Slab("around", -6.0f, true, 100.0f) : nullptr;
    OpenSensor* s = Sensor({0, c.from, 0});
    // Long enough for every case: from y = 8 the ray reaches -12, below the lowest slab top at -3.
    s->CheckingRayLenght = 20.0f;
    // Entering must come before the check, because being in water changes how the ray's water hits
    // are used: the height stays -7 although the ray crosses a surface at 0.
    if (around != nullptr) s->OnTriggerEnter(around);
    s->CheckSurface();
    EXPECT_EQ(s->AboveGround(), c.aboveGround);
    EXPECT_EQ(s->AboveWater(), c.aboveWater);
    EXPECT_EQ(s->InWater(), c.inWater);
    EXPECT_NEAR(s->CurrGroundSurfaceHeight(), c.groundHeight, 1e-3f);
    EXPECT_NEAR(s->CurrWaterSurfaceHeight(), c.waterHeight, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SurfaceRay,
    ::testing::Values(
        RayCase{"TwoGroundsTheHigherCounts",
                {{2, false}, {-3, false}, {5, false}},
                8,
                false,
                true,
                false,
                5,
                -1000},
        RayCase{"WaterOverGround", {{0, true}, {-3, false}}, 1, false, true, true, -3, 0},
        RayCase{
            "InWaterTheRaysWaterHitsCountForNothing", {{0, true}, {-3, false}}, 1, true, true, false, -3, -7},
        RayCase{"NothingBelow", {}, 1, false, false, false, -1000, -1000}),
    [](const ::testing::TestParamInfo<RayCase>& info) { return std::string(info.param.name); });

// One sensor is moved over ground, then over water, then over nothing. The last check clears both
// flags and the hit list but keeps the heights found at the first two stops, 2 and 1.
TEST_F(Sensors, HeightsStayWhenTheRayFindsNothing) {
    Slab("ground", 2, false);
    Slab("water", 1, true, 20);
    OpenSensor* s = Sensor({0, 3, 0});
    s->CheckSurface();
    s->transform().SetPosition({20, 3, 0});
    s->CheckSurface();
    // Stops the test here if the water was not found, since the later false flag and kept height
    // would then prove nothing.
    ASSERT_TRUE(s->AboveWater());
    s->transform().SetPosition({100, 3, 0});
    s->CheckSurface();
    EXPECT_FALSE(s->AboveGround());
    EXPECT_FALSE(s->AboveWater());
    EXPECT_FLOAT_EQ(s->CurrGroundSurfaceHeight(), 2.0f);
    EXPECT_FLOAT_EQ(s->CurrWaterSurfaceHeight(), 1.0f);
    EXPECT_TRUE(s->SurfaceRaycastHits().empty());
}

// Feet above flat ground at 0: the player's ray starts 0.1 m above them and reaches 0.35 m.
struct ReachCase {
    const char* name;
    float feet;
    float offset;
    // Zero means the sensor keeps its own offset and length, which is how the default ray is
    // tested.
    float length;
    bool grounded;
};

class RayReach : public Sensors, public ::testing::WithParamInterface<ReachCase> {};

// The ray hits when feet plus offset is less than the length: 0.24 + 0.1 = 0.34 is within 0.35,
// while 0.3 + 0.1 = 0.4 is not.
TEST_P(RayReach, GroundedOnlyWithinTheRay) {
    const ReachCase& c = GetParam();
    Slab("ground", 0, false);
    OpenSensor* s = Sensor({0, c.feet, 0});
    if (c.length > 0.0f) {
        s->TransformPositionOffset = {0, c.offset, 0};
        s->CheckingRayLenght = c.length;
    }
    s->CheckSurface();
    EXPECT_EQ(s->AboveGround(), c.grounded);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RayReach,
    ::testing::Values(ReachCase{"PlayerRayOnTheGround", 0.0f, 0.1f, 0.35f, true},
                      ReachCase{"PlayerRayAQuarterMetreUp", 0.24f, 0.1f, 0.35f, true},
                      ReachCase{"PlayerRayThirtyCentimetresUp", 0.3f, 0.1f, 0.35f, false},
                      ReachCase{"DefaultRayNearlyThreeMetresUp", 2.9f, 0.0f, 0.0f, true},
                      ReachCase{"DefaultRayOverThreeMetresUp", 3.1f, 0.0f, 0.0f, false}),
    [](const ::testing::TestParamInfo<ReachCase>& info) { return std::string(info.param.name); });

TEST_F(Sensors, DebugLinesNeedTheirSwitches) {
    OpenSensor* s = Sensor({0, 0, 0});
    Collider* sea = Slab("Sea", 0, true);
    s->DebugLog = true;
    LogCapture log;
    s->OnTriggerEnter(sea);
    s->OnTriggerExit(sea);
    // The text says "entered the trigger", followed by the count after entering and the volume's
    // name.
    EXPECT_TRUE(log.Contains("Вошел в триггер: 1 Sea"));
    // Has to be checked before the second round, because the capture keeps collecting and that
    // round does log the exit.
    EXPECT_FALSE(log.Contains("Вышел из триггера")) << "leaving is logged only with the game's debug switch";
    GameManager::ShowDebugs = true;
    s->OnTriggerEnter(sea);
    s->OnTriggerExit(sea);
    // The switch is static and would stay on for later tests, so it goes back before the last
    // check.
    GameManager::ShowDebugs = false;
    EXPECT_TRUE(log.Contains("Вышел из триггера: 0"));
}

}  // namespace
}  // namespace vc
