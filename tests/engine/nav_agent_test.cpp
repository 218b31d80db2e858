// Agents and obstacles on a small floor: the corridor follows its object, carving closes a gap and
// opening it again gives the way back.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_obstacle.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/physics/box_collider.h"
#include "engine/prelude.h"
#include "support/expect_near.h"
#include "support/headless_world.h"

using namespace engine;

namespace {

// The layer whose colliders count as walkable when the soup is collected. The wall is on layer 0,
// so it goes in as an obstacle.
constexpr int kGround = 8;

// A 20 x 20 m floor split by a wall along z = 0 with a 4 m gap at each end (x beyond +-6).
class NavAgentWorld : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        GameObject* city = GameObject::Create("City");
        // The floor is 1 m thick and centred at -0.5, which puts its top at y = 0, the height the
        // agents are placed at.
        Box(city, {0, -0.5f, 0}, {20, 1, 20}, kGround);
        Box(city, {0, 1, 0}, {12, 2, 0.5f}, 0);
        surface = GameObject::Create("Navigation")->AddComponent<NavMeshSurface>();
        // Without this the surface could start a build of its own in a later frame, on top of the
        // blocking one made here.
        surface->buildOnStart = false;
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // mesh.
        ASSERT_TRUE(surface->BuildBlocking(NavMeshSurface::CollectSoup(city->transform(), kGround)));
    }

    static void Box(GameObject* parent, Vector3 position, Vector3 size, int layer) {
        GameObject* g = GameObject::Create("Box", parent);
        g->set_layer(layer);
        g->transform().SetPosition(position);
        g->AddComponent<BoxCollider>()->SetSize(size);
    }

    // Which gap the path from the south-east to the north-east takes: +1 east, -1 west, 0 none.
    static int GapTaken() {
        NavMeshPath path;
        if (!NavMesh::CalculatePath({5, 0, -5}, {5, 0, 5}, path) ||
            path.status != NavMeshPathStatus::PathComplete)
            return 0;
        // Both ends of the path have x = 5, so just a corner at a wall end can pass 5.9. That
        // limit is a little inside the wall's 6 m to allow for the mesh's coarseness. A complete
        // path straight across falls through to 0.
        for (Vector3 c : path.corners()) {
            if (c.x > 5.9f) return 1;
            if (c.x < -5.9f) return -1;
        }
        return 0;
    }

    NavMeshSurface* surface = nullptr;
};

TEST_F(NavAgentWorld, CorridorFollowsTheMovedObject) {
    GameObject* walker = GameObject::Create("Walker");
    walker->transform().SetPosition({5, 0, -5});
    auto* agent = walker->AddComponent<NavMeshAgent>();
    EXPECT_FALSE(agent->hasPath());
    // Infinity, not 0, so that code waiting for a small remaining distance does not take an agent
    // without a path for one that has arrived.
    EXPECT_EQ(agent->remainingDistance(), std::numeric_limits<float>::infinity());
    ExpectNear(agent->steeringTarget(), {5, 0, -5}, 1e-4f, "without a path it steers to itself");
    EXPECT_TRUE(agent->isOnNavMesh());

    ASSERT_TRUE(agent->SetDestination({5, 0, 5}));
    EXPECT_TRUE(agent->hasPath());
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
    const Vector3 corner = agent->steeringTarget();
    EXPECT_GT(corner.x, 5.9f) << "first to the east end of the wall";
    EXPECT_NEAR(corner.z, 0.0f, 1.0f);
    const float before = agent->remainingDistance();
    // The straight line is 10 m. Round the wall end at x = 6 it is at least 2 * sqrt(1 + 25),
    // about 10.2.
    EXPECT_GT(before, 10.0f);

    // The body walks itself past the wall's end; the agent only follows.
    walker->transform().SetPosition({7.5f, 0, 1});
    // The agent picks up the new position during the frame, so the corridor is read after the step
    // and not right after the move.
    Step();
    ExpectNear(walker->transform().position(), {7.5f, 0, 1}, 1e-4f, "the agent never moves its object");
    const Vector3 next = agent->steeringTarget();
    EXPECT_NEAR(next.x, 5, 0.3f) << "past the corner it steers to the destination";
    EXPECT_NEAR(next.z, 5, 0.3f);
    // From here the way is clear, so the remaining distance is the straight one, sqrt(6.25 + 16),
    // about 4.7 m.
    EXPECT_NEAR(agent->remainingDistance(), Vector3::Distance({7.5f, 0, 1}, {5, 0, 5}), 0.3f);
    EXPECT_LT(agent->remainingDistance(), before);

    agent->ResetPath();
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->remainingDistance(), std::numeric_limits<float>::infinity());
}

TEST_F(NavAgentWorld, DestinationOffTheMeshMakesNoPath) {
    GameObject* walker = GameObject::Create("Walker");
    walker->transform().SetPosition({5, 0, -5});
    auto* agent = walker->AddComponent<NavMeshAgent>();
    // The point is 40 m above the floor, too far for the search to fasten it to the mesh.
    EXPECT_FALSE(agent->SetDestination({0, 40, 0}));
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathInvalid);
    EXPECT_FALSE(agent->Warp({0, 40, 0}));
    ExpectNear(walker->transform().position(), {5, 0, -5}, 1e-4f, "a failed warp leaves it");
    // Warp does move the object, unlike the frame update, and it needs a point on the mesh but no
    // path leading there.
    EXPECT_TRUE(agent->Warp({-8, 0, 8}));
    ExpectNear(walker->transform().position(), {-8, 0, 8});
}

TEST_F(NavAgentWorld, PathOverAReplacedMeshIsDropped) {
    GameObject* walker = GameObject::Create("Walker");
    walker->transform().SetPosition({5, 0, -5});
    auto* agent = walker->AddComponent<NavMeshAgent>();
    ASSERT_TRUE(agent->SetDestination({5, 0, 5}));
    // The same floor without the wall: the corridor's polygons are gone with the old mesh.
    GameObject* open = GameObject::Create("Open");
    // The old city still stands in the scene. It drops out of the mesh because the new soup is
    // collected from this root alone.
    Box(open, {0, -0.5f, 0}, {20, 1, 20}, kGround);
    ASSERT_TRUE(surface->BuildBlocking(NavMeshSurface::CollectSoup(open->transform(), kGround)));
    // The path is dropped during the agent's next frame, and a new destination has to be set by
    // the caller.
    Step();
    EXPECT_FALSE(agent->hasPath());
    ASSERT_TRUE(agent->SetDestination({5, 0, 5}));
    ExpectNear(agent->steeringTarget(), {5, 0, 5}, 0.3f, "straight across now");
}

TEST_F(NavAgentWorld, CarvingObstacleClosesTheGapUntilRemoved) {
    ASSERT_EQ(GapTaken(), 1);
    // Long along its own z: turned a quarter it lies across the east gap.
    GameObject* block = GameObject::Create("Block");
    block->transform().SetPosition({8, 0, 0});
    block->transform().SetEulerAngles({0, 90, 0});
    auto* obstacle = block->AddComponent<NavMeshObstacle>();
    // Turned by 90 degrees the 6 m side runs along x from 5 to 11 and covers the gap from 6 to 10.
    // With the centre at y = 1 the box stands on the floor.
    obstacle->size = {0.5f, 2, 6};
    obstacle->center = {0, 1, 0};
    obstacle->carving = true;
    // Carve at once instead of waiting for the obstacle to have stood still.
    obstacle->carveOnlyStationary = false;

    GameObject* walker = GameObject::Create("Walker");
    walker->transform().SetPosition({5, 0, -5});
    auto* agent = walker->AddComponent<NavMeshAgent>();
    ASSERT_TRUE(agent->SetDestination({5, 0, 5}));
    // No frame has run since the obstacle was added, so the mesh is still whole and the first
    // corridor leads east.
    EXPECT_GT(agent->steeringTarget().x, 5.9f);

    Step(3);
    EXPECT_TRUE(obstacle->isCarved());
    EXPECT_EQ(GapTaken(), -1) << "round the west end";
    // The destination was set once, before the carving; the agent found the new way by itself
    // during the steps.
    EXPECT_LT(agent->steeringTarget().x, -5.9f) << "the corridor plans again";

    // Disabling the component is enough to fill the hole again; the object itself stays in place.
    obstacle->SetEnabled(false);
    Step(3);
    EXPECT_FALSE(obstacle->isCarved());
    EXPECT_EQ(GapTaken(), 1);
}

TEST_F(NavAgentWorld, ObstacleAlongTheGapLeavesItOpen) {
    // Not turned, the same box stands along the gap and leaves room either side.
    GameObject* block = GameObject::Create("Block");
    block->transform().SetPosition({8, 0, 0});
    auto* obstacle = block->AddComponent<NavMeshObstacle>();
    // Unturned, the box covers x from 7.75 to 8.25 and leaves 1.75 m on each side of it, before
    // the agent's radius is taken off.
    obstacle->size = {0.5f, 2, 6};
    obstacle->center = {0, 1, 0};
    obstacle->carving = true;
    obstacle->carveOnlyStationary = false;
    Step(3);
    // This shows that a hole was really cut, so the open gap comes from the way the box lies and
    // not from carving that has yet to happen.
    EXPECT_TRUE(obstacle->isCarved());
    EXPECT_EQ(GapTaken(), 1);
}

struct CarveMoveCase {
    const char* name;
    bool stationaryOnly;
    Vector3 step;      // moved each frame
    float turn;        // degrees each frame
    bool carvedAfter;  // after ten frames of it
};
// GoogleTest finds this overload through the argument's namespace and prints the case name instead
// of the raw bytes of the struct.
void PrintTo(const CarveMoveCase& c, std::ostream* os) {
    *os << c.name;
}

class NavObstacleMove : public NavAgentWorld, public ::testing::WithParamInterface<CarveMoveCase> {};

TEST_P(NavObstacleMove, RecarvesOrWaitsForStillness) {
    const CarveMoveCase& c = GetParam();
    GameObject* block = GameObject::Create("Block");
    block->transform().SetPosition({8, 0, -6});
    auto* obstacle = block->AddComponent<NavMeshObstacle>();
    obstacle->shape = NavMeshObstacleShape::Capsule;
    obstacle->radius = 1.0f;
    obstacle->carving = true;
    obstacle->carveOnlyStationary = c.stationaryOnly;
    // The obstacle first has to be carved in every case, including those that wait for stillness;
    // 60 frames without motion are enough for that.
    Step(60);
    ASSERT_TRUE(obstacle->isCarved()) << "still long enough";
    for (int i = 0; i < 10; ++i) {
        // Moves and turns add up over the ten frames: 0.2 m a frame makes 2 m, while the creeping
        // case gets just 0.05 m and 3 degrees in all.
        block->transform().SetPosition(block->transform().position() + c.step);
        block->transform().Rotate({0, c.turn, 0});
        Step();
    }
    // Read straight after the last moving frame, so the obstacle has had no time to settle and
    // carve again.
    EXPECT_EQ(obstacle->isCarved(), c.carvedAfter);
}

// The turning case has no movement at all, so rotation must count as motion by itself. The case
// names become part of the test names, where GoogleTest accepts letters and digits but no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavObstacleMove,
    ::testing::Values(CarveMoveCase{"MovingKeepsCarving", false, {0.2f, 0, 0}, 0, true},
                      CarveMoveCase{"StationaryOnlyUncarvesWhileMoving", true, {0.2f, 0, 0}, 0, false},
                      CarveMoveCase{"StationaryOnlyUncarvesWhileTurning", true, {}, 8, false},
                      CarveMoveCase{"CreepBelowTheThresholdsKeepsIt", true, {0.005f, 0, 0}, 0.3f, true}),
    [](const ::testing::TestParamInfo<CarveMoveCase>& info) { return std::string(info.param.name); });

}  // namespace
