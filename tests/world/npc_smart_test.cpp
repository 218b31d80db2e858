// The interim fighting controller: who flees and who faces its attacker, the sprint and the run, the
// flee that ends outside the active sectors, the calm-down 3 s after the first search, and a pooled
// controller that forgets the last NPC's attackers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/damage/hit_entity.h"
#include "engine/core/time.h"
#include "npc_world.h"
#include "world/npc/simple_humanoid_controller.h"
#include "world/npc/smart_humanoid_controller.h"

namespace vc {
namespace {

// Spawns NPCs that are already alarmed by one gang member, so each test begins with a smart
// controller that has a target.
class SmartNpc : public NpcWorld {
protected:
    // Makes a new template on each call and puts the temper in its name. The alarm comes after the
    // spawn, as it is what swaps the Simple controller for the Smart one.
    HumanoidNPC* SpawnAlarmed(ActionType temper, Vector3 at = Vector3::zero()) {
        GameObject* npcTemplate =
            NpcTemplate(Faction::Civilian, temper, "NPC " + std::string(kActionTypeMembers.Name(temper)));
        AddController<SimpleHumanoidController>(npcTemplate, NPCControllerType::Simple);
        AddController<SmartHumanoidController>(npcTemplate, NPCControllerType::Smart);
        HumanoidNPC* npc = Spawn(npcTemplate, at);
        npc->OnAlarm(attacker);
        return npc;
    }
    // Gives null once the NPC has calmed down and is back on its Simple controller, so take the
    // pointer while the fight is on.
    static SmartHumanoidController* SmartOf(BaseNPC* npc) {
        return dynamic_cast<SmartHumanoidController*>(npc->CurrentController());
    }
    // The attacker stands 2 m behind the origin on Z. A flight from the origin therefore runs
    // towards +Z, and a fighter that faces the attacker looks along -Z.
    void SetUp() override {
        NpcWorld::SetUp();
        attacker = GameObject::Create("Thug")->AddComponent<HitEntity>();
        attacker->Faction = Faction::Gang;
        attacker->transform().SetPosition(Vector3(0, 0, -2));
    }
    HitEntity* attacker = nullptr;
};

TEST_F(SmartNpc, TheTemperAndTheHealthDecideWhoFlees) {
    struct Case {
        const char* name;
        ActionType temper;
        float healthShare;
        bool flees;
    };
    // The neutral rows pin the threshold from both sides: 0.31 of full health still fights and 0.3
    // already flees, so the limit itself counts as fleeing. The nearly dead agressive row shows
    // that this temper ignores the threshold.
    const Case cases[] = {
        {"agressive at full health", ActionType::Agressive, 1.0f, false},
        {"agressive nearly dead", ActionType::Agressive, 0.1f, false},
        {"neutral above 30 %", ActionType::Neutral, 0.31f, false},
        {"neutral at 30 %", ActionType::Neutral, 0.3f, true},
        {"coward at full health", ActionType::Coward, 1.0f, true},
    };
    for (const Case& c : cases) {
        HumanoidNPC* npc = SpawnAlarmed(c.temper);
        // Set before any time passes, so the state read after the step reflects this health and
        // not the full health of a fresh spawn.
        npc->StatusNpc->Health.Current = npc->StatusNpc->Health.Max * c.healthShare;
        StepSeconds(1.0f);
        SmartHumanoidController* smart = SmartOf(npc);
        ASSERT_NE(smart, nullptr) << c.name;
        EXPECT_EQ(smart->EnemyTarget(), attacker) << c.name;
        EXPECT_EQ(smart->currentActionState, c.flees ? SmartHumanoidController::ActionState::RunOut
                                                     : SmartHumanoidController::ActionState::Enemy)
            << c.name;
        const Vector3 at = npc->transform().position();
        // At the sprint speed of 7.5 m/s one second covers far more than 1 m, so the bound leaves
        // room for a late start. The fighter's position is compared exactly, because it must not
        // move at all.
        if (c.flees) {
            EXPECT_GT(at.z, 1.0f) << c.name << ": runs straight away from the attacker";
            EXPECT_TRUE(Walking(npc)) << c.name;
        } else {
            EXPECT_EQ(at, Vector3::zero()) << c.name << ": a fighter only turns";
            EXPECT_NEAR(npc->transform().forward().z, -1.0f, 1e-2f) << c.name << ": faces the attacker";
        }
        pool->ReturnToPool(npc->gameObject());
    }
}

TEST_F(SmartNpc, AFleeingNpcSprintsForItsSprintTimeThenRuns) {
    HumanoidNPC* npc = SpawnAlarmed(ActionType::Coward);
    // Each call moves the clock on, so the order of the four calls sets the windows: the sprint is
    // measured from 0.5 to 1.5 s and the run from 3.5 to 4.5 s. Both keep clear of the change at 2
    // s.
    const auto zAfter = [&](float seconds) {
        StepSeconds(seconds);
        return npc->transform().position().z;
    };
    const float sprintFrom = zAfter(0.5f);
    const float sprintTo = zAfter(1.0f);
    const float runFrom = zAfter(2.0f);  // the sprint ends 2 s after the flight began
    const float runTo = zAfter(1.0f);
    EXPECT_NEAR(sprintTo - sprintFrom, 7.5f, 0.2f) << "a sprint is 2.5 x 3 m/s";
    EXPECT_NEAR(runTo - runFrom, 3.0f, 0.2f);
    EXPECT_EQ(npc->transform().position().y, 0.0f) << "it keeps its height";
}

TEST_F(SmartNpc, AFlightOutsideTheActiveSectorsDropsTheTargetAndTheManiacFlag) {
    // The active block around the camera ends at 200 m.
    HumanoidNPC* npc = SpawnAlarmed(ActionType::Coward, Vector3(250, 0, 0));
    SmartHumanoidController* smart = SmartOf(npc);
    // Set by hand, so that the check below shows the flag being cleared and not merely never set.
    smart->IsManiac = true;
    // The attacker is 10 m away on the side of the active block, so a flight would lead still
    // further out. The unchanged position at the end shows that no such step was taken.
    attacker->transform().SetPosition(Vector3(240, 0, 0));
    StepSeconds(0.2f);
    EXPECT_FALSE(smart->IsManiac);
    EXPECT_NE(smart->currentActionState, SmartHumanoidController::ActionState::RunOut);
    EXPECT_TRUE(smart->targetInSightSensor.empty());
    EXPECT_EQ(smart->CurrentSpeed(), 0.0f);
    EXPECT_EQ(npc->transform().position(), Vector3(250, 0, 0));
}

TEST_F(SmartNpc, CalmsDownThreeSecondsAfterItFirstSearched) {
    HumanoidNPC* npc = SpawnAlarmed(ActionType::Agressive);
    StepSeconds(0.2f);
    // Makes sure there is a target to lose. Otherwise the wait measured below would start from the
    // wrong moment.
    ASSERT_EQ(SmartOf(npc)->EnemyTarget(), attacker);
    // Read before the death, so the measured time covers both the search delay and the calm
    // period.
    const float lost = Time::time();
    attacker->Die();  // a dead target is dropped
    // A negative value means not calm yet, and it also ends the loop below as soon as a time is
    // stored.
    float calmAt = -1.0f;
    // Steps one frame at a time to catch the moment of the switch, and gives up after about 6 s.
    // The expected 4.25 s is made of 0.5 / 0.02 = 25 ticks of 0.05 s, which is 1.25 s, plus the 3
    // s.
    for (int i = 0; i < 60 * 6 && calmAt < 0.0f; ++i) {
        Step();
        if (npc->CurrentControllerType() == NPCControllerType::Simple) calmAt = Time::time();
    }
    ASSERT_GT(calmAt, 0.0f) << "never calmed down";
    // The search delay of 0.5 falls by a physics step (0.02 s) each 0.05 s tick: 1.25 s; then 3 s.
    EXPECT_NEAR(calmAt - lost, 4.25f, 0.1f);
}

TEST_F(SmartNpc, APooledControllerForgetsTheLastNpcsAttackersAndSearch) {
    HumanoidNPC* first = SpawnAlarmed(ActionType::Agressive);
    SmartHumanoidController* smart = SmartOf(first);
    attacker->Die();
    // Past the 1.25 s search delay but well short of the 4.25 s at which the NPC would calm down,
    // so the smart controller is still in use.
    StepSeconds(1.5f);  // searching by now
    ASSERT_GT(smart->SearchingStartTime, 0.0f);
    // The switch releases the smart controller into its pool. The pointer stays readable, and what
    // it shows is the state in which the next NPC would receive it.
    first->ChangeController(NPCControllerType::Simple);
    EXPECT_TRUE(smart->personalTargets.empty());
    EXPECT_EQ(smart->SearchingStartTime, 0.0f);
    EXPECT_FALSE(smart->IsBackToDummyArmed());
}

}  // namespace
}  // namespace vc
