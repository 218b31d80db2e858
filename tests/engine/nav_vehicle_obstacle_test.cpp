// A vehicle's approach obstacle carves the mesh: parked across a gap it sends paths the other way,
// and taking it away opens the gap again.
#include <gtest/gtest.h>

#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_obstacle.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/prelude.h"
#include "support/headless_world.h"
#include "vehicles/drivable_vehicle.h"

using namespace engine;

namespace {

constexpr int kGround = 8;

class NavVehicleObstacle : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        GameObject* city = GameObject::Create("City");
        Box(city, {0, -0.5f, 0}, {20, 1, 20}, kGround);
        Box(city, {0, 1, 0}, {12, 2, 0.5f}, 0);
        auto* surface = GameObject::Create("Navigation")->AddComponent<NavMeshSurface>();
        surface->buildOnStart = false;
        ASSERT_TRUE(surface->BuildBlocking(NavMeshSurface::CollectSoup(city->transform(), kGround)));
    }

    static void Box(GameObject* parent, Vector3 position, Vector3 size, int layer) {
        GameObject* g = GameObject::Create("Box", parent);
        g->set_layer(layer);
        g->transform().SetPosition(position);
        g->AddComponent<BoxCollider>()->SetSize(size);
    }

    // +1: the path from the south-east to the north-east takes the east gap, -1 the west one.
    static int GapTaken() {
        NavMeshPath path;
        if (!NavMesh::CalculatePath({5, 0, -5}, {5, 0, 5}, path)) return 0;
        for (Vector3 c : path.corners()) {
            if (c.x > 5.9f) return 1;
            if (c.x < -5.9f) return -1;
        }
        return 0;
    }
};

TEST_F(NavVehicleObstacle, ParkedAcrossTheGapItCarvesUntilRemoved) {
    // A 4 m car turned across the east gap.
    GameObject* root = GameObject::Create("Car");
    root->transform().SetPosition({8, 0, 0});
    root->transform().SetEulerAngles({0, 90, 0});
    root->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* vehicle = root->AddComponent<vc::DrivableVehicle>();
    auto* box = root->AddComponent<BoxCollider>();
    box->SetSize({2, 1.2f, 4});
    box->SetCenter({0, 0.8f, 0});
    vehicle->boxSource = box;
    Step();
    ASSERT_EQ(GapTaken(), 1);

    ASSERT_TRUE(vehicle->AddObstacle());
    Step(3);
    EXPECT_EQ(GapTaken(), -1);

    vehicle->RemoveObstacle();
    Step(3);
    EXPECT_EQ(GapTaken(), 1);
    EXPECT_EQ(root->GetComponent<NavMeshObstacle>(), nullptr);
}

}  // namespace
