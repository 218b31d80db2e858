// Ragdolls: the humanoid template built from a rig, its fall from the model's pose, and the
// wake-up: the 2 s and 1 s checks against the bones' speeds, getting up where the hips lie, being
// knocked down again, hits on the ragdoll, the push of a stuck player body and the ragdoll's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "characters/humans/human.h"
#include "characters/ragdolls/ragdoll_status.h"
#include "characters/ragdolls/ragdoll_wake_uper.h"
#include "characters/registry/entity_manager.h"
#include "content/humanoid/humanoid_rig.h"
#include "content/physics_layers.h"
#include "content/ragdoll/humanoid_ragdoll.h"
#include "engine/core/instantiate.h"
#include "engine/core/time.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics.h"
#include "framework/pool/pool_manager.h"
#include "support/headless_world.h"
#include "world/status/humanoid_status_npc.h"

namespace vc {
namespace {

// A rig with the humanoid's bone names, standing in its rest pose facing +Z, hips 1 m up.
GameObject* Rig(const std::string& name) {
    // Positions are local to the parent bone, so heights add up. From hips at 1 m the spine chain
    // climbs by 0.1, 0.15 and 0.15 to Spine2 at 1.4, and the head ends at 1.65. Down the leg, 1 -
    // 0.05 - 0.45 - 0.42 puts the foot at 0.08, just above the root's ground level.
    GameObject* root = GameObject::Create(name);
    auto bone = [](const char* n, GameObject* parent, Vector3 at) {
        GameObject* g = GameObject::Create(n, parent);
        g->transform().SetLocalPosition(at);
        return g;
    };
    // Nested calls build from the inside out: a parent bone has to exist before its child can be
    // attached to it.
    GameObject* hips = bone("mixamorig:Hips", bone("metarig", root, {}), {0, 1.0f, 0});
    GameObject* spine2 = bone(
        "mixamorig:Spine2",
        bone("mixamorig:Spine1", bone("mixamorig:Spine", hips, {0, 0.1f, 0}), {0, 0.15f, 0}), {0, 0.15f, 0});
    bone("mixamorig:Head", bone("mixamorig:Neck", spine2, {0, 0.15f, 0}), {0, 0.1f, 0});
    for (const char* side : {"Left", "Right"}) {
        const std::string s = side;
        // The sign mirrors one set of offsets onto both sides. The arms stick straight out at 1.5
        // m: 0.08 + 0.1 + 0.28 + 0.25 puts a hand 0.71 m from the middle.
        const float x = s == "Left" ? 1.0f : -1.0f;
        // Returns a temporary string. Its c_str() lives until the end of the full expression, long
        // enough for the bone call that uses it, but the pointer must not be kept in a variable.
        auto named = [&s](const char* part) { return "mixamorig:" + s + part; };
        GameObject* shoulder = bone(named("Shoulder").c_str(), spine2, {0.08f * x, 0.1f, 0});
        GameObject* arm = bone(named("Arm").c_str(), shoulder, {0.1f * x, 0, 0});
        bone(named("Hand").c_str(), bone(named("ForeArm").c_str(), arm, {0.28f * x, 0, 0}),
             {0.25f * x, 0, 0});
        GameObject* leg = bone(named("Leg").c_str(),
                               bone(named("UpLeg").c_str(), hips, {0.1f * x, -0.05f, 0}), {0, -0.45f, 0});
        bone(named("ToeBase").c_str(), bone(named("Foot").c_str(), leg, {0, -0.42f, 0}), {0, -0.05f, 0.12f});
    }
    return root;
}

Transform* Find(const GameObject& root, const std::string& name) {
    // Passes true to take in inactive objects as well, because a ragdoll template is inactive. The
    // first bone of that name wins, and a missing one gives null.
    for (Transform* t : root.GetComponentsInChildren<Transform>(true)) {
        if (t->name() == name) return t;
    }
    return nullptr;
}

// Shared stage for the tests below. SetUp makes the model, a test may then pose or move it, and
// KnockDown builds the ragdoll from it as it stands at that moment, so changes to the model have
// to come first. There is no ground until a test calls Ground, which lets the weightless tests
// drift freely.
class Ragdolls : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        RegisterPhysicsLayers();
        // The chest's sensor comes from the scene's pool; without it only the hips take hits.
        GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        model = Rig("hero");
    }
    void Ground() {
        GameObject* g = GameObject::Create("ground");
        // The box is 1 m thick and centred half a metre down, so its top face lies at y = 0, the
        // height the tests expect a character to stand at.
        g->transform().SetPosition({0, -0.5f, 0});
        g->AddComponent<BoxCollider>()->SetSize({100, 1, 100});
    }
    // A ragdoll of the rig, put in the model's pose with 'velocity', standing in for a character (the
    // player, a human, or an NPC), hidden while it lies.
    RagdollWakeUper* KnockDown(bool player, Vector3 velocity = Vector3::zero(), float health = 80.0f) {
        ragdoll = BuildHumanoidRagdoll(*model);
        PoseRagdollLike(*ragdoll, *model, velocity);
        GameObject* object = GameObject::Create("character");
        if (player) {
            object->set_tag("Player");
            character = object->AddComponent<Human>();
        } else {
            character = object->AddComponent<HumanoidStatusNPC>();
        }
        // Both the character and the ragdoll's Init get the same starting health, so any later
        // difference between the two comes from what the test does.
        character->Health.Max = 100.0f;
        character->Health.Current = health;
        object->SetActive(false);
        RagdollWakeUper* w = ragdoll->GetComponentInChildren<RagdollWakeUper>();
        w->Init(object, 100.0f, health);
        return w;
    }
    // Steps until the state is reached, at most 'seconds'.
    bool StepUntil(RagdollWakeUper* w, RagdollState state, float seconds) {
        // Time is counted in nominal frames of 1/60 s. A state that already holds costs no step,
        // and the state is read once more after the loop, so reaching it on the very last step
        // still counts.
        for (float t = 0.0f; t < seconds && w->CurrentState != state; t += 1.0f / 60.0f) Step();
        return w->CurrentState == state;
    }
    // Steps until the ragdoll hands its character back, at most 'seconds'; the game time then, or -1.
    float StepUntilEnded(RagdollWakeUper* w, float seconds) {
        // A null MainObject is the sign that the ragdoll has ended. Game time is never negative,
        // so -1 can't be mistaken for a real end time.
        for (float t = 0.0f; t < seconds && w->MainObject() != nullptr; t += 1.0f / 60.0f) Step();
        return w->MainObject() == nullptr ? Time::time() : -1.0f;
    }

    GameObject* model = nullptr;
    // Null until KnockDown runs or a test builds a ragdoll itself.
    GameObject* ragdoll = nullptr;
    // Held by the base type, so one set of checks serves both the Human and the HumanoidStatusNPC
    // that KnockDown may create.
    HitEntity* character = nullptr;
};

// The small rig above and the game's procedural humanoid (arms hanging, no toes).
enum class RigKind { Fixture, Humanoid };

void PrintTo(RigKind kind, std::ostream* os) {
    *os << (kind == RigKind::Fixture ? "Fixture" : "Humanoid");
}

class EachRig : public Ragdolls, public ::testing::WithParamInterface<RigKind> {
protected:
    void SetUp() override {
        // The base set-up goes first: it registers the physics layers and creates the pool. The
        // small rig it also makes is then swapped for the procedural one when the parameter asks
        // for it.
        Ragdolls::SetUp();
        if (GetParam() == RigKind::Humanoid) {
            Object::DestroyImmediate(model);
            model = humanoid::BuildHumanoid(*GameObject::Create("human"));
        }
    }
};

INSTANTIATE_TEST_SUITE_P(Rigs, EachRig, ::testing::Values(RigKind::Fixture, RigKind::Humanoid),
                         [](const ::testing::TestParamInfo<RigKind>& info) {
                             return std::string(info.param == RigKind::Fixture ? "Fixture" : "Humanoid");
                         });

TEST_P(EachRig, TheTemplateGivesTheBonesBodiesAndJoints) {
    GameObject* r = BuildHumanoidRagdoll(*model);
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(r->activeSelf()) << "kept until a knock-down";
    EXPECT_TRUE(model->GetComponentsInChildren<Rigidbody>(true).empty()) << "the model stays as it was";
    float mass = 0.0f;
    // The template is inactive, so the search has to include inactive objects or it would find no
    // bodies and the mass would sum to 0.
    const std::vector<Rigidbody*> bodies = r->GetComponentsInChildren<Rigidbody>(true);
    for (Rigidbody* rb : bodies) mass += rb->mass();
    EXPECT_EQ(bodies.size(), 11u);
    EXPECT_NEAR(mass, 75.0f, 0.01f);
    for (Transform* t : r->GetComponentsInChildren<Transform>(true))
        EXPECT_EQ(t->gameObject()->layer(), Layers::SmallDynamic) << t->name();
    // One row for each body except the hips: 10 joints for 11 bodies. Elbows and knees are hinges,
    // the rest are character joints. The head hangs from Spine1, past the neck and Spine2, which
    // carry no body of their own.
    const struct {
        const char* bone;
        bool hinge;
        const char* connectedTo;
    } joints[] = {
        {"mixamorig:Spine1", false, "mixamorig:Hips"},
        {"mixamorig:Head", false, "mixamorig:Spine1"},
        {"mixamorig:LeftArm", false, "mixamorig:Spine1"},
        {"mixamorig:LeftForeArm", true, "mixamorig:LeftArm"},
        {"mixamorig:RightArm", false, "mixamorig:Spine1"},
        {"mixamorig:RightForeArm", true, "mixamorig:RightArm"},
        {"mixamorig:LeftUpLeg", false, "mixamorig:Hips"},
        {"mixamorig:LeftLeg", true, "mixamorig:LeftUpLeg"},
        {"mixamorig:RightUpLeg", false, "mixamorig:Hips"},
        {"mixamorig:RightLeg", true, "mixamorig:RightUpLeg"},
    };
    for (const auto& j : joints) {
        SCOPED_TRACE(j.bone);
        Transform* bone = Find(*r, j.bone);
        ASSERT_NE(bone, nullptr);
        // Asking for the exact joint type makes this a check of the kind too: a hinge where a
        // character joint belongs comes back null and fails the next assertion.
        Joint* joint = j.hinge ? static_cast<Joint*>(bone->GetComponent<HingeJoint>())
                               : static_cast<Joint*>(bone->GetComponent<CharacterJoint>());
        ASSERT_NE(joint, nullptr);
        ASSERT_NE(joint->connectedBody(), nullptr);
        EXPECT_EQ(joint->connectedBody()->name(), j.connectedTo);
    }
    EXPECT_EQ(Find(*r, "mixamorig:Hips")->GetComponent<Joint>(), nullptr) << "the hips hang from nothing";
    EXPECT_EQ(BuildHumanoidRagdoll(*GameObject::Create("no rig")), nullptr);

    // A pooled copy carries a health of its own.
    GameObject* copy = Instantiate(r);
    RagdollStatus* original = r->GetComponentInChildren<RagdollStatus>(true);
    RagdollStatus* copied = copy->GetComponentInChildren<RagdollStatus>(true);
    // The write goes through Health.Current and is read back through CurrentHealth, so within one
    // object both must show the same value. A copy still tied to the template's health would
    // either miss the 5 or pass it on to the original.
    copied->Health.Current = 5.0f;
    EXPECT_FLOAT_EQ(copied->CurrentHealth, 5.0f);
    EXPECT_NE(original->CurrentHealth, 5.0f);
}

TEST_P(EachRig, ARunningBodyFallsOnInOnePiece) {
    Ground();
    Transform* thigh = Find(*model, "mixamorig:LeftUpLeg");
    thigh->SetLocalRotation(Quaternion::Euler(-30, 0, 0));
    ragdoll = BuildHumanoidRagdoll(*model);
    // Moved after the ragdoll is built, so x = 5 can reach the ragdoll only through
    // PoseRagdollLike.
    model->transform().SetPosition({5, 0, 0});
    PoseRagdollLike(*ragdoll, *model, {4, 0, 0});
    EXPECT_EQ(ragdoll->transform().position(), Vector3(5, 0, 0));
    EXPECT_EQ(Find(*ragdoll, "mixamorig:LeftUpLeg")->localRotation().w, thigh->localRotation().w);
    Rigidbody* hips = RagdollHips(*ragdoll)->GetComponent<Rigidbody>();
    StepSeconds(0.1f);
    EXPECT_GT(hips->velocity().x, 2.0f) << "keeps the runner's speed";
    StepSeconds(3.0f);
    EXPECT_LT(hips->transform().position().y, 0.5f) << "lies on the ground";
    EXPECT_GT(hips->transform().position().x, 5.5f);
    for (Joint* j : ragdoll->GetComponentsInChildren<Joint>()) {
        SCOPED_TRACE(j->name());
        EXPECT_TRUE(j->IsHolding());
        // Each joint sits at its bone's origin: the bone keeps its place on the body above.
        const Transform& above = j->connectedBody()->transform();
        // Compares lengths, not vectors, because the fallen bones have turned while the model
        // still stands. On the small rig a shin starts 0.45 m from its thigh's origin, so after
        // the fall the distance must lie between 0.40 and 0.50.
        const Vector3 restOffset =
            Find(*model, j->name())->position() - Find(*model, above.name())->position();
        const float now = (j->transform().position() - above.position()).Magnitude();
        EXPECT_NEAR(now, restOffset.Magnitude(), 0.05f);
    }
}

// Weightless bones drifting at one speed: the 2 s check gets a body up when they are slow enough.
struct StillCase {
    const char* name;
    bool player;
    // In metres per second, given to the whole body along +Z.
    float speed;
    bool getsUp;
};

class WakeUpCheck : public Ragdolls, public ::testing::WithParamInterface<StillCase> {};

TEST_P(WakeUpCheck, StartsAtTwoSecondsForBonesSlowEnough) {
    const StillCase& c = GetParam();
    Physics::SetGravity(Vector3::zero());
    RagdollWakeUper* w = KnockDown(c.player, {0, 0, c.speed});
    StepSeconds(1.9f);
    EXPECT_EQ(w->CurrentState, RagdollState::Ragdolled) << "nothing before 2 s";
    // Brings the total to 2.1 s, just past the first check and well short of the next one a second
    // later, so a single check decides the result.
    StepSeconds(0.2f);
    EXPECT_EQ(w->CurrentState, c.getsUp ? RagdollState::BlendToAnim : RagdollState::Ragdolled);
}

INSTANTIATE_TEST_SUITE_P(Cases, WakeUpCheck,
                         ::testing::Values(StillCase{"PlayerAtAFifth", true, 0.2f, true},
                                           StillCase{"PlayerPastThreeTenths", true, 0.4f, false},
                                           StillCase{"PlayerJustUnderThreeTenths", true, 0.28f, true},
                                           StillCase{"PlayerJustOverThreeTenths", true, 0.32f, false},
                                           StillCase{"NpcAtAFifth", false, 0.2f, false},
                                           StillCase{"NpcAtAHalfTenth", false, 0.05f, true},
                                           StillCase{"NpcJustUnderATenth", false, 0.09f, true},
                                           StillCase{"NpcJustOverATenth", false, 0.11f, false}),
                         [](const ::testing::TestParamInfo<StillCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(Ragdolls, GetsUpWhereTheHipsLieAndHandsTheHealthBack) {
    Ground();
    RagdollWakeUper* w = KnockDown(true, {2, 0, 0});
    // Fetches the registry's list anew on each call, so it can be asked both while the body lies
    // and after it has ended.
    auto listed = [w] {
        const auto ragdolls = EntityManager::Instance().LivingRagdolls();
        return std::find(ragdolls.begin(), ragdolls.end(), w->Status()) != ragdolls.end();
    };
    EXPECT_TRUE(listed()) << "the registry knows the lying body";
    ASSERT_TRUE(StepUntil(w, RagdollState::BlendToAnim, 10.0f));
    // Taken as the blend begins, before the get-up animation can move the hips. The character must
    // end up at this x and z.
    const Vector3 hips = RagdollHips(*ragdoll)->position();
    const float rose = Time::time();
    // A value unlike the ragdoll's 80, so finding 80 at the end proves that the ragdoll's health
    // was written back over the character's own.
    character->Health.Current = 5.0f;
    const float endedAt = StepUntilEnded(w, 5.0f);
    ASSERT_GE(endedAt, 0.0f);
    EXPECT_FALSE(character->Dead);
    EXPECT_TRUE(character->gameObject()->activeSelf()) << "shown again";
    EXPECT_FLOAT_EQ(character->Health.Current, 80.0f) << "the health the ragdoll kept";
    const float length =
        w->GetsUpFromBack() ? w->WakeUpFromBackAnimationLength : w->WakeUpFromChestAnimLength;
    // The rise lasts the transition, the blend and the chosen clip one after another. The 0.05 s
    // of slack is three frames at 60 per second.
    EXPECT_NEAR(endedAt - rose, RagdollWakeUper::getUpTransTime + w->BlendTime + length, 0.05f);
    const Vector3 stood = character->transform().position();
    EXPECT_NEAR(stood.x, hips.x, 1e-3f);
    EXPECT_NEAR(stood.z, hips.z, 1e-3f);
    EXPECT_NEAR(stood.y, 0.0f, 0.01f) << "on the ground under the hips";
    EXPECT_EQ(w->MainObject(), nullptr);
    EXPECT_FALSE(listed());
    w->DeInitRagdoll(true, true, true);
    EXPECT_FALSE(character->Dead) << "an ended ragdoll ends once";
    EXPECT_EQ(character->transform().position(), stood);
}

TEST_F(Ragdolls, KnockedDownWhileRisingItChecksAgain) {
    Ground();
    RagdollWakeUper* w = KnockDown(true);
    // Waits for the state after the blend, when the bones are kinematic and the return of the
    // character is already pending. Both have to be undone by the knock-down below.
    ASSERT_TRUE(StepUntil(w, RagdollState::Animated, 10.0f));
    w->SetRagdollWakeUpStatus(true);
    EXPECT_EQ(w->CurrentState, RagdollState::Animated) << "only a lying body starts getting up";
    w->SetRagdollWakeUpStatus(false);
    EXPECT_EQ(w->CurrentState, RagdollState::Ragdolled);
    EXPECT_FALSE(RagdollHips(*ragdoll)->GetComponent<Rigidbody>()->isKinematic()) << "falls again";
    StepSeconds(1.9f);
    EXPECT_NE(w->MainObject(), nullptr) << "the pending return was called off";
    EXPECT_EQ(w->CurrentState, RagdollState::Ragdolled);
    StepSeconds(0.2f);
    EXPECT_EQ(w->CurrentState, RagdollState::BlendToAnim) << "a new check 2 s on";
}

// Lying face up or face down picks the get-up from the back or from the chest.
struct LyingCase {
    const char* name;
    // Degrees about the X axis. The model faces +Z, so -90 turns its face up to the sky and 90
    // turns it to the ground.
    float pitch;
    bool fromBack;
};

class Lying : public Ragdolls, public ::testing::WithParamInterface<LyingCase> {};

TEST_P(Lying, PicksTheGetUp) {
    Physics::SetGravity(Vector3::zero());
    // Turned before KnockDown, which copies the model's pose. With no gravity and no steps run,
    // the body still lies exactly so when the get-up is chosen.
    model->transform().SetRotation(Quaternion::Euler(GetParam().pitch, 0, 0));
    RagdollWakeUper* w = KnockDown(false);
    // Starts the get-up directly instead of waiting for the 2 s check. The side is picked within
    // this call, so it can be read on the next line.
    w->SetRagdollWakeUpStatus(true);
    EXPECT_EQ(w->GetsUpFromBack(), GetParam().fromBack);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Lying, ::testing::Values(LyingCase{"FaceUp", -90.0f, true}, LyingCase{"FaceDown", 90.0f, false}),
    [](const ::testing::TestParamInfo<LyingCase>& info) { return std::string(info.param.name); });

// Hits on the ragdoll: the player's health follows them and its own death handling ends it; any
// other character is knocked down again and its ragdoll ends dead at 0.
struct HitCase {
    const char* name;
    bool player;
};

class Hits : public Ragdolls, public ::testing::WithParamInterface<HitCase> {};

TEST_P(Hits, ReachTheCharacter) {
    Ground();
    const bool player = GetParam().player;
    RagdollWakeUper* w = KnockDown(player);
    // Hits land while the body is getting up, so a knock-down shows as a change of state from
    // Animated back to Ragdolled.
    ASSERT_TRUE(StepUntil(w, RagdollState::Animated, 10.0f));
    RagdollStatus* status = w->Status();
    auto hit = [status](float damage) {
        status->OnHit(DamageType::Instant, nullptr, damage, Vector3::zero(), Vector3::zero(), 0.0f);
    };
    // NaN compares false with every number, so a plain test for damage below zero would let it
    // through, and subtracting it would leave the health NaN from then on. The two bad hits must
    // leave 80; then 30 takes it to 50, and 60 is more than what is left.
    hit(std::numeric_limits<float>::quiet_NaN());
    hit(-20.0f);
    EXPECT_FLOAT_EQ(status->Health.Current, 80.0f) << "a bad or negative hit never heals";
    EXPECT_FLOAT_EQ(character->Health.Current, 80.0f);
    hit(30.0f);
    EXPECT_FLOAT_EQ(status->Health.Current, 50.0f);
    EXPECT_FLOAT_EQ(status->CurrentHealth, 50.0f);
    EXPECT_EQ(w->CurrentState, player ? RagdollState::Animated : RagdollState::Ragdolled);
    EXPECT_FLOAT_EQ(character->Health.Current, player ? 50.0f : 80.0f) << "the player's follows the hit";
    hit(60.0f);
    EXPECT_TRUE(status->Dead);
    EXPECT_TRUE(character->Dead);
    if (player) {
        EXPECT_NE(w->MainObject(), nullptr) << "the player's death handling ends its ragdoll";
    } else {
        EXPECT_EQ(w->MainObject(), nullptr);
        // No step has run since the fatal hit, so the hips are still where the body ended.
        const Vector3 hips = RagdollHips(*ragdoll)->position();
        EXPECT_LT((character->transform().position() - hips).Magnitude(), 1e-3f)
            << "a dead body ends at the hips";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Hits, ::testing::Values(HitCase{"Player", true}, HitCase{"Npc", false}),
                         [](const ::testing::TestParamInfo<HitCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(Ragdolls, AClearingFinishesOffTheRagdollsNearIt) {
    Ground();
    RagdollWakeUper* w = KnockDown(false);
    EntityManager::Instance().ReturnAllLivingRagdollsAroundPoint(RagdollHips(*ragdoll)->position(), 5.0f);
    // The clearing works after a delay, so the test waits that long plus a few frames before
    // looking.
    StepSeconds(EntityManager::RagdollClearDelay + 0.1f);
    EXPECT_TRUE(character->Dead);
    EXPECT_FALSE(character->gameObject()->activeSelf()) << "a dead body stays hidden";
    EXPECT_EQ(w->MainObject(), nullptr);
}

// A player body that never comes to rest: from 10 s on each check pushes big bodies near it away
// and costs 10 health.
TEST_F(Ragdolls, AStuckPlayerBodyPushesFreeAndHurts) {
    Physics::SetGravity(Vector3::zero());
    GameObject* car = GameObject::Create("car");
    car->set_layer(Layers::BigDynamic);
    // At 1 m/s from z = 0 the body is level with the car at about 11.5 s, 3 m to its side and at
    // the same height of 1 m, so a push away from the body shows up as speed along +X.
    car->transform().SetPosition({3, 1, 11.5f});  // where the body drifts by then
    car->AddComponent<BoxCollider>();
    Rigidbody* carBody = car->AddComponent<Rigidbody>();
    RagdollWakeUper* w = KnockDown(true, {0, 0, 1.0f});  // too fast to fall asleep
    StepSeconds(9.5f);
    EXPECT_FLOAT_EQ(character->Health.Current, 80.0f);
    EXPECT_NEAR(carBody->velocity().Magnitude(), 0.0f, 1e-4f);
    // Ends at 12.5 s. With a check each second from 10 s on, at least two have cost health by now,
    // so the loss is 20 or more and a whole multiple of 10.
    StepSeconds(3.0f);
    const float lost = 80.0f - character->Health.Current;
    EXPECT_GE(lost, 2.0f * RagdollWakeUper::PeriodicDamage);
    EXPECT_FLOAT_EQ(std::fmod(lost, RagdollWakeUper::PeriodicDamage), 0.0f) << "10 a check";
    EXPECT_GT(carBody->velocity().x, 0.1f) << "pushed away from the body";
    EXPECT_EQ(w->CurrentState, RagdollState::Ragdolled);
}

}  // namespace
}  // namespace vc
