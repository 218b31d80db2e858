// The NPC root: controller switching through the pool, the alarm, the voice's waits, the return to the
// pool outside the active sectors, the obstacle sensor and the hand-placed NPC.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/damage/hit_entity.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "npc_world.h"
#include "world/npc/dummy_npc_sensor.h"
#include "world/npc/placed_in_scene.h"
#include "world/npc/simple_humanoid_controller.h"
#include "world/npc/smart_humanoid_controller.h"

namespace vc {
namespace {

// Counts the root's calls into its controller.
class CountingController : public SimpleHumanoidController {
public:
    // Nothing resets these counts, so they add up over the life of the instance. Exact values such
    // as one Init and one DeInit hold for an instance on its first use.
    int inits = 0, deInits = 0;
    // The base call keeps the controller working as a real simple one, so the root sees no
    // difference and the counting doesn't change the behaviour under test.
    void Init(BaseNPC* npc) override {
        ++inits;
        SimpleHumanoidController::Init(npc);
    }
    void DeInit() override {
        ++deInits;
        SimpleHumanoidController::DeInit();
    }
};

// Holds one civilian template with two controller kinds: the counting controller stands in as
// Simple, and Smart is the real one. Pedestrian is left without a template, which the test of the
// missing kind relies on.
class NpcRoot : public NpcWorld {
protected:
    // The base sets up the world first, because the template and its controllers are made in it.
    // Both kinds are registered before a test can spawn from the template.
    void SetUp() override {
        NpcWorld::SetUp();
        civilian = NpcTemplate(Faction::Civilian);
        AddController<CountingController>(civilian, NPCControllerType::Simple);
        AddController<SmartHumanoidController>(civilian, NPCControllerType::Smart);
    }
    GameObject* civilian = nullptr;
};

TEST_F(NpcRoot, SwitchingToTheKindInUseKeepsTheInstance) {
    HumanoidNPC* npc = Spawn(civilian);
    // The cast succeeds only if the NPC came out of the pool with the registered Simple controller
    // already in place, before any call to ChangeController.
    auto* simple = dynamic_cast<CountingController*>(npc->CurrentController());
    ASSERT_NE(simple, nullptr);
    EXPECT_EQ(npc->CurrentControllerType(), NPCControllerType::Simple);
    EXPECT_EQ(simple->transform().parent(), &npc->transform());
    // Asking for the kind in use must not release and take the controller again: the pointer stays
    // the same and the counts stay at 1 and 0. A restart would show as a second Init.
    npc->ChangeController(NPCControllerType::Simple);
    EXPECT_EQ(npc->CurrentController(), simple);
    EXPECT_EQ(simple->inits, 1);
    EXPECT_EQ(simple->deInits, 0);

    BaseControllerNPC* smart = nullptr;
    // This form hands the new controller back through its second argument. The old one gets its
    // DeInit on the way out.
    npc->ChangeController(NPCControllerType::Smart, smart);
    EXPECT_NE(dynamic_cast<SmartHumanoidController*>(smart), nullptr);
    EXPECT_EQ(simple->deInits, 1);
    EXPECT_FALSE(simple->gameObject()->activeSelf()) << "the released controller is back in its pool";
    // Returning the NPC must also release its controller. Released objects are switched off rather
    // than destroyed, so the old pointers can still be read here.
    pool->ReturnToPool(npc->gameObject());
    EXPECT_EQ(npc->CurrentController(), nullptr);
    EXPECT_FALSE(smart->IsInited());
}

TEST_F(NpcRoot, AKindWithoutATemplateLeavesTheNpcWithoutAController) {
    HumanoidNPC* npc = Spawn(civilian);
    // The capture has to exist before the switch that writes the message.
    LogCapture log;
    BaseControllerNPC* controller = npc->CurrentController();
    ASSERT_NE(controller, nullptr);
    // The variable goes in holding the old controller, so the null checked below proves that the
    // call overwrote it and didn't leave a stale pointer behind.
    npc->ChangeController(NPCControllerType::Pedestrian, controller);
    EXPECT_TRUE(log.Contains("Controller type 'Pedestrian' for NPC 'NPC(Clone)' not assigned!"));
    EXPECT_EQ(controller, nullptr);
    EXPECT_EQ(npc->CurrentControllerType(), NPCControllerType::None);
    // It stays in use and comes back to the pool as any other.
    EXPECT_TRUE(pool->ReturnToPool(npc->gameObject()));
}

TEST_F(NpcRoot, OnlyAnUnfriendlyDisturberMakesTheNpcSmart) {
    struct Case {
        const char* name;
        bool hasDisturber;
        Faction disturber;
        NPCControllerType expected;
    };
    // The faction in the last row has no effect, because without hasDisturber no entity is made
    // and the alarm gets null. Gang counts as neutral to a civilian and is still enough to bring
    // out the smart controller.
    const Case cases[] = {
        {"friendly", true, Faction::Civilian, NPCControllerType::Simple},
        {"neutral", true, Faction::Gang, NPCControllerType::Smart},
        {"none", false, Faction::Gang, NPCControllerType::Simple},
    };
    for (const Case& c : cases) {
        HumanoidNPC* npc = Spawn(civilian, Vector3(5, 0, 0));
        HitEntity* disturber = nullptr;
        if (c.hasDisturber) {
            disturber = GameObject::Create("Disturber")->AddComponent<HitEntity>();
            disturber->Faction = c.disturber;
        }
        npc->StatusNpc->OnStatusAlarm(disturber);
        EXPECT_EQ(npc->CurrentControllerType(), c.expected)
            << c.name << ": " << kNPCControllerTypeMembers.Name(npc->CurrentControllerType());
        // Entered for the neutral row alone, since the other two keep Simple and the cast gives
        // null. The type check above makes sure the block can't be skipped unnoticed for that row.
        if (auto* smart = dynamic_cast<SmartHumanoidController*>(npc->CurrentController())) {
            // Compares the whole list, so a second entry for the same disturber would fail as
            // well.
            EXPECT_EQ(smart->personalTargets, (std::vector<Ref<HitEntity>>{disturber})) << c.name;
            EXPECT_TRUE(smart->IsBackToDummyArmed()) << c.name;
        }
        pool->ReturnToPool(npc->gameObject());
    }
}

TEST_F(NpcRoot, TheVoiceWaitsTwiceTheClipAfterSpeakingAndOnceAfterKeepingQuiet) {
    // Makes a silent clip with 100 samples per second: 2 s gives 200 samples. Only the length
    // matters for the waits.
    const auto clip = [](float seconds) {
        return AudioClip::Create("phrase", 100, std::vector<float>(static_cast<size_t>(seconds * 100), 0.0f));
    };
    struct Case {
        const char* name;
        float chance;
        float wait;
    };
    // Both waits come from the 2 s clip: 2 x 2 = 4 s after speaking and 1 x 2 = 2 s after keeping
    // quiet.
    for (const Case& c : {Case{"speaks", 1.0f, 4.0f}, Case{"keeps quiet", 0.0f, 2.0f}}) {
        HumanoidNPC* npc = Spawn(civilian);
        TalkingObject* voice = npc->NPCPhrases.get();
        // Two phrases share the type. The expected waits show that the first one decides: the 5 s
        // clip would give 10 s if spoken. With chance 0 the voice doesn't fall through to the
        // second phrase either, though that one has chance 1.
        voice->Phrases = {{TalkingObject::PhraseType::Alarm, {clip(2.0f)}, c.chance},
                          {TalkingObject::PhraseType::Alarm, {clip(5.0f)}, 1.0f}};
        // Clears any wait left on a voice that the pool hands out again, so that the first try in
        // the row is due.
        voice->nextAvaibleTalkTime = 0.0f;
        // One reading serves the whole row, as no step runs between the tries and the clock stands
        // still.
        const float now = Time::time();
        npc->TryTalk(TalkingObject::PhraseType::Alarm);
        EXPECT_NEAR(voice->nextAvaibleTalkTime, now + c.wait, 1e-3f) << c.name;
        npc->TryTalk(TalkingObject::PhraseType::Alarm);
        EXPECT_NEAR(voice->nextAvaibleTalkTime, now + c.wait, 1e-3f)
            << c.name << ": no phrase while it waits";
        npc->TryTalk(TalkingObject::PhraseType::Greeting);
        EXPECT_NEAR(voice->nextAvaibleTalkTime, now + c.wait, 1e-3f)
            << c.name << ": no greeting phrase at all";
        pool->ReturnToPool(npc->gameObject());
    }
}

// No time passes and nobody attacks here, so the change of controller alone turns the answer from
// yes to no.
TEST_F(NpcRoot, OnlyACalmNpcAnswersAGreeting) {
    HumanoidNPC* npc = Spawn(civilian);
    EXPECT_TRUE(npc->NPCPhrases->IsGreetingAvaible());
    npc->ChangeController(NPCControllerType::Smart);
    EXPECT_FALSE(npc->NPCPhrases->IsGreetingAvaible());
}

TEST_F(NpcRoot, ReturnsToThePoolOutsideTheActiveSectors) {
    // One NPC stands well within the active block and the other far beyond it on both axes, so
    // neither depends on the exact edge.
    HumanoidNPC* inside = Spawn(civilian, Vector3(50, 0, 50));
    HumanoidNPC* outside = Spawn(civilian, Vector3(350, 0, 350));
    StepSeconds(0.5f);
    EXPECT_TRUE(outside->gameObject()->activeSelf()) << "the first check waits a second";
    // Brings the total to 2.5 s, which leaves room for the first check after its one-second wait.
    StepSeconds(2.0f);
    EXPECT_FALSE(outside->gameObject()->activeSelf());
    EXPECT_EQ(outside->CurrentController(), nullptr);
    EXPECT_TRUE(inside->gameObject()->activeSelf());
}

// Exposes the trigger callback to feed it colliders directly.
class ProbeSensor : public DummyNPCSensor {
public:
    using DummyNPCSensor::OnTriggerStay;
};

TEST_F(NpcRoot, TheObstacleSensorHoldsForASecondAndIgnoresItsOwnNpc) {
    HumanoidNPC* npc = Spawn(civilian);
    // The sensor sits on the controller's object, which is a child of the NPC, while the capsule
    // fed to it below belongs to the model. It has to recognise both as parts of one NPC.
    auto* sensor = npc->CurrentController()->gameObject()->AddComponent<ProbeSensor>();
    // If its own capsule counted as an obstacle, the NPC would block itself.
    sensor->OnTriggerStay(npc->RootModel->GetComponent<Collider>());
    EXPECT_TRUE(sensor->CanMove()) << "its own capsule";
    GameObject* other = GameObject::Create("Passer-by");
    sensor->OnTriggerStay(other->AddComponent<CapsuleCollider>());
    EXPECT_FALSE(sensor->CanMove());
    // The contact is reported once and not repeated. The two steps end 0.9 s and 1.1 s after it,
    // on either side of the one-second hold.
    StepSeconds(0.9f);
    EXPECT_FALSE(sensor->CanMove());
    StepSeconds(0.2f);
    EXPECT_TRUE(sensor->CanMove());
}

TEST_F(NpcRoot, AHandPlacedNpcFightsAsAManiacAndAMarkerLeadsTheRouteLine) {
    // Static, so that the lambda below can write to it without a capture.
    static Transform* destination = nullptr;
    PlacedInScene::SetRouteDestination = [](Transform* t) { destination = t; };
    // Added to the template before copying, so the copy has the component from the moment it
    // enters the scene.
    civilian->AddComponent<PlacedInScene>();
    // Placed by hand: a copy in the scene, never taken from the pool.
    HumanoidNPC* npc = Instantiate(civilian)->GetComponent<HumanoidNPC>();
    auto* smart = dynamic_cast<SmartHumanoidController*>(npc->CurrentController());
    ASSERT_NE(smart, nullptr);
    EXPECT_TRUE(smart->IsManiac);
    // The smart controller is in use from the start, yet the quiet kind stays Simple: fighting as
    // a maniac doesn't rewrite the NPC's setting.
    EXPECT_EQ(npc->QuietControllerType, NPCControllerType::Simple);

    LogCapture log;
    GameObject* marker = GameObject::Create("Marker");
    // The marker is switched off while the component is added, so that updateArrowPos is already
    // set when the activation below runs the component's start-up. On an active object the flag
    // could come too late.
    marker->SetActive(false);
    marker->AddComponent<PlacedInScene>()->updateArrowPos = true;
    marker->SetActive(true);
    EXPECT_TRUE(log.Contains("Called---pos updatesss"));
    EXPECT_EQ(destination, &marker->transform());
    // The hook is static and outlives the test, so it is cleared to keep later tests from calling
    // this lambda.
    PlacedInScene::SetRouteDestination = nullptr;
}

}  // namespace
}  // namespace vc
