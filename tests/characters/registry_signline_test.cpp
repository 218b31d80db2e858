// The player's sight line, which the alarms filter by (nothing beyond the asked distance is seen), and the
// damageable enemies aim at (the driver seat while driving, the ragdoll's status while knocked down)
// and where the player is.
#include <gtest/gtest.h>

#include "characters/damage/hit_entity.h"
#include "characters/player_interactions_manager.h"
#include "characters/player_manager.h"
#include "characters/ragdolls/ragdoll_status.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "support/headless_world.h"

namespace vc {
namespace {

// The player stands at the origin and the target 30 units straight ahead along z, so a wall
// anywhere between them on that axis cuts the line.
class Signline : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        player = GameObject::Create("Player")->AddComponent<HitEntity>();
        players = GameObject::Create("PlayerManager")->AddComponent<PlayerManager>();
        players->SetPlayer(player);
        // Every layer bit is set, so a wall blocks the line whatever its layer.
        players->PlayerSignlineMask = ~0;
        target = GameObject::Create("Target")->AddComponent<HitEntity>();
        target->transform().SetPosition(Vector3(0, 0, 30));
    }
    // The wall is 1 thick and centred on z: at 12 it fills 11.5 to 12.5. The step lets physics
    // take in the new box before a line is tested.
    void Wall(float z) {
        GameObject* wall = GameObject::Create("Wall");
        wall->transform().SetPosition(Vector3(0, 0, z));
        wall->AddComponent<BoxCollider>()->SetSize(Vector3(10, 10, 1));
        Step(1);
    }

    HitEntity* player = nullptr;
    HitEntity* target = nullptr;
    PlayerManager* players = nullptr;
};

// A target beyond the asked reach is out of sight; within it, the whole line to the target counts.
struct ReachCase {
    const char* name;
    float targetZ;
    float wallZ;  // 0: no wall
    float reach;
    bool inSight;
};

TEST_F(Signline, ATargetIsInSightOnlyWithinReachAndWithAClearLine) {
    // Two cases guard against testing only a ray cut to the reach. With target 30, wall 12 and
    // reach 10, such a ray meets nothing, yet the target must stay unseen because it is too far.
    // With target 8 and the same wall, the line ends before the wall, so the target is seen.
    const ReachCase cases[] = {
        {"clear line within reach", 30.0f, 0.0f, 50.0f, true},
        {"clear line beyond reach", 30.0f, 0.0f, 10.0f, false},
        {"wall past the reach, target beyond it", 30.0f, 12.0f, 10.0f, false},
        {"wall within reach", 30.0f, 12.0f, 20.0f, false},
        {"wall behind a near target", 8.0f, 12.0f, 10.0f, true},
    };
    GameObject* wall = GameObject::Create("Wall");
    wall->AddComponent<BoxCollider>()->SetSize(Vector3(10, 10, 1));
    for (const ReachCase& c : cases) {
        SCOPED_TRACE(c.name);
        target->transform().SetPosition(Vector3(0, 0, c.targetZ));
        // In the cases without a wall its z is 0, which would put the box right on the player, so
        // it is switched off.
        wall->SetActive(c.wallZ != 0.0f);
        wall->transform().SetPosition(Vector3(0, 0, c.wallZ));
        Step(1);
        EXPECT_EQ(players->OnPlayerSignline(*target, c.reach), c.inSight);
    }
}

// Covers the calls without a reach, by entity and by transform. The wall's near face at 11.5 hides
// a target at 30 but not one at 8.
TEST_F(Signline, TheDefaultReachAndTheStraightLineSeeTheWall) {
    Wall(12.0f);
    EXPECT_FALSE(players->OnPlayerSignline(*target));
    EXPECT_FALSE(players->OnPlayerSignline(target->transform()));
    target->transform().SetPosition(Vector3(0, 0, 8));
    EXPECT_TRUE(players->OnPlayerSignline(*target));
    EXPECT_TRUE(players->OnPlayerSignline(target->transform()));
}

TEST_F(Signline, ShotPointsLiftTheRayOverALowWall) {
    Wall(12.0f);
    GameObject* top = GameObject::Find("Wall");
    top->transform().SetPosition(Vector3(0, -4.0f, 12.0f));  // its top at 1
    Step(1);
    EXPECT_FALSE(players->OnPlayerSignline(*target, 50.0f));
    // With both ends raised the line runs level at 1.8, clear of the wall's top at 1. At height 0
    // it ran into the wall.
    player->NpcShootVectorOffset = Vector3(0, 1.8f, 0);
    target->NpcShootVectorOffset = Vector3(0, 1.8f, 0);
    EXPECT_TRUE(players->OnPlayerSignline(*target, 50.0f));
}

TEST_F(Signline, EnemiesAimAtWhatStandsForThePlayer) {
    EXPECT_EQ(players->PlayerAsTarget(), player);

    // The body parts come first in the tree; the status carries the player's health.
    static GameObject* ragdoll = nullptr;
    ragdoll = GameObject::Create("Ragdoll");
    // A hit entity on a body part must not be taken for the player, so until a status exists the
    // answer stays the player.
    GameObject::Create("Hips", ragdoll)->AddComponent<HitEntity>();
    PlayerManager::CurrentRagdollOf = [](HitEntity*) { return ragdoll; };
    EXPECT_EQ(players->PlayerAsTarget(), player) << "a ragdoll without its status";
    RagdollStatus* status = GameObject::Create("Status", ragdoll)->AddComponent<RagdollStatus>();
    EXPECT_EQ(players->PlayerAsTarget(), status);

    auto* interactions = GameObject::Create("Interactions")->AddComponent<PlayerInteractionsManager>();
    HitEntity* seat = GameObject::Create("Seat")->AddComponent<HitEntity>();
    interactions->DriverSeat = seat;
    interactions->inVehicle = true;
    EXPECT_EQ(players->PlayerAsTarget(), seat);
    // The hook is static and its lambda returns this test's ragdoll, so it must not outlive the
    // test.
    PlayerManager::CurrentRagdollOf = nullptr;
}

// The position follows the same order as the target: the driver seat while in a vehicle, then the
// ragdoll, then the player.
TEST_F(Signline, WhereThePlayerIs) {
    auto* interactions = GameObject::Create("Interactions")->AddComponent<PlayerInteractionsManager>();
    player->transform().SetPosition(Vector3(1, 2, 3));
    EXPECT_EQ(interactions->GetPlayerPosition(), Vector3(1, 2, 3));

    static GameObject* ragdoll = nullptr;
    ragdoll = GameObject::Create("Ragdoll");
    GameObject* metarig = GameObject::Create("metarig", ragdoll);
    // Only the hips are moved while the ragdoll's root stays at the origin, so the expected point
    // proves that the hips bone is read and not the root.
    GameObject::Create("mixamorig:Hips", metarig)->transform().SetPosition(Vector3(4, 0.3f, 6));
    PlayerManager::CurrentRagdollOf = [](HitEntity*) { return ragdoll; };
    EXPECT_EQ(interactions->GetPlayerPosition(), Vector3(4, 0.3f, 6));

    HitEntity* seat = GameObject::Create("Seat")->AddComponent<HitEntity>();
    seat->transform().SetPosition(Vector3(-7, 1, 0));
    interactions->DriverSeat = seat;
    // The ragdoll hook is still set here, so the result shows that the seat goes first.
    interactions->inVehicle = true;
    EXPECT_EQ(interactions->GetPlayerPosition(), Vector3(-7, 1, 0));
    PlayerManager::CurrentRagdollOf = nullptr;
}

}  // namespace
}  // namespace vc
