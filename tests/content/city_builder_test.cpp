// The city in a scene: one root, every building, ramp and site as a named object where the layout
// puts it.
#include <gtest/gtest.h>

#include "camera/camera_trigger.h"
#include "content/city/city_builder.h"
#include "engine/physics/physics.h"
#include "support/headless_world.h"
#include "world/traffic/traffic_light.h"

namespace vc {
namespace {

class CityBuilderTest : public HeadlessWorld {};

TEST_F(CityBuilderTest, PlacesEveryBuildingRampAndSiteUnderOneRoot) {
    const CityLayout layout = CityGenerator::Generate();
    GameObject* root = CityBuilder::Build(layout, {});
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(GameObject::Find("City"), root);
    EXPECT_EQ(GameObject::Find("City/Buildings")->transform().childCount(), static_cast<int>(layout.buildings.size()));
    EXPECT_EQ(GameObject::Find("City/Ramps")->transform().childCount(), static_cast<int>(layout.ramps.size()));
    for (const CitySite& site : layout.sites) {
        GameObject* g = GameObject::Find("City/Sites/" + site.name);
        ASSERT_NE(g, nullptr) << site.name;
        EXPECT_EQ(g->transform().position(), site.position) << site.name;
    }
    const auto lights = GameObject::Find("City/TrafficLights")->GetComponentsInChildren<TrafficLight>();
    EXPECT_EQ(lights.size(), layout.trafficLights.size());
    const CityBox& ramp = layout.ramps.front();
    GameObject* placed = GameObject::Find("City/Ramps/" + ramp.name);
    ASSERT_NE(placed, nullptr);
    // Rotated as the layout says (yaw then pitch), so its forward climbs the ramp.
    const Vector3 forward = placed->transform().rotation() * Vector3::forward();
    EXPECT_GT(forward.y, 0.1f);
    Step(3);
}

TEST_F(CityBuilderTest, CollidersCarryRoadsRampsRoofsAndWater) {
    const CityLayout layout = CityGenerator::Generate();
    CityBuilder::Build(layout, {});
    Step(2);
    const Vector3 down = Vector3::down();
    RaycastHit hit;
    auto surfaceAt = [&](float x, float z, QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore) {
        return Physics::Raycast({x, 60, z}, down, hit, 200, Physics::AllLayers, triggers) ? hit.point.y : -1000.0f;
    };
    // A street at a quest point, the top of a jump ramp, a roof.
    EXPECT_NEAR(surfaceAt(-305, 77.9f), CityLayout::kRoadY, 0.01f);
    EXPECT_NEAR(surfaceAt(480.6f, 24.9f), 8.04f, 0.15f);
    EXPECT_NEAR(surfaceAt(-25, -143.77f), 2.6f, 0.15f);
    const CityBox& building = layout.buildings.front();
    EXPECT_NEAR(surfaceAt(building.center.x, building.center.z), building.center.y + building.size.y * 0.5f, 0.01f);
    // The bay: its surface is a trigger above the seabed.
    const float bx = (layout.water.minX + layout.water.maxX) * 0.5f, bz = (layout.water.minZ + layout.water.maxZ) * 0.5f;
    EXPECT_NEAR(surfaceAt(bx, bz, QueryTriggerInteraction::Collide), CityLayout::kWaterY, 0.01f);
    ASSERT_NE(hit.collider, nullptr);
    EXPECT_NE(hit.collider->gameObject()->GetComponent<CameraTrigger>(), nullptr)
        << "the volume is the camera's";
    EXPECT_LT(surfaceAt(bx, bz), CityLayout::kWaterY - 5.0f);
}

}  // namespace
}  // namespace vc
