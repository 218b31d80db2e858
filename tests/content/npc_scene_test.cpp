// The people of the game scene: pedestrians appear on sidewalk lanes near the camera, walk on and go
// back to the pool when their sector goes away; the player's shot at a civilian turns it and its
// neighbours to the fight-or-flee controller and costs the police standing, its death once more.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "camera/camera_manager.h"
#include "characters/damage/hit_entity.h"
#include "characters/player/player.h"
#include "content/city/city_layout.h"
#include "content/scene_registry.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "support/headless_world.h"
#include "world/npc/base_npc.h"
#include "world/status/base_status_npc.h"
#include "world/factions/factions_manager.h"
#include "world/npc/pedestrian_humanoid_controller.h"
#include "world/roads/road_point.h"
#include "world/traffic/traffic_manager.h"

namespace vc {
namespace {

float FlatDistance(Vector3 a, Vector3 b) {
    return Vector3::Distance({a.x, 0.0f, a.z}, {b.x, 0.0f, b.z});
}

float FlatDistanceToSegment(Vector3 p, Vector3 a, Vector3 b) {
    const Vector3 ab{b.x - a.x, 0.0f, b.z - a.z};
    const Vector3 ap{p.x - a.x, 0.0f, p.z - a.z};
    const float len2 = ab.SqrMagnitude();
    const float t = len2 > 1e-8f ? std::clamp(Vector3::Dot(ap, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return (ap - ab * t).Magnitude();
}

class NpcScene : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        RegisterScenes();
        SceneManager::LoadScene("Game");
        Step(2);
        traffic = Object::FindObjectOfType<TrafficManager>();
        ASSERT_NE(traffic, nullptr);
    }

    std::vector<BaseNPC*> InUse() const {
        std::vector<BaseNPC*> npcs;
        for (const Ref<BaseNPC>& npc : traffic->spawnedNpcs) {
            if (BaseNPC* n = npc.get(); n != nullptr && n->gameObject()->activeInHierarchy())
                npcs.push_back(n);
        }
        return npcs;
    }

    // Distance from the pedestrian to the sidewalk lane it walks.
    float OffLane(const BaseNPC& npc) const {
        const auto* walker = dynamic_cast<const PedestrianHumanoidController*>(npc.CurrentController());
        if (walker == nullptr || walker->currentFromPoint.get() == nullptr ||
            walker->currentToPoint.get() == nullptr)
            return Mathf::Infinity;
        Vector3 start, end;
        traffic->CalcTargetSidewalkPoint(walker->currentFromPoint.get(), walker->currentToPoint.get(),
                                         walker->currentLine, start, end);
        return FlatDistanceToSegment(npc.transform().position(), start, end);
    }

    TrafficManager* traffic = nullptr;
};

TEST_F(NpcScene, PedestriansAppearOnSidewalkLanesNearTheCameraWalkOnAndArePooledWithTheirSector) {
    struct Seen {
        Vector3 first;
        float offLane = 0.0f;
        float fromCamera = 0.0f;
    };
    std::map<BaseNPC*, Seen> seen;
    int most = 0;
    for (int frame = 0; frame < 20 * 60; ++frame) {
        Step();
        const Vector3 camera = Camera::main()->transform().position();
        const std::vector<BaseNPC*> npcs = InUse();
        most = std::max(most, static_cast<int>(npcs.size()));
        for (BaseNPC* npc : npcs) {
            if (seen.contains(npc) || npc->CurrentControllerType() != NPCControllerType::Pedestrian) continue;
            seen[npc] = {npc->transform().position(), OffLane(*npc),
                         FlatDistance(npc->transform().position(), camera)};
        }
    }
    // The default quality tier.
    EXPECT_GE(most, 3);
    ASSERT_FALSE(seen.empty());
    for (const auto& [npc, s] : seen) {
        SCOPED_TRACE(npc->gameObject()->name());
        EXPECT_LE(s.fromCamera, TrafficManager::SpawnRadius + 1.0f);
        EXPECT_LT(s.offLane, 0.5f);
    }
    // Walking on.
    int walked = 0, walking = 0;
    for (BaseNPC* npc : InUse()) {
        const auto found = seen.find(npc);
        if (found == seen.end() || npc->CurrentControllerType() != NPCControllerType::Pedestrian) continue;
        ++walking;
        walked += FlatDistance(npc->transform().position(), found->second.first) > 1.0f ? 1 : 0;
        // Heading for the lane's end from a corner they cut, still on the sidewalk.
        EXPECT_LT(OffLane(*npc), CityLayout::kSidewalkWidth) << npc->gameObject()->name();
    }
    ASSERT_GT(walking, 0);
    EXPECT_GE(walked * 2, walking) << walked << " of " << walking << " moved a metre";

    // The view 400 m away: the people left behind go back to the pool.
    const std::vector<BaseNPC*> before = InUse();
    CameraManager::Instance()->SetEnabled(false);
    const Vector3 far = Camera::main()->transform().position() + Vector3{400.0f, 0.0f, 300.0f};
    Camera::main()->transform().SetPosition(far);
    StepSeconds(4.0f);
    for (BaseNPC* npc : before) {
        SCOPED_TRACE(npc->gameObject()->name());
        const bool pooled = !npc->gameObject()->activeInHierarchy();
        EXPECT_TRUE(pooled || FlatDistance(npc->transform().position(), far) < 100.0f);
    }
}

TEST_F(NpcScene, AShotCivilianFightsOrFleesAlarmsItsNeighboursAndCostsTheStandingTwiceWhenItDies) {
    StepSeconds(8.0f);
    Player* player = Player::active();
    ASSERT_NE(player, nullptr);
    BaseNPC* victim = nullptr;
    BaseNPC* neighbour = nullptr;
    for (BaseNPC* npc : InUse()) {
        BaseStatusNPC* status = npc->StatusNpc.get();
        if (status == nullptr || status->Faction != Faction::Civilian) continue;
        (victim == nullptr ? victim : neighbour) = npc;
        if (neighbour != nullptr) break;
    }
    ASSERT_NE(victim, nullptr);
    ASSERT_NE(neighbour, nullptr) << "two civilians about";
    // The neighbour within shouting range, out of the line of fire.
    const Vector3 at = victim->transform().position();
    neighbour->transform().SetPosition(at + victim->transform().right() * 6.0f);
    // The shooter stands behind the shot, so the neighbour is within the player's sight.
    player->transform().SetPosition(at - victim->transform().forward() * 6.0f);
    Step(2);
    FactionsManager* factions = FactionsManager::Instance();
    ASSERT_FLOAT_EQ(factions->GetPlayerRelationsValue(Faction::Police), 0.0f);

    // The shot lands on the body's collider, as a bullet's ray does.
    const Vector3 chest = victim->transform().position() + Vector3::up() * 1.1f;
    const Vector3 from = chest - victim->transform().forward() * 4.0f;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray(from, (chest - from).Normalized()), hit, 10.0f));
    HitEntity* struck = hit.collider->gameObject()->GetComponent<HitEntity>();
    ASSERT_NE(struck, nullptr) << "the collider hit: " << hit.collider->gameObject()->name();
    BaseStatusNPC* status = victim->StatusNpc.get();
    const float health = status->Health.Current;
    struck->OnHit(DamageType::Bullet, player, 10.0f, hit.point, chest - from, 0.0f);
    Step();
    EXPECT_FLOAT_EQ(status->Health.Current, health - 10.0f);
    EXPECT_EQ(victim->CurrentControllerType(), NPCControllerType::Smart);
    EXPECT_EQ(neighbour->CurrentControllerType(), NPCControllerType::Smart);
    EXPECT_FLOAT_EQ(factions->GetPlayerRelationsValue(Faction::Police), -1.0f);

    // A second hit on the same victim is no new crime; its death is.
    struck->OnHit(DamageType::Bullet, player, 1.0f, hit.point, chest - from, 0.0f);
    EXPECT_FLOAT_EQ(factions->GetPlayerRelationsValue(Faction::Police), -1.0f);
    status->OnHit(DamageType::Bullet, player, 1000.0f, hit.point, chest - from, 0.0f);
    Step();
    EXPECT_TRUE(status->IsDead());
    EXPECT_FLOAT_EQ(factions->GetPlayerRelationsValue(Faction::Police), -2.0f);
}

}  // namespace
}  // namespace vc
