// The entity registry: the living and killed sets, kill experience and the player-kill event, the
// distance queries and their boundaries, the overall alarm's reload and who hears it, and the drop of
// destroyed entries at scene load.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/level_manager.h"
#include "characters/player_info_manager.h"
#include "characters/player_manager.h"
#include "characters/registry/entity_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "framework/pool/pool_manager.h"
#include "support/headless_world.h"
#include "world/npc/base_npc.h"
#include "world/status/base_status_npc.h"
#include "world/factions/factions_manager.h"
#include "world/npc/smart_humanoid_controller.h"
#include "world/npc/specific_npc_links.h"

namespace vc {
namespace {

// An NPC status that counts the alarms it hears.
class CountingNPC : public BaseStatusNPC {
public:
    // Hearings, not reactions: the override adds one for each call and then passes the alarm on,
    // so an alarm that gives the NPC no target still counts.
    int alarms = 0;
    void OnStatusAlarm(HitEntity* disturber) override {
        ++alarms;
        BaseStatusNPC::OnStatusAlarm(disturber);
    }
};

// Fixture for the registry tests. It stands a player of the Player faction at the origin, hands it
// to PlayerManager and adds FactionsManager. The player is itself an initialized entity, so a
// query near the origin has to move it away or expect it.
class Registry : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        GameObject* playerObject = GameObject::Create("Player");
        player = playerObject->AddComponent<HitEntity>();
        player->Faction = Faction::Player;
        player->Initialization(true);
        players = GameObject::Create("PlayerManager")->AddComponent<PlayerManager>();
        players->SetPlayer(player);
        GameObject::Create("FactionsManager")->AddComponent<FactionsManager>();
        Step(1);
    }

    // Builds an NPC whose temper is reached through two links, npc->BaseNPC and then
    // SpecificNpcLinks->SmartActionType. Position, faction and links are all set before
    // Initialization, so nothing that runs from there on meets a half-wired NPC.
    CountingNPC* MakeNPC(Vector3 at, Faction faction,
                         BaseNPC::ActionType temper = BaseNPC::ActionType::Neutral) {
        GameObject* object = GameObject::Create("NPC");
        object->transform().SetPosition(at);
        CountingNPC* npc = object->AddComponent<CountingNPC>();
        npc->Faction = faction;
        BaseNPC* root = object->AddComponent<BaseNPC>();
        auto* links = object->AddComponent<SpecificNPCLinks>();
        links->SmartActionType = temper;
        root->SpecificNpcLinks = links;
        npc->BaseNPC = root;
        npc->Initialization(true);
        return npc;
    }
    // A plain hit entity with no NPC status: it can be a disturber, a victim or a target, but it
    // has no BaseStatusNPC to hear an alarm or be listed among the closest NPCs.
    HitEntity* MakeEntity(Vector3 at, Faction faction) {
        GameObject* object = GameObject::Create("Entity");
        object->transform().SetPosition(at);
        HitEntity* entity = object->AddComponent<HitEntity>();
        entity->Faction = faction;
        entity->Initialization(true);
        return entity;
    }
    static EntityManager& Manager() { return EntityManager::Instance(); }

    HitEntity* player = nullptr;
    PlayerManager* players = nullptr;
};

// One disturber raises the alarm three times, and the listener's running count shows which calls
// got through.
TEST_F(Registry, OverallAlarmReloadsForTwoSeconds) {
    CountingNPC* police = MakeNPC(Vector3(5, 0, 0), Faction::Police);
    HitEntity* thug = MakeEntity(Vector3(0, 0, 0), Faction::Gang);
    std::vector<int> heard;
    // The values are points in game time, so each pass steps only what is left to reach them. The
    // call at 1.5 falls inside the two seconds and is dropped. The one at 2.1 is heard, which also
    // shows that a dropped call does not restart the wait: counted from 1.5, only 0.6 seconds
    // would have passed.
    for (float at : {0.0f, 1.5f, 2.1f}) {
        StepSeconds(at - Time::time());
        Manager().OverallAlarm(thug, nullptr, Vector3::zero(), 20.0f);
        heard.push_back(police->alarms);
    }
    EXPECT_EQ(heard, (std::vector<int>{1, 1, 2}));
}

// The reload belongs to the disturber's current life, so a trip through the pool has to end it.
TEST_F(Registry, DisturberBackFromThePoolAlarmsAtOnce) {
    GameObject::Create("PoolManager")->AddComponent<PoolManager>();
    GameObject* thugTemplate = GameObject::CreateTemplate("Thug");
    thugTemplate->AddComponent<HitEntity>()->Faction = Faction::Gang;
    CountingNPC* police = MakeNPC(Vector3(5, 0, 0), Faction::Police);
    Step(1);

    GameObject* thug = PoolManager::Instance()->GetFromPool(thugTemplate);
    Manager().OverallAlarm(thug->GetComponent<HitEntity>(), nullptr, Vector3::zero(), 20.0f);
    // No time passes between the two calls, so this one falls into the reload and the count stays
    // at 1.
    Manager().OverallAlarm(thug->GetComponent<HitEntity>(), nullptr, Vector3::zero(), 20.0f);
    EXPECT_EQ(police->alarms, 1);
    ASSERT_TRUE(PoolManager::Instance()->ReturnToPool(thug));
    GameObject* again = PoolManager::Instance()->GetFromPool(thugTemplate);
    // It has to be the very same object, since a different one would have no reload running and
    // would prove nothing. The clock has not moved either, so only the return to the pool can let
    // the next alarm through.
    ASSERT_EQ(again, thug);
    Manager().OverallAlarm(again->GetComponent<HitEntity>(), nullptr, Vector3::zero(), 20.0f);
    EXPECT_EQ(police->alarms, 2);
}

// A gang member attacks a civilian and one alarm with range 20 goes out. Police hear it, cowards
// hear it and so do the victim's friends, while a neutral Mafia bystander does not.
TEST_F(Registry, WhoHearsAnOverallAlarm) {
    HitEntity* victim = MakeEntity(Vector3(1, 0, 0), Faction::Civilian);
    HitEntity* thug = MakeEntity(Vector3(0, 0, 0), Faction::Gang);
    struct Case {
        const char* name;
        Faction faction;
        BaseNPC::ActionType temper;
        Vector3 at;
        // Expected number of calls, not a yes or no. The grounds for hearing add up: a civilian
        // coward is told once as a coward and once as the victim's friend, which makes 2. The
        // range is inclusive, so 20 is heard and 20.5 is not, and the Player faction is left out
        // even when its temper is Coward.
        int alarms;
    };
    const Case cases[] = {
        {"coward", Faction::Gang, BaseNPC::ActionType::Coward, Vector3(3, 0, 0), 1},
        {"police", Faction::Police, BaseNPC::ActionType::Agressive, Vector3(3, 0, 0), 1},
        {"victim's friend", Faction::Civilian, BaseNPC::ActionType::Neutral, Vector3(3, 0, 0), 1},
        {"cowardly friend, twice", Faction::Civilian, BaseNPC::ActionType::Coward, Vector3(3, 0, 0), 2},
        {"bystander", Faction::Mafia, BaseNPC::ActionType::Neutral, Vector3(3, 0, 0), 0},
        {"police at the range", Faction::Police, BaseNPC::ActionType::Neutral, Vector3(20, 0, 0), 1},
        {"police out of range", Faction::Police, BaseNPC::ActionType::Neutral, Vector3(20.5f, 0, 0), 0},
        {"player faction", Faction::Player, BaseNPC::ActionType::Coward, Vector3(3, 0, 0), 0},
    };
    std::vector<CountingNPC*> npcs;
    // The whole crowd stands before the single alarm below. An alarm for each case would run into
    // the same disturber's reload and be dropped after the first.
    for (const Case& c : cases) npcs.push_back(MakeNPC(c.at, c.faction, c.temper));
    Manager().OverallAlarm(thug, victim, Vector3::zero(), 20.0f);
    for (std::size_t i = 0; i < npcs.size(); ++i)
        EXPECT_EQ(npcs[i]->alarms, cases[i].alarms) << cases[i].name;
}

// Calls the NPC's alarm handler directly, so neither range nor reload plays a part and only the
// disturber's faction decides.
TEST_F(Registry, AlarmedNPCTakesAnUnfriendlyDisturberAsTarget) {
    GameObject::Create("PoolManager")->AddComponent<PoolManager>();
    GameObject* smartTemplate = GameObject::CreateTemplate("Smart");
    CountingNPC* police = MakeNPC(Vector3(3, 0, 0), Faction::Police);
    police->BaseNPC->Controllers = {
        {NPCControllerType::Smart, smartTemplate->AddComponent<SmartHumanoidController>()}};
    HitEntity* colleague = MakeEntity(Vector3(0, 0, 0), Faction::Police);
    // A disturber of the NPC's own faction is ignored, and no controller is switched on.
    police->OnStatusAlarm(colleague);
    EXPECT_EQ(police->BaseNPC->CurrentControllerType(), NPCControllerType::None);
    HitEntity* thug = MakeEntity(Vector3(0, 0, 0), Faction::Gang);
    police->OnStatusAlarm(thug);
    // The cast gives null if no controller is running or if it is of another type, so the
    // assertion below must stop the test before smart is used.
    const auto* smart = dynamic_cast<const SmartHumanoidController*>(police->BaseNPC->CurrentController());
    ASSERT_NE(smart, nullptr);
    EXPECT_EQ(police->BaseNPC->CurrentControllerType(), NPCControllerType::Smart);
    ASSERT_EQ(smart->targetInSightSensor.size(), 1u);
    EXPECT_EQ(smart->targetInSightSensor[0].get(), thug);
    // The thug is expected in both lists, as a target in sight and as a personal one.
    EXPECT_EQ(smart->personalTargets, (std::vector<Ref<HitEntity>>{thug}));
    // The NPC must also have its way back to the dummy controller armed, so that the alarm does
    // not leave it smart for good.
    EXPECT_TRUE(smart->IsBackToDummyArmed());
}

// All four candidates share one spot 2 units away, so distance cannot tell them apart. Only
// faction, active state and component type can.
TEST_F(Registry, ClosestNPCsSkipThePlayerFactionAndTheInactive) {
    CountingNPC* near = MakeNPC(Vector3(2, 0, 0), Faction::Civilian);
    MakeNPC(Vector3(2, 0, 0), Faction::Player);
    MakeNPC(Vector3(2, 0, 0), Faction::Gang)->gameObject()->SetActive(false);
    MakeEntity(Vector3(2, 0, 0), Faction::Civilian);  // not an NPC status
    EXPECT_EQ(Manager().FindAllClosestNPCs(Vector3::zero(), 5.0f, false),
              (std::vector<BaseStatusNPC*>{near}));
    EXPECT_TRUE(Manager().FindAllClosestNPCs(Vector3(100, 0, 0), 5.0f, false).empty());
}

// The radius is exclusive here: an entity exactly 10 away is missed with radius 10 and found with
// 10.01. The alarm range, by contrast, includes its edge.
TEST_F(Registry, FindIsStrictWithinTheRadius) {
    HitEntity* atRadius = MakeEntity(Vector3(0, 0, 10), Faction::Gang);
    HitEntity* tagged = MakeEntity(Vector3(0, 0, 1), Faction::Gang);
    tagged->gameObject()->set_tag("Ignored");
    // The fixture leaves the player at the origin, where it would be the closest match for every
    // query below.
    player->transform().SetPosition(Vector3(0, 0, 50));
    EXPECT_EQ(Manager().Find(Vector3::zero(), 10.0f, "Ignored"), nullptr);
    EXPECT_EQ(Manager().Find(Vector3::zero(), 10.01f, "Ignored"), atRadius);
    // With a tag that no entity carries nothing is skipped, and the entity at 1 wins over the one
    // at 10 although it was made later.
    EXPECT_EQ(Manager().Find(Vector3::zero(), 10.01f, "Nothing"), tagged);
}

// Adds experience, levels and a recorder of player kills to the registry fixture.
class KillRule : public Registry {
protected:
    void SetUp() override {
        Registry::SetUp();
        info = GameObject::Create("PlayerInfo")->AddComponent<PlayerInfoManager>();
        GameObject::Create("Levels")->AddComponent<LevelManager>(1000, 0.1f);
        // The handler captures this fixture, so it must not stay subscribed after the test.
        // TearDown clears the event for that reason.
        Manager().PlayerKillEvent.Add([this](HitEntity* enemy) { playerKills.push_back(enemy); });
        Step(1);
        // Read after the step, so the tests compare with whatever experience the managers start
        // from and do not assume zero.
        startExperience = PlayerInfoManager::Experience();
    }
    void TearDown() override {
        Manager().PlayerKillEvent.Clear();
        Registry::TearDown();
    }

    PlayerInfoManager* info = nullptr;
    std::vector<HitEntity*> playerKills;
    int startExperience = 0;
};

TEST_F(KillRule, ExperienceByKillerAndFaction) {
    struct Case {
        const char* name;
        Faction victimFaction;
        float experience;
        bool byPlayer;
        // Whole experience points expected before any bonus. The fraction is cut off, not rounded:
        // 37.9 gives 37.
        int granted;
    };
    const Case cases[] = {
        {"gang member, truncated", Faction::Gang, 37.9f, true, 37},
        {"friendly victim", Faction::Player, 50.0f, true, 0},
        {"killed by no one", Faction::Gang, 50.0f, false, 0},
    };
    for (const Case& c : cases) {
        playerKills.clear();
        // Experience carries over from case to case, so each one measures its own difference.
        const int before = PlayerInfoManager::Experience();
        HitEntity* victim = MakeEntity(Vector3(3, 0, 0), c.victimFaction);
        victim->ExperienceForAKill = c.experience;
        victim->Die(c.byPlayer ? player : nullptr);
        const int gained = PlayerInfoManager::Experience() - before;
        // The same grant made directly, VIP bonus included.
        const int direct = PlayerInfoManager::Experience();
        if (c.granted > 0) LevelManager::Instance()->AddExperience(c.granted, true);
        EXPECT_EQ(gained, PlayerInfoManager::Experience() - direct) << c.name;
        // The comparison above would also hold if both grants added nothing. This one demands a
        // real gain exactly where points are due.
        EXPECT_EQ(gained > 0, c.granted > 0) << c.name;
        // The event follows the killer, not the reward: a friendly victim yields no experience but
        // is still reported as a player kill.
        EXPECT_EQ(playerKills, c.byPlayer ? std::vector<HitEntity*>{victim} : std::vector<HitEntity*>{})
            << c.name;
        EXPECT_TRUE(Manager().EntityWasKilled(victim)) << c.name;
    }
}

// A kill by someone other than the player changes the sets but brings neither experience nor an
// event.
TEST_F(KillRule, KilledByAnNPCMovesToTheKilledSetOnly) {
    HitEntity* victim = MakeEntity(Vector3(3, 0, 0), Faction::Civilian);
    HitEntity* thug = MakeEntity(Vector3(0, 0, 0), Faction::Gang);
    victim->Die(thug);
    EXPECT_TRUE(playerKills.empty());
    EXPECT_EQ(PlayerInfoManager::Experience(), startExperience);
    EXPECT_TRUE(Manager().EntityWasKilled(victim));
    const auto living = Manager().Living();
    EXPECT_EQ(std::find(living.begin(), living.end(), victim), living.end());
    // Initializing a killed entity again brings it back to life in the registry, so it must leave
    // the killed set.
    victim->Initialization(true);
    EXPECT_FALSE(Manager().EntityWasKilled(victim));
}

// Clears a radius of 160 around the origin. The pooled NPC at 10 goes and the one at 200 stays.
// The plain entity at 5 and the player at the origin are well inside, yet both must stay active.
TEST_F(Registry, ClearingAroundAPointPoolsNPCsAndFinishesRagdolls) {
    auto* pool = GameObject::Create("PoolManager")->AddComponent<PoolManager>();
    GameObject* npcTemplate = GameObject::CreateTemplate("Pedestrian");
    npcTemplate->AddComponent<BaseStatusNPC>();
    GameObject* nearNpc = pool->GetFromPool(npcTemplate, Vector3(10, 0, 0));
    GameObject* farNpc = pool->GetFromPool(npcTemplate, Vector3(200, 0, 0));
    nearNpc->GetComponent<BaseStatusNPC>()->Initialization(true);
    farNpc->GetComponent<BaseStatusNPC>()->Initialization(true);
    HitEntity* human = MakeEntity(Vector3(5, 0, 0), Faction::Civilian);
    HitEntity* ragdoll = MakeEntity(Vector3(3, 0, 0), Faction::Civilian);
    Manager().RegisterLivingRagdoll(ragdoll);
    static int finished = 0;
    // The counter is static so that the lambda can reach it without a capture, and it is set back
    // in case the test runs again in the same process.
    finished = 0;
    EntityManager::FinishOffRagdoll = [](GameBehaviour*) { ++finished; };

    Manager().ReturnToPoolAllEnemiesAroundPoint(Vector3::zero(), 160.0f);
    EXPECT_FALSE(nearNpc->activeSelf());
    EXPECT_TRUE(farNpc->activeSelf());
    EXPECT_TRUE(human->gameObject()->activeSelf());
    EXPECT_TRUE(player->gameObject()->activeSelf());
    // Ragdolls are finished off with a delay: none after 0.1 seconds, exactly one after 0.3 in
    // all.
    StepSeconds(0.1f);
    EXPECT_EQ(finished, 0);
    StepSeconds(0.2f);
    EXPECT_EQ(finished, 1);
    Manager().UnregisterRagdoll(ragdoll);
    EntityManager::FinishOffRagdoll = nullptr;
}

// Leaves one destroyed entity in the living set and one in the killed set, then loads a scene and
// expects both entries gone.
TEST_F(Registry, SceneLoadDropsDestroyedEntries) {
    HitEntity* gone = MakeEntity(Vector3::zero(), Faction::Gang);
    HitEntity* killed = MakeEntity(Vector3::zero(), Faction::Gang);
    killed->Die();
    Object::Destroy(gone->gameObject());
    Object::Destroy(killed->gameObject());
    Step(1);
    SceneManager::RegisterScene("RegistryNext", [] {});
    SceneManager::LoadScene("RegistryNext");
    Step(2);
    MakeEntity(Vector3::zero(), Faction::Gang);  // the new scene's first entity
    // A reference to a destroyed object reads as null, so a stale entry shows up here. The entity
    // made just above keeps this loop from passing on an empty set.
    for (const Ref<HitEntity>& ref : Manager().Living()) EXPECT_NE(ref.get(), nullptr);
    for (const Ref<HitEntity>& ref : Manager().Killed()) EXPECT_NE(ref.get(), nullptr);
}

}  // namespace
}  // namespace vc
