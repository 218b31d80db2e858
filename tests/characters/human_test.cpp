// Humans: collision damage and the knock-over into the ragdoll, the counted knock-over
// invulnerability, the clear-away of a final ragdoll while the body's own object is inactive, the
// float a drowned body's ragdoll gets, and getting up from the game's ragdoll.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "characters/humans/human.h"
#include "characters/locomotion/animation_controller.h"
#include "characters/player_manager.h"
#include "characters/ragdolls/ragdoll_drowning.h"
#include "characters/ragdolls/ragdoll_status.h"
#include "characters/ragdolls/ragdoll_wake_uper.h"
#include "characters/sensors/surface_sensor.h"
#include "content/humanoid/humanoid_rig.h"
#include "content/physics_layers.h"
#include "content/ragdoll/humanoid_ragdoll.h"
#include "engine/physics/physics.h"
#include "framework/pool/pool_manager.h"
#include "support/headless_world.h"

namespace vc {
namespace {

// The contact callback is the physics world's to call; the tests hand it made-up contacts.
class ContactHuman : public Human {
public:
    using Human::OnCollisionEnter;
};

// The trigger calls, open to the tests.
struct OpenSensor : SurfaceSensor {
    using SurfaceSensor::OnTriggerEnter;
};

// Gives each test a fresh world with one initialized human at the origin, a bare template ragdoll
// and a wake-up template. The ragdoll is found through PlayerManager, so a test can swap it by
// writing RagdollTemplate before the knock-over.
class Humans : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        RegisterPhysicsLayers();
        // The ragdoll every knock-over takes: a hips body under "metarig".
        GameObject* ragdoll = GameObject::Create("RagdollTemplate");
        GameObject* metarig = GameObject::Create("metarig", ragdoll);
        // A kinematic body is not moved by gravity, so these hips need no floor under them.
        GameObject::Create("mixamorig:Hips", metarig)->AddComponent<Rigidbody>()->SetIsKinematic(true);
        ragdoll->SetActive(false);
        players = GameObject::Create("PlayerManager")->AddComponent<PlayerManager>();
        players->RagdollTemplate = ragdoll;
        wakeUpTemplate = GameObject::Create("WakeUpTemplate");

        GameObject* body = GameObject::Create("Human");
        body->set_layer(Layers::Character);
        // The derived type is added, not Human, because it opens OnCollisionEnter to the tests.
        human = body->AddComponent<ContactHuman>();
        human->RagdollWakeUper = wakeUpTemplate;
        human->Initialization(true);
        Step();
    }

    // A contact as the physics world reports it, against a box on 'layer'.
    Collision Contact(Vector3 relativeVelocity, Vector3 normal, int layer) {
        GameObject* other = GameObject::Create("Other");
        other->set_layer(layer);
        auto* box = other->AddComponent<BoxCollider>();
        Collision collision;
        collision.collider = box;
        collision.gameObject = other;
        collision.relativeVelocity = relativeVelocity;
        // The contact point is the human's own position in all cases, so outcomes differ by
        // velocity, normal and layer alone.
        collision.contacts.push_back(ContactPoint{human->transform().position(), normal, 0.0f, nullptr, box});
        return collision;
    }

    PlayerManager* players = nullptr;
    GameObject* wakeUpTemplate = nullptr;
    ContactHuman* human = nullptr;
};

// One made-up contact and what it must lead to. The damage is 100 minus 'health', so 88 stands for
// an impact counted as 12.
struct CollisionCase {
    const char* name;
    Vector3 relativeVelocity;  // the other side's minus the human's; the human faces +z
    Vector3 normal;
    int otherLayer;
    float health;  // after the contact, from 100
    bool knockedOver;
};

// GoogleTest finds this overload by argument type and prints the case's name in a failure instead
// of its raw bytes.
void PrintTo(const CollisionCase& c, std::ostream* os) {
    *os << c.name;
}

class HumanCollisions : public Humans, public ::testing::WithParamInterface<CollisionCase> {};

// Health and knock-over are checked separately, because a contact can hurt without knocking over.
// The ragdoll and the body's own object must swap together: one of the two is there, not both.
TEST_P(HumanCollisions, HurtByTheImpactsSizeAndKnockedOverFromTheThreshold) {
    const CollisionCase& c = GetParam();
    human->OnCollisionEnter(Contact(c.relativeVelocity, c.normal, c.otherLayer));
    EXPECT_FLOAT_EQ(human->Health.Current, c.health);
    EXPECT_EQ(human->CurrentRagdoll() != nullptr, c.knockedOver);
    EXPECT_EQ(human->gameObject()->activeSelf(), !c.knockedOver) << "the ragdoll stands in for the body";
}

// The first two cases meet at 6 along the normal, yet the one from behind is doubled to 12 and
// costs 12 health, while the head-on one costs nothing. BigDynamic triples a head-on 4 to the same
// 12. In the last case velocity and normal point opposite ways, giving -12, and its size is what
// counts.
INSTANTIATE_TEST_SUITE_P(
    Impacts, HumanCollisions,
    ::testing::Values(
        CollisionCase{"HeadOnSixIsBelowTheThreshold", {0, 0, -6}, {0, 0, -1}, Layers::Default, 100.0f, false},
        CollisionCase{"FromBehindSixCountsTwelve", {0, 0, 6}, {0, 0, 1}, Layers::Default, 88.0f, true},
        CollisionCase{"BigDynamicFourFromTheFrontCountsTwelve",
                      {0, 0, -4},
                      {0, 0, -1},
                      Layers::BigDynamic,
                      88.0f,
                      true},
        // The sign says which way the bodies met, not how hard: it must never heal.
        CollisionCase{"NegativeTwelveHurtsTwelve", {0, 0, -12}, {0, 0, 1}, Layers::Default, 88.0f, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The contact is the one from behind that counts 12 and would knock the human over. The flag holds
// back the ragdoll alone; the 12 damage still goes through.
TEST_F(Humans, AHumanInvulnerableToCollisionsIsHurtButStaysUp) {
    human->SetRDCollInvul(true);
    human->OnCollisionEnter(Contact({0, 0, 6}, {0, 0, 1}, Layers::Default));
    EXPECT_FLOAT_EQ(human->Health.Current, 88.0f);
    EXPECT_EQ(human->CurrentRagdoll(), nullptr);
}

// A sequence of SetRDCollInvul calls from a count of zero, with the flag and the count expected
// after the last one.
struct InvulnerabilityCase {
    const char* name;
    std::vector<bool> writes;  // each holder's on or off, in order
    bool on;
    int count;
};

void PrintTo(const InvulnerabilityCase& c, std::ostream* os) {
    *os << c.name;
}

class HumanInvulnerability : public Humans, public ::testing::WithParamInterface<InvulnerabilityCase> {};

// The flag is a count of holders, so one holder letting go must not end the protection another
// still needs.
TEST_P(HumanInvulnerability, IsOnWhileAnyHolderHoldsIt) {
    const InvulnerabilityCase& c = GetParam();
    for (const bool write : c.writes) human->SetRDCollInvul(write);
    EXPECT_EQ(human->RDCollInvul(), c.on);
    EXPECT_EQ(human->RDCollInvulCount(), c.count);
}

// The count must not drop below zero. For off then on it goes 0, 0, 1; if the first off took it to
// -1, the on would only bring it back to 0 and the new holder would get no protection.
INSTANTIATE_TEST_SUITE_P(
    Holders, HumanInvulnerability,
    ::testing::Values(InvulnerabilityCase{"TwoOnOneOffStaysOn", {true, true, false}, true, 1},
                      InvulnerabilityCase{"OffWithNoHolderStaysAtZero", {false}, false, 0},
                      InvulnerabilityCase{"OffTwiceAfterOneOnIsOff", {true, false, false}, false, 0},
                      InvulnerabilityCase{"OffBeforeOnStillCountsTheOn", {false, true}, true, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Switching full invulnerability on takes a hold of both kinds, so one release on the collision
// side ends the full state and leaves RDExpInvul on.
TEST_F(Humans, FullInvulnerabilityNeedsBothKinds) {
    human->SetRDFullInvul(true);
    EXPECT_TRUE(human->RDFullInvul());
    human->SetRDCollInvul(false);
    EXPECT_FALSE(human->RDFullInvul());
    EXPECT_TRUE(human->RDExpInvul());
}

// A constant velocity held for a number of seconds, and whether the body must be knocked over
// within that time.
struct ThrowCase {
    const char* name;
    Vector3 velocity;
    float seconds;
    bool knockedOver;
};

void PrintTo(const ThrowCase& c, std::ostream* os) {
    *os << c.name;
}

class HumanSpeedCheck : public Humans, public ::testing::WithParamInterface<ThrowCase> {};

// The once-a-second speed check counts the horizontal distance only, and waits 2 s after enabling.
TEST_P(HumanSpeedCheck, KnocksOverABodyThrownTooFast) {
    const ThrowCase& c = GetParam();
    // SetUp has already run a step, so the object is switched off and on to start the wait anew
    // and let the case's seconds count from here.
    human->gameObject()->SetActive(false);
    human->gameObject()->SetActive(true);
    const int frames = static_cast<int>(c.seconds * 60.0f);
    for (int i = 0; i < frames && human->CurrentRagdoll() == nullptr; ++i) {
        // Each step carries the body a sixtieth of the velocity, so 40 m/s is about 0.67 m a step
        // and 4 s is 240 steps. The position is written directly, so the check has to work from
        // the distance covered, not from the rigidbody's velocity.
        human->transform().SetPosition(human->transform().position() + c.velocity / 60.0f);
        Step();
    }
    EXPECT_EQ(human->CurrentRagdoll() != nullptr, c.knockedOver);
}

// The first case stops at 1.9 s, just inside the 2 s wait, and the second runs the same speed past
// it. Twenty stays under the limit for the full 5 s, and the fall has no horizontal part at all.
INSTANTIATE_TEST_SUITE_P(Throws, HumanSpeedCheck,
                         ::testing::Values(ThrowCase{"FortyInTheFirstTwoSeconds", {40, 0, 0}, 1.9f, false},
                                           ThrowCase{"FortyAfterwards", {0, 0, 40}, 4.0f, true},
                                           ThrowCase{"TwentyIsNotTooFast", {20, 0, 0}, 5.0f, false},
                                           ThrowCase{"AFallNeverCounts", {0, -40, 0}, 5.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The body's own object is inactive while its final ragdoll lies: the clear-away still comes.
TEST_F(Humans, AFinalRagdollIsClearedAwayAfterTheDestroyTime) {
    human->DestroyTime = 2.0f;
    // The first false makes the ragdoll final, with no getting up; the second says the body did
    // not drown.
    human->ReplaceOnRagdoll(false, false);
    GameObject* ragdoll = human->CurrentRagdoll();
    ASSERT_NE(ragdoll, nullptr);
    ASSERT_FALSE(human->gameObject()->activeSelf());
    // 1.5 s is short of the 2 s destroy time, and the further second below brings the total to 2.5
    // s, past it.
    StepSeconds(1.5f);
    EXPECT_EQ(human->CurrentRagdoll(), ragdoll) << "kept until the destroy time";
    StepSeconds(1.0f);
    EXPECT_EQ(human->CurrentRagdoll(), nullptr);
    // The ragdoll is switched off rather than destroyed, so the pointer can still be read here.
    EXPECT_FALSE(ragdoll->activeSelf());
}

// DestroyTime keeps its default here, and that must mean no clear-away at all, not an immediate
// one.
TEST_F(Humans, AFinalRagdollWithoutADestroyTimeStays) {
    human->ReplaceOnRagdoll(false, false);
    GameObject* ragdoll = human->CurrentRagdoll();
    ASSERT_NE(ragdoll, nullptr);
    StepSeconds(30.0f);
    EXPECT_EQ(human->CurrentRagdoll(), ragdoll);
    EXPECT_TRUE(ragdoll->activeSelf());
}

// The float takes the water height the body's surface sensor reads, and goes with the ragdoll.
TEST_F(Humans, ADrownedBodysRagdollFloatsAtTheSensorsWaterUntilItIsCleared) {
    GameObject* sea = GameObject::Create("sea");
    sea->set_layer(Layers::Water);
    // The height expected from the sensor is this object's own y.
    sea->transform().SetPosition({0, 3.5f, 0});
    auto* water = sea->AddComponent<BoxCollider>();
    water->SetIsTrigger(true);
    auto* sensor = GameObject::Create("sensor", human->gameObject())->AddComponent<OpenSensor>();
    // The trigger is called by hand, so the human need not overlap the water: it stands at the
    // origin while the sea lies at 3.5.
    sensor->OnTriggerEnter(water);
    human->gameObject()->AddComponent<AnimationController>()->SurfaceSensor = sensor;
    // The sensor and the controller were added after SetUp initialized the human, so it is
    // initialized once more before they are needed.
    human->InitializationWithoutHPAndAnimator();
    Step();
    ASSERT_FLOAT_EQ(sensor->CurrWaterSurfaceHeight(), 3.5f);

    human->ReplaceOnRagdoll(true, false);
    GameObject* ragdoll = human->CurrentRagdoll();
    ASSERT_NE(ragdoll, nullptr);
    EXPECT_EQ(ragdoll->GetComponent<RagdollDrowning>(), nullptr) << "a knock-over on dry land";
    // The first ragdoll has to be cleared before the body can be replaced again. The test then
    // switches the body's object back on itself.
    human->ClearCurrentRagdoll();
    human->gameObject()->SetActive(true);

    human->ReplaceOnRagdoll(false, true);
    // The second replacement takes the same ragdoll object again. That is why the float must go
    // when the ragdoll is cleared: left on, it would also act in a later knock-over on dry land.
    ASSERT_EQ(human->CurrentRagdoll(), ragdoll);
    auto* drowning = ragdoll->GetComponent<RagdollDrowning>();
    ASSERT_NE(drowning, nullptr);
    EXPECT_EQ(human->CurrentRagdollDrowning(), drowning);
    EXPECT_TRUE(drowning->IsInit());
    EXPECT_FLOAT_EQ(drowning->WaterHight(), 3.5f);
    EXPECT_EQ(drowning->Hips(),
              ragdoll->transform().Find("metarig/mixamorig:Hips")->GetComponent<Rigidbody>());

    human->ClearCurrentRagdoll();
    // Looking after a step allows the component's removal to take until the end of a frame.
    Step();
    EXPECT_EQ(ragdoll->GetComponent<RagdollDrowning>(), nullptr);
    EXPECT_EQ(human->CurrentRagdollDrowning(), nullptr);
}

// The ragdoll of a knock-over carries the body's health, defence and faction, and hands the health
// back when it gets up; the body's own object comes back and the ragdoll is put away.
TEST_F(Humans, AKnockedOverHumanGetsUpFromTheGameRagdollWithItsHealth) {
    GameObject::Create("PoolManager")->AddComponent<PoolManager>();
    GameObject* ground = GameObject::Create("ground");
    // A box 1 high centred at -0.5 has its top at y = 0, the height the body must stand at in the
    // end.
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({100, 1, 100});
    GameObject* model = humanoid::BuildHumanoid(*human->gameObject());
    human->SetRootModel(model);
    // Built from this human's own model, it replaces SetUp's template, which is a lone hips body
    // with no wake-uper and could not get up.
    GameObject* ragdollTemplate = BuildHumanoidRagdoll(*model);
    ASSERT_NE(ragdollTemplate, nullptr);
    players->RagdollTemplate = ragdollTemplate;
    // The true includes inactive objects in the search, so the wake-uper is found even if the
    // template is switched off.
    human->RagdollWakeUper = ragdollTemplate->GetComponentInChildren<RagdollWakeUper>(true)->gameObject();
    human->Faction = Faction::Player;
    human->Defence.SetValue(DamageType::Bullet, 0.25f);
    // Health, faction and defence are set before the knock-over, because they are handed to the
    // ragdoll at that moment. 60 of 100 shows that the current health is carried and not refilled.
    human->Health.Current = 60.0f;

    human->ReplaceOnRagdoll(true, false);
    GameObject* ragdoll = human->CurrentRagdoll();
    ASSERT_NE(ragdoll, nullptr);
    EXPECT_FALSE(human->gameObject()->activeSelf());
    RagdollWakeUper* wakeUper = ragdoll->GetComponentInChildren<RagdollWakeUper>();
    ASSERT_NE(wakeUper, nullptr);
    // While the human is down, MainObject points back at the body to restore; it turns null once
    // the human is up, which the loop below waits for.
    EXPECT_EQ(wakeUper->MainObject(), human->gameObject());
    RagdollStatus* status = wakeUper->Status();
    EXPECT_FLOAT_EQ(status->Health.Current, 60.0f);
    EXPECT_FLOAT_EQ(status->Health.Max, human->Health.Max);
    EXPECT_EQ(status->Faction, Faction::Player);
    EXPECT_FLOAT_EQ(status->Defence.GetValue(DamageType::Bullet), 0.25f);

    // Defence 0.25 lets 20 * 0.75 = 15 through, so the ragdoll goes from 60 to 45. The body loses
    // the full 20 and stands at 40.
    status->OnHit(DamageType::Bullet, nullptr, 20.0f, Vector3::zero(), Vector3::forward(), 0.0f);
    EXPECT_FLOAT_EQ(status->Health.Current, 45.0f);
    EXPECT_FLOAT_EQ(human->Health.Current, 40.0f) << "the body follows the hit before the defence";
    // 600 steps of a sixtieth of a second are 10 s; the loop ends sooner if the human gets up.
    for (int i = 0; i < 600 && wakeUper->MainObject() != nullptr; ++i) Step();
    ASSERT_EQ(wakeUper->MainObject(), nullptr) << "up within 10 s";
    EXPECT_TRUE(human->gameObject()->activeSelf());
    EXPECT_EQ(human->CurrentRagdoll(), nullptr);
    EXPECT_FALSE(ragdoll->activeSelf());
    // The ragdoll's health wins: the 40 the body had after the hit is overwritten with the
    // status's value.
    EXPECT_FLOAT_EQ(human->Health.Current, status->Health.Current);
    EXPECT_LT(std::fabs(human->transform().position().y), 0.05f) << "standing on the ground";
}

}  // namespace
}  // namespace vc
