// The navigation mesh: the soup from colliders, paths around walls, roofs off the mesh, partial and
// invalid paths, the asynchronous build, the run's cache and bad soups.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/prelude.h"
#include "support/headless_world.h"

using namespace engine;

namespace {

// Colliders on this layer give walkable triangles; those on other layers go into the soup as plain
// obstacles.
constexpr int kGround = 8;
// A layer of its own that is not walkable, so a flat roof top stays off the mesh although its
// slope would allow walking.
constexpr int kRoofs = 9;

// A 20 x 20 m floor split by a wall along z = 0 with a 4 m gap at each end (x beyond +-6), a roof
// floating 3 m up over the south-west quarter, a closed shed in the north-east and an island platform
// out east that no path reaches.
class NavSoupWorld : public HeadlessWorld {
protected:
    // This sets up colliders and builds no mesh, so that each test can add to the city or choose
    // its settings first. The floor's top is at y = 0, the roof's at 3.5 and the island's at 2.
    void SetUp() override {
        HeadlessWorld::SetUp();
        city = GameObject::Create("City");
        Box("Floor", {0, -0.5f, 0}, {20, 1, 20}, kGround);
        Box("Wall", {0, 1, 0}, {12, 2, 0.5f}, 0);
        Box("Roof", {-5, 3.25f, -5}, {4, 0.5f, 4}, kRoofs);
        Box("Shed", {5, 2.5f, 6}, {4, 5, 4}, 0);
        Box("Island", {40, 1.5f, 0}, {6, 1, 6}, kGround);
    }

    // Parented to the city, because the soup is collected from that root downward. The object is
    // returned so that a test can still tilt it.
    GameObject* Box(const char* name, Vector3 position, Vector3 size, int layer) {
        GameObject* g = GameObject::Create(name, city);
        g->set_layer(layer);
        g->transform().SetPosition(position);
        g->AddComponent<BoxCollider>()->SetSize(size);
        return g;
    }

    NavMeshSurface* Surface(const char* name = "Navigation") {
        auto* surface = GameObject::Create(name)->AddComponent<NavMeshSurface>();
        // Tests build by explicit calls. The one that wants the build on start turns the flag back
        // on before its first step.
        surface->buildOnStart = false;
        surface->sourceRoot = &city->transform();
        surface->walkableLayer = kGround;
        return surface;
    }

    // A snapshot taken at the time of the call: boxes added or turned afterwards are not in it.
    NavMeshSoup Soup() const { return NavMeshSurface::CollectSoup(city->transform(), kGround); }

    static float Length(const NavMeshPath& path, Vector3 from) {
        // The sum starts at the given point, so it is right whether or not the path repeats that
        // point as its first corner. The by-value parameter serves as the previous corner.
        float total = 0.0f;
        for (Vector3 c : path.corners()) {
            total += Vector3::Distance(from, c);
            from = c;
        }
        return total;
    }

    GameObject* city = nullptr;
};

TEST_F(NavSoupWorld, CollectSoupTakesStaticSolidCollidersOnly) {
    GameObject* extra = GameObject::Create("Extra");
    auto add = [&](const char* name) {
        GameObject* g = GameObject::Create(name, extra);
        return g;
    };
    // Left out: a trigger blocks nobody.
    add("trigger")->AddComponent<BoxCollider>()->SetIsTrigger(true);
    GameObject* crate = add("crate");
    crate->AddComponent<Rigidbody>();
    GameObject* part = GameObject::Create("part", crate);
    part->AddComponent<BoxCollider>();  // under a moving body
    GameObject* lift = add("lift");
    // A kinematic body is not pushed about by the simulation, so its collider counts as part of
    // the static world, unlike the one below the crate.
    lift->AddComponent<Rigidbody>()->SetIsKinematic(true);
    lift->AddComponent<BoxCollider>();
    add("ball")->AddComponent<SphereCollider>();
    add("ramp")->AddComponent<MeshCollider>()->SetMesh({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {0, 1, 2});
    GameObject* off = add("off");
    // A disabled collider must leave no triangles either.
    off->AddComponent<BoxCollider>()->SetEnabled(false);

    const NavMeshSoup soup = NavMeshSurface::CollectSoup(extra->transform(), 0);
    // 12 triangles for the box, 12 for the ball, which is taken in as coarsely as a box, and 1 for
    // the ramp: 25 triangles with three indices each. The walkable list has one flag per triangle.
    EXPECT_EQ(soup.triangles.size(), (12 + 12 + 1) * 3u) << "the kinematic box, the ball and the ramp";
    EXPECT_EQ(soup.walkable.size(), 25u);
    const NavMeshSoup city = Soup();
    int walkable = 0;
    // The flags are 0 or 1, so their sum counts the walkable triangles: two boxes on the ground
    // layer with 12 each.
    for (unsigned char w : city.walkable) walkable += w;
    EXPECT_EQ(walkable, 24) << "the floor and the island, not the wall or the roof";
}

TEST_F(NavSoupWorld, PathGoesAroundTheWall) {
    NavMeshSurface* surface = Surface();
    ASSERT_TRUE(surface->BuildBlocking(Soup()));
    EXPECT_GT(surface->polygonCount(), 0);
    NavMeshPath path;
    // At x = -3 the west end of the wall is 3 m away and the east end 9 m, so the shorter way is
    // clear.
    const Vector3 from{-3, 0, -5}, to{-3, 0, 5};
    ASSERT_TRUE(NavMesh::CalculatePath(from, to, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // The two ends and at least one turn; a path of two corners would go straight through the
    // wall.
    ASSERT_GE(path.corners().size(), 3u);
    const Vector3 end = path.corners().back();
    EXPECT_NEAR(end.x, to.x, 0.3f);
    EXPECT_NEAR(end.z, to.z, 0.3f);
    bool roundTheEnd = false;
    // The 0.1 m of slack allows for a corner that the mesh's coarseness puts slightly inside the
    // wall's end at -6.
    for (Vector3 c : path.corners()) roundTheEnd = roundTheEnd || c.x < -6.0f + 0.1f;
    EXPECT_TRUE(roundTheEnd) << "round the nearer, west end";
    // The straight line is 10 m, and the way by the wall end is about 2 * sqrt(9 + 25) = 11.7 m.
    EXPECT_GT(Length(path, from), 10.5f) << "longer than the straight line through the wall";
}

struct PathCase {
    const char* name;
    Vector3 from, to;
    NavMeshPathStatus status;
};
void PrintTo(const PathCase& c, std::ostream* os) {
    *os << c.name;
}

class NavPathStatus : public NavSoupWorld, public ::testing::WithParamInterface<PathCase> {};

TEST_P(NavPathStatus, ReportsHowFarThePathGets) {
    const PathCase& c = GetParam();
    ASSERT_TRUE(Surface()->BuildBlocking(Soup()));
    NavMeshPath path;
    // The query has to clear the path it is given. Otherwise the invalid cases below would still
    // show this corner and a caller could walk to it.
    path.AddCorner({1, 2, 3});  // a stale corner from an earlier query
    const bool made = NavMesh::CalculatePath(c.from, c.to, path);
    EXPECT_EQ(path.status, c.status);
    // A partial path counts as made, so a caller who must arrive has to look at the status as well
    // as the result.
    EXPECT_EQ(made, c.status != NavMeshPathStatus::PathInvalid);
    if (c.status == NavMeshPathStatus::PathInvalid) {
        EXPECT_TRUE(path.corners().empty());
    } else {
        ASSERT_FALSE(path.corners().empty());
        // The floor ends at x = 10 and the island begins at 37, so the partial path must stop at
        // the floor's edge.
        EXPECT_LT(path.corners().back().x, 10.5f) << "never leaves the floor";
    }
}

// The island can be reached by no path but lies on the mesh, which makes it partial. The points in
// the air, off the map and on the roof are not near any mesh, and such an end makes the path
// invalid.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavPathStatus,
    ::testing::Values(PathCase{"AcrossTheFloor", {-8, 0, -8}, {8, 0, -8}, NavMeshPathStatus::PathComplete},
                      PathCase{"ToTheIsland", {5, 0, -5}, {40, 2, 0}, NavMeshPathStatus::PathPartial},
                      PathCase{"TargetInTheAir", {5, 0, -5}, {0, 30, 0}, NavMeshPathStatus::PathInvalid},
                      PathCase{"SourceOffTheMap", {100, 0, 100}, {5, 0, -5}, NavMeshPathStatus::PathInvalid},
                      PathCase{"OntoTheRoof", {5, 0, -5}, {-5, 3.5f, -5}, NavMeshPathStatus::PathInvalid}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

TEST_F(NavSoupWorld, RoofTopIsOffTheMesh) {
    ASSERT_TRUE(Surface()->BuildBlocking(Soup()));
    NavMeshHit hit;
    // From y = 3.6 a radius of 1 m reaches the roof top at 3.5 but not the floor, so a hit here
    // could come from nothing but the roof.
    EXPECT_FALSE(NavMesh::SamplePosition({-5, 3.6f, -5}, hit, 1.0f)) << "nothing walkable near the roof top";
    // A failed search must also say so in the result, for callers who read the struct and not the
    // return value.
    EXPECT_FALSE(hit.hit);
    ASSERT_TRUE(NavMesh::SamplePosition({-5, 3.6f, -5}, hit, 5.0f));
    EXPECT_NEAR(hit.position.y, 0.0f, 0.3f) << "the floor under the roof";
    // Straight down to the floor it is 3.6 m. The margins leave room for the height steps of the
    // mesh.
    EXPECT_NEAR(hit.distance, 3.6f, 0.3f);
    ASSERT_TRUE(NavMesh::SamplePosition({40, 2.5f, 0}, hit, 1.0f));
    EXPECT_NEAR(hit.position.y, 2.0f, 0.3f) << "the island, on the walkable layer, is walkable";
}

TEST_F(NavSoupWorld, ClosedBoxHasNoFloorInside) {
    ASSERT_TRUE(Surface()->BuildBlocking(Soup()));
    NavMeshHit hit;
    // The shed covers x from 3 to 7 and z from 4 to 8, so its middle is 2 m from the nearest wall
    // and a 1 m search cannot find the floor outside.
    EXPECT_FALSE(NavMesh::SamplePosition({5, 0.1f, 6}, hit, 1.0f)) << "the floor inside the shed is solid";
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::CalculatePath({5, 0.1f, 6}, {-8, 0, 8}, path));
    // This point is 0.8 m in front of the shed's wall at z = 4, which shows that the failed search
    // above is due to the shed and not to a hole all round it.
    EXPECT_TRUE(NavMesh::SamplePosition({5, 0.1f, 3.2f}, hit, 1.0f)) << "beside it the floor is walkable";
}

struct SlopeCase {
    const char* name;
    float pitch;
    bool walkable;
};
void PrintTo(const SlopeCase& c, std::ostream* os) {
    *os << c.name;
}

// Each case turns the same slab by another pitch, to show that walkability follows the slope in
// the world and not which face of the box was the top.
class NavSlopedBox : public NavSoupWorld, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(NavSlopedBox, IsWalkableUpToTheAgentsSlope) {
    // A slab tipped about x, far out over nothing.
    GameObject* slab = Box("Slab", {0, 10, -40}, {8, 1, 8}, kGround);
    slab->transform().SetEulerAngles({GetParam().pitch, 0, 0});
    ASSERT_TRUE(Surface()->BuildBlocking(Soup()));
    // The probe must lie on the face that points up. At 180 degrees that is the local underside at
    // -0.5. At 90 the probe is on an upright face, 4 m below the slab's upper edge and out of
    // reach of a 1 m search.
    const Vector3 top = slab->transform().TransformPoint({0, GetParam().pitch > 90 ? -0.5f : 0.5f, 0});
    NavMeshHit hit;
    EXPECT_EQ(NavMesh::SamplePosition(top, hit, 1.0f), GetParam().walkable);
}

INSTANTIATE_TEST_SUITE_P(Cases, NavSlopedBox,
                         ::testing::Values(SlopeCase{"Flat", 0, true}, SlopeCase{"Gentle", 30, true},
                                           SlopeCase{"Steep", 60, false}, SlopeCase{"UpsideDown", 180, true},
                                           SlopeCase{"OnItsSide", 90, false}),
                         [](const ::testing::TestParamInfo<SlopeCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(NavSoupWorld, TilesAreAddedOnlyByTheSurfacesUpdate) {
    // The cache outlives a surface, so an identical city built by an earlier test could otherwise
    // answer in place of the workers.
    NavMeshSurface::ClearBuildCache();
    NavMeshSurface* surface = Surface();
    surface->BuildAsync(Soup());
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({-8, 0, -8}, hit, 1.0f)) << "no tile in before the join";
    // This waits for the worker threads to finish but does not put their tiles into the mesh; that
    // is left to the surface's update on the main thread.
    surface->WaitForWorkers();
    EXPECT_FALSE(NavMesh::SamplePosition({-8, 0, -8}, hit, 1.0f))
        << "finished tiles wait for the main thread";
    EXPECT_FALSE(NavMesh::IsReady());
    // Capturing starts after the workers are done, so the message counted below comes from the
    // step that joins the tiles.
    LogCapture log;
    Step();
    EXPECT_TRUE(surface->isBuilt());
    EXPECT_TRUE(NavMesh::IsReady());
    EXPECT_TRUE(NavMesh::SamplePosition({-8, 0, -8}, hit, 1.0f));
    // The text stops before the build time, which differs from run to run. A count of 1 also rules
    // out a message for each tile.
    EXPECT_EQ(log.Count("nav mesh built: " + std::to_string(surface->tileCount()) + " tiles, " +
                        std::to_string(surface->polygonCount()) + " polygons in "),
              1);
}

TEST_F(NavSoupWorld, StartBuildsFromTheSourceRoot) {
    NavMeshSurface* surface = Surface();
    // The flag is read when the surface starts, during the first step, so setting it after the
    // component was added is early enough.
    surface->buildOnStart = true;
    // How many frames the build takes depends on the worker threads, so the loop waits for the
    // result. The upper limit makes a build that hangs fail instead of running forever.
    for (int i = 0; i < 100000 && !surface->isBuilt(); ++i) Step();
    EXPECT_TRUE(surface->isBuilt());
    NavMeshPath path;
    EXPECT_TRUE(NavMesh::CalculatePath({-8, 0, -8}, {8, 0, 8}, path));
}

TEST_F(NavSoupWorld, SecondIdenticalBuildComesFromTheCache) {
    NavMeshSurface::ClearBuildCache();
    NavMeshSurface* first = Surface("First");
    ASSERT_TRUE(first->BuildBlocking(Soup()));
    // This holds because the cache was emptied first, and it gives the zero below its meaning.
    EXPECT_GT(first->tilesBuilt(), 0);
    NavMeshSurface* second = Surface("Second");
    ASSERT_TRUE(second->BuildBlocking(Soup()));
    // The second surface collects its own soup from the same city, so the match is made on content
    // and not on the surface or the soup object.
    EXPECT_EQ(second->tilesBuilt(), 0) << "nothing built again";
    EXPECT_EQ(second->tileCount(), first->tileCount());
    EXPECT_EQ(second->polygonCount(), first->polygonCount());
    NavMeshPath path;
    // A mesh taken from the cache has to answer queries like a freshly built one.
    EXPECT_TRUE(NavMesh::CalculatePath({-8, 0, -5}, {-8, 0, 5}, path));

    NavMeshSurface* wider = Surface("Wider");
    // A wider agent shrinks the walkable area, so reusing the earlier mesh would lead it too close
    // to walls.
    wider->settings.agentRadius = 0.8f;
    ASSERT_TRUE(wider->BuildBlocking(Soup()));
    EXPECT_GT(wider->tilesBuilt(), 0) << "other settings, another mesh";
}

TEST(NavSoupHash, ChangesWithWhatShapesTheMesh) {
    NavMeshSoup soup;
    soup.vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    soup.triangles = {0, 1, 2};
    soup.walkable = {1};
    const NavMeshBuildSettings settings;
    // Every variant below changes one thing from this base, so a hash that fails to react, or
    // reacts when it should not, points to a single field.
    const std::uint64_t base = soup.Hash(settings);
    NavMeshBuildSettings moreWorkers = settings;
    // Counting the workers in would make machines or settings with other thread counts miss a
    // cached mesh that is the same.
    moreWorkers.workers = 7;
    EXPECT_EQ(soup.Hash(moreWorkers), base) << "the worker count makes the same mesh";
    NavMeshSoup moved = soup;
    moved.vertices[2].x = 1.5f;
    NavMeshSoup blocking = soup;
    // The shape stays the same and just the flag changes; ignoring it would let a walkable and a
    // blocked floor share one cache entry.
    blocking.walkable[0] = 0;
    NavMeshBuildSettings taller = settings;
    taller.agentHeight = 2.5f;
    EXPECT_NE(moved.Hash(settings), base);
    EXPECT_NE(blocking.Hash(settings), base);
    EXPECT_NE(soup.Hash(taller), base);
}

struct BadSoupCase {
    const char* name;
    // A plain function pointer is enough, since the lambdas in the table capture nothing.
    void (*spoil)(NavMeshSoup&);
    const char* message;
};
void PrintTo(const BadSoupCase& c, std::ostream* os) {
    *os << c.name;
}

class NavBadSoup : public NavSoupWorld, public ::testing::WithParamInterface<BadSoupCase> {};

TEST_P(NavBadSoup, IsLoggedAndGivesNoMesh) {
    // Starts from the good city soup and damages one thing, so the refusal can be put down to that
    // damage.
    NavMeshSoup soup = Soup();
    GetParam().spoil(soup);
    NavMeshSurface* surface = Surface();
    LogCapture log;
    EXPECT_FALSE(surface->BuildBlocking(std::move(soup)));
    EXPECT_TRUE(log.Contains(GetParam().message));
    EXPECT_FALSE(surface->isBuilt());
    EXPECT_EQ(surface->tileCount(), 0);
    // Steps afterwards make sure that no tile or late build turns up from the refused soup.
    Step(3);
    NavMeshHit hit;
    // Other tests find the floor at this very point, so a miss here means that there is no mesh at
    // all.
    EXPECT_FALSE(NavMesh::SamplePosition({-8, 0, -8}, hit, 2.0f));
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::CalculatePath({-8, 0, -8}, {8, 0, -8}, path));
}

// The messages are fragments, and some name the faulty element: index 7 belongs to triangle 7 / 3
// = 2, counted from zero. The wide case is a valid soup with finite points that is refused for its
// size, before it could ask for a huge number of tiles.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavBadSoup,
    ::testing::Values(
        BadSoupCase{"Empty", [](NavMeshSoup& s) { s = NavMeshSoup{}; }, "the source soup is empty"},
        BadSoupCase{"NanVertex",
                    [](NavMeshSoup& s) { s.vertices[5].y = std::numeric_limits<float>::quiet_NaN(); },
                    "soup vertex 5 is not a finite point"},
        BadSoupCase{"IndexOutOfRange", [](NavMeshSoup& s) { s.triangles[7] = 100000; },
                    "soup triangle 2 has a vertex index out of range"},
        BadSoupCase{"FarTooWide", [](NavMeshSoup& s) { s.vertices[0].x = 1e7f; }, "tiles, more than 4096"},
        BadSoupCase{"FlagsMissing", [](NavMeshSoup& s) { s.walkable.pop_back(); },
                    "triangle list and walkable flags do not match"}),
    [](const ::testing::TestParamInfo<BadSoupCase>& info) { return std::string(info.param.name); });

}  // namespace
