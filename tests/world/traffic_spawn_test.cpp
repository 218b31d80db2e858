// Pedestrian spawning: where the manager puts a pedestrian (a free sidewalk lane start within 45 m of
// the camera), how its counts follow the pool, and which controller it starts with.
#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "characters/player_interactions_manager.h"
#include "characters/player_manager.h"
#include "content/faction_tables.h"
#include "engine/physics/box_collider.h"
#include "npc_world.h"
#include "world/factions/factions_manager.h"
#include "world/npc/pedestrian_humanoid_controller.h"
#include "world/roads/road_map.h"
#include "world/npc/simple_humanoid_controller.h"
#include "world/npc/smart_humanoid_controller.h"
#include "world/traffic/traffic_manager.h"

namespace vc {
namespace {

class PedestrianSpawn : public NpcWorld {
protected:
    void SetUp() override {
        NpcWorld::SetUp();
        manager = GameObject::Create("TrafficManager")->AddComponent<TrafficManager>();
        // These are set before the first frame, because the manager reads its maps by the end of
        // that frame. The tests then supply their own sidewalks.
        manager->AllowTraffic = manager->AllowCivilians = false;
        // Only bit 12 is set, a mask of 4096. It matches the layer that Block gives its boxes, so
        // those are what can occupy a lane start here.
        manager->CollisionDetectionLayes = 1 << kBlockLayer;
        civilian = Template(Faction::Civilian, "Civilian");
        gang = Template(Faction::Gang, "Gangster");
        // The manager finishes loading over several frames. A fatal failure in SetUp keeps Google
        // Test from running the test body, so no test works with a manager that is not ready.
        Step(6);
        ASSERT_TRUE(manager->awaked);
    }
    GameObject* Template(Faction faction, const char* name) {
        // Each template carries all three controllers the tests look for: Pedestrian for walkers,
        // Smart for attackers and Simple as the quiet type of an attacker.
        GameObject* t = NpcTemplate(faction, ActionType::Neutral, name);
        AddController<SimpleHumanoidController>(t, NPCControllerType::Simple);
        AddController<PedestrianHumanoidController>(t, NPCControllerType::Pedestrian);
        AddController<SmartHumanoidController>(t, NPCControllerType::Smart);
        return t;
    }
    // A sidewalk of points linked both ways along +z from `from`, with the mix of one template.
    std::vector<RoadPoint*> Sidewalk(Vector3 from, int count, int lanes, GameObject* pedestrian) {
        std::vector<RoadPoint*> made;
        for (int i = 0; i < count; ++i) {
            made.push_back(roads.Add(from + Vector3{0, 0, 10.0f * i}, lanes));
            if (i > 0) RoadMap::LinkBoth(made[i - 1], made[i]);
        }
        manager->AddPoints(made, manager->sectorToSidewalkPoints, manager->listPointsSidewalk);
        PrefabDistribution mix;
        // The mix has a single entry, so the pedestrian that spawns is known in advance.
        mix.Chances.push_back({Ref<GameObject>(pedestrian), 100.0f});
        // Mixes are stored per sector, not per point. Points in one sector write the same key, and
        // a later call for that sector replaces its earlier mix.
        for (RoadPoint* p : made)
            manager->sectorToPedestrianDestribution[sectors->GetSector(p->Point)] =
                std::make_shared<const PrefabDistribution>(mix);
        return made;
    }
    int SpawnOne() {
        // The result is the number spawned, so 1 or 0. The callback tells SpawnTraffic whether the
        // point it offered really received a pedestrian.
        return manager->SpawnTraffic(1, manager->sectorToSidewalkPoints,
                                     [this](RoadPoint* p) { return manager->SpawnPedestrtianAtPoint(p); });
    }
    static bool IsLaneStart(const TrafficManager& m, const PedestrianHumanoidController& c, Vector3 at) {
        Vector3 start, end;
        // The start is worked out again from the route and lane the controller reports, so a
        // pedestrian standing on one lane while assigned to another fails the check.
        m.CalcTargetSidewalkPoint(c.currentFromPoint.get(), c.currentToPoint.get(), c.currentLine, start,
                                  end);
        return Vector3::Distance(start, at) < 1e-3f;
    }
    void Block(Vector3 at) {
        GameObject* box = GameObject::Create("Blocker");
        box->set_layer(kBlockLayer);
        box->transform().SetPosition(at);
        // Sidewalk lanes are 0.3 m wide, so neighbouring lane starts lie 0.3 m apart. The box
        // reaches 0.1 m to each side and does not touch the next start.
        box->AddComponent<BoxCollider>()->SetSize({0.2f, 2.0f, 0.2f});
    }

    static constexpr int kBlockLayer = 12;
    TrafficManager* manager = nullptr;
    GameObject* civilian = nullptr;
    GameObject* gang = nullptr;
    RoadMap roads;
};

TEST_F(PedestrianSpawn, WalksOffALaneStartOfANearPointOnItsLane) {
    // Points from 30 m to 120 m ahead of the camera: only the first two lie within 45 m.
    const std::vector<RoadPoint*> walk = Sidewalk({3, 0, 30}, 10, 3, civilian);
    // Lanes count from 1 to 3, so slot 0 exists only to keep the index equal to the lane and must
    // stay at zero.
    std::vector<int> lanes(4, 0);
    for (int i = 0; i < 40; ++i) {
        ASSERT_EQ(SpawnOne(), 1) << "attempt " << i;
        BaseNPC* npc = manager->spawnedNpcs.back().get();
        ASSERT_NE(npc, nullptr);
        EXPECT_EQ(npc->CurrentControllerType(), NPCControllerType::Pedestrian);
        EXPECT_EQ(npc->QuietControllerType, NPCControllerType::Pedestrian);
        EXPECT_EQ(npc->transform().parent(), &manager->transform());
        auto* path = dynamic_cast<PedestrianHumanoidController*>(npc->CurrentController());
        ASSERT_NE(path, nullptr);
        const RoadPoint* from = path->currentFromPoint.get();
        // With the camera at the origin, the points at z 30, 40 and 50 are about 30.1, 40.1 and
        // 50.1 m away, which leaves the first two within 45 m.
        EXPECT_TRUE(from == walk[0] || from == walk[1]) << "from z " << from->Point.z;
        ASSERT_GE(path->currentLine, 1);
        ASSERT_LE(path->currentLine, 3);
        ++lanes[static_cast<size_t>(path->currentLine)];
        EXPECT_TRUE(IsLaneStart(*manager, *path, npc->transform().position())) << "attempt " << i;
        // Going back to the pool takes the pedestrian off the manager's list and count, so the
        // next round starts from the same state.
        pool->ReturnToPool(npc->gameObject());
    }
    EXPECT_EQ(lanes[0], 0);
    // If the lanes are picked evenly, the chance that 40 spawns miss one of the three is below one
    // in a million.
    for (int lane = 1; lane <= 3; ++lane) EXPECT_GT(lanes[static_cast<size_t>(lane)], 0) << "lane " << lane;
}

TEST_F(PedestrianSpawn, NothingSpawnsWhereNoPointIsNearOrFreeOrMixed) {
    const std::vector<RoadPoint*> far = Sidewalk({0, 0, 50}, 3, 1, civilian);
    EXPECT_EQ(SpawnOne(), 0) << "50 m and more from the camera";
    // This point is near enough but was never given to the manager, so it is tried directly.
    // Without links there is no second point to form a lane with.
    RoadPoint* alone = roads.Add({0, 0, 5}, 1);
    EXPECT_FALSE(manager->SpawnPedestrtianAtPoint(alone)) << "a point without links";
    // A near point in a sector without a mix.
    RoadPoint* a = roads.Add({-101, 0, 0});
    RoadPoint* b = roads.Add({-101, 0, 10});
    RoadMap::LinkBoth(a, b);
    // The mix above was stored only for the sectors of the far sidewalk. This point has a link and
    // a free lane, so the lack of a mix is what stops it.
    EXPECT_FALSE(manager->SpawnPedestrtianAtPoint(a));
    EXPECT_TRUE(manager->spawnedNpcs.empty());
}

TEST_F(PedestrianSpawn, AnOccupiedLaneStartGivesWayToTheOtherLane) {
    const std::vector<RoadPoint*> walk = Sidewalk({0, 0, 0}, 2, 2, civilian);
    Vector3 lane1, lane2, end;
    manager->CalcTargetSidewalkPoint(walk[0], walk[1], 1, lane1, end);
    manager->CalcTargetSidewalkPoint(walk[0], walk[1], 2, lane2, end);
    Block(lane1);
    Step(2);
    // One success could be luck. If the blocked lane were ignored and lanes picked evenly, six
    // spawns in a row on lane 2 would have a chance of 1 in 64.
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(manager->SpawnPedestrtianAtPoint(walk[0]));
        BaseNPC* npc = manager->spawnedNpcs.back().get();
        EXPECT_LT(Vector3::Distance(npc->transform().position(), lane2), 1e-3f);
        pool->ReturnToPool(npc->gameObject());
    }
    Block(lane2);
    Step(2);
    EXPECT_FALSE(manager->SpawnPedestrtianAtPoint(walk[0]));
}

TEST_F(PedestrianSpawn, CountsFollowThePoolAndANegativeCountResets) {
    Sidewalk({0, 0, 0}, 4, 1, civilian);
    manager->MaxCountPedestrians = 2;
    // Six ticks in three seconds means one every half second. More ticks than the limit of 2 show
    // that the manager stops there.
    StepSeconds(3.0f);  // six ticks, two spawns
    EXPECT_EQ(manager->currentPedestrianCount, 2);
    ASSERT_EQ(manager->PedestriansInUse(), 2);
    pool->ReturnToPool(manager->spawnedNpcs.front()->gameObject());
    EXPECT_EQ(manager->currentPedestrianCount, 1);
    EXPECT_EQ(manager->spawnedNpcs.size(), 1u);
    // An NPC counted from outside leaves the list when it goes back; its slot is freed apart.
    BaseNPC* driver = Spawn(civilian, {0, 0, 200});
    // The reset at the end happens during a tick. With a limit of 0 that tick cannot also spawn
    // someone, so the count stays at the 0 it was reset to.
    manager->MaxCountPedestrians = 0;
    manager->TakePedestrianSlot(driver);
    EXPECT_EQ(manager->currentPedestrianCount, 2);
    EXPECT_EQ(manager->PedestriansInUse(), 2);
    // This lowers the number in use from 2 to 1 but leaves currentPedestrianCount at 2. The four
    // slots freed next therefore take it to -2.
    pool->ReturnToPool(driver->gameObject());
    EXPECT_EQ(manager->PedestriansInUse(), 1);
    for (int i = 0; i < 4; ++i) manager->FreePedestrianSlot();
    EXPECT_EQ(manager->currentPedestrianCount, -2);
    // Slightly more than half a second lets one tick pass, and that tick does the reset.
    StepSeconds(0.6f);
    EXPECT_EQ(manager->currentPedestrianCount, 0);
}

TEST_F(PedestrianSpawn, AHostileFactionSpawnsAttackingThePlayer) {
    FactionsManager* factions = AddFactionsManager(GameObject::Create("Factions"));
    GameObject* hero = GameObject::Create("Player");
    auto* heroEntity = hero->AddComponent<HitEntity>();
    heroEntity->Faction = Faction::Player;
    hero->AddComponent<PlayerManager>()->SetPlayer(heroEntity);
    hero->AddComponent<PlayerInteractionsManager>();
    Step();
    factions->ChangePlayerRelations(Faction::Gang, Relations::Hostile);
    const std::vector<RoadPoint*> walk = Sidewalk({0, 0, 0}, 2, 1, gang);
    ASSERT_TRUE(manager->SpawnPedestrtianAtPoint(walk[0]));
    BaseNPC* npc = manager->spawnedNpcs.back().get();
    EXPECT_EQ(npc->CurrentControllerType(), NPCControllerType::Smart);
    EXPECT_EQ(npc->QuietControllerType, NPCControllerType::Simple);
    auto* smart = dynamic_cast<SmartHumanoidController*>(npc->CurrentController());
    ASSERT_NE(smart, nullptr);
    // The controller type is set at the moment of spawning, while the target is checked one frame
    // later.
    Step();
    EXPECT_EQ(smart->EnemyTarget(), heroEntity);
    // The civilians around stay walkers.
    manager->sectorToPedestrianDestribution.clear();
    Sidewalk({5, 0, 0}, 2, 1, civilian);
    // The last point added is the far end of the civilian sidewalk, whose only link leads back, so
    // a dead end can serve as a start too.
    ASSERT_TRUE(manager->SpawnPedestrtianAtPoint(manager->listPointsSidewalk.back()));
    EXPECT_EQ(manager->spawnedNpcs.back()->CurrentControllerType(), NPCControllerType::Pedestrian);
}

}  // namespace
}  // namespace vc
