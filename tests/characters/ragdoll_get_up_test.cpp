// Getting up from a ragdoll: where the character stands (the highest ground under the body, or its
// own height over none), which way it faces, hits while rising, a player body that cannot come to
// rest, and a ragdoll given a character it cannot stand for.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "characters/registry/entity_manager.h"
#include "content/humanoid/clip_angles.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "ragdoll_world.h"

namespace vc {
namespace {

using humanoid::clip_angles::Pitch;

struct GroundCase {
    const char* name;
    bool ground;
    float roof;  // the top of a roof the body lies on; 0: none
    float standsAt;
};

void PrintTo(const GroundCase& c, std::ostream* os) {
    *os << c.name;
}

class RagdollGround : public RagdollWorld, public ::testing::WithParamInterface<GroundCase> {};

TEST_P(RagdollGround, StandsOnTheHighestGroundUnderTheBody) {
    const GroundCase& c = GetParam();
    if (c.ground) Ground();
    if (c.roof > 0.0f) Ground(c.roof, Layers::ComplexStaticObject, {12, 2, 12});
    Vector3 push{1.5f, 0, 0};
    if (!c.ground) {
        // Floating over nothing, still.
        Physics::SetGravity(Vector3::zero());
        push = Vector3::zero();
        LieDown(c.standsAt, false, 0.0f);
    } else {
        model->transform().SetPosition({0, c.roof, 0});
    }
    RagdollWakeUper* w = KnockDown(RagdollOf::Player, push);
    ASSERT_TRUE(StepUntil(w, RagdollState::BlendToAnim, 12.0f));
    const Vector3 hips = RagdollHips(*ragdoll)->position();
    ASSERT_TRUE(StepUntilEnded(w, 5.0f));
    const Vector3 stood = character->transform().position();
    EXPECT_NEAR(stood.x, hips.x, 1e-3f);
    EXPECT_NEAR(stood.z, hips.z, 1e-3f);
    if (c.ground) {
        EXPECT_NEAR(stood.y, c.roof, 0.02f);
    } else {
        // Level with the body, its feet a hand below the hips it lay on.
        EXPECT_LT(stood.y, hips.y);
        EXPECT_GT(stood.y, hips.y - 0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Places, RagdollGround,
                         ::testing::Values(GroundCase{"OnTheGround", true, 0.0f, 0.0f},
                                           GroundCase{"OnARoof", true, 3.0f, 3.0f},
                                           GroundCase{"OverNothing", false, 0.0f, 5.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A still body lying face up or face down, its head toward 'yaw': it gets up facing that way, from
// the back toward its feet, from the chest toward its head, and stands up straight.
struct FacingCase {
    const char* name;
    bool toes;
    bool fromBack;
    float yaw;
};

void PrintTo(const FacingCase& c, std::ostream* os) {
    *os << c.name;
}

class RagdollFacing : public RagdollWorld, public ::testing::WithParamInterface<FacingCase> {
protected:
    void ShapeModel(GameObject& m) override {
        if (!GetParam().toes) return;
        for (const char* side : {"Left", "Right"}) {
            Transform* foot =
                m.transform().Find(std::string("metarig/mixamorig:Hips/mixamorig:") + side +
                                   "UpLeg/mixamorig:" + side + "Leg/mixamorig:" + side + "Foot");
            ASSERT_NE(foot, nullptr);
            GameObject* toe =
                GameObject::Create(std::string("mixamorig:") + side + "ToeBase", foot->gameObject());
            toe->transform().SetLocalPosition({0, -0.05f, 0.12f});
        }
    }
};

TEST_P(RagdollFacing, GetsUpFacingAlongTheBody) {
    const FacingCase& c = GetParam();
    Physics::SetGravity(Vector3::zero());
    LieDown(0.2f, c.fromBack, c.yaw);
    RagdollWakeUper* w = KnockDown(RagdollOf::Npc);
    ASSERT_TRUE(StepUntil(w, RagdollState::BlendToAnim, 3.0f));
    EXPECT_EQ(w->GetsUpFromBack(), c.fromBack);
    Transform* head = w->Anim()->GetBoneTransform(HumanBone::Head);
    ASSERT_NE(head, nullptr);
    Transform* hand = w->Anim()->GetBoneTransform(HumanBone::LeftHand);
    const Vector3 headLay = head->position(), handLay = hand->position();
    Step();
    EXPECT_LT((head->position() - headLay).Magnitude(), 2e-3f) << "the blend starts from the lying pose";
    EXPECT_LT((hand->position() - handLay).Magnitude(), 2e-3f);
    float tallest = 0.0f;
    for (int i = 0; i < 300 && w->MainObject() != nullptr; ++i) {
        Step();
        if (w->CurrentState == RagdollState::Animated)
            tallest = std::max(tallest, head->position().y - w->RootTransform()->position().y);
    }
    ASSERT_EQ(w->MainObject(), nullptr);
    EXPECT_GT(tallest, 1.5f) << "the get-up ends standing";
    const Vector3 facing = character->transform().forward();
    const float yaw = c.yaw * Mathf::Deg2Rad;
    EXPECT_NEAR(facing.x, std::sin(yaw), 0.02f);
    EXPECT_NEAR(facing.z, std::cos(yaw), 0.02f);
    EXPECT_NEAR(facing.y, 0.0f, 1e-4f) << "upright";
}

INSTANTIATE_TEST_SUITE_P(Bodies, RagdollFacing,
                         ::testing::Values(FacingCase{"FaceDownWithToes", true, false, 0.0f},
                                           FacingCase{"FaceDownTurnedWithoutToes", false, false, 90.0f},
                                           FacingCase{"FaceUpTurnedWithToes", true, true, -120.0f},
                                           FacingCase{"FaceUpWithoutToes", false, true, 30.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// An NPC hit while it blends into the get-up goes on rising; once its skeleton plays the get-up,
// a hit knocks it down again and the next check comes 2 s later.
struct RisingHitCase {
    const char* name;
    RagdollState hitIn;
};

void PrintTo(const RisingHitCase& c, std::ostream* os) {
    *os << c.name;
}

class RagdollRisingHits : public RagdollWorld, public ::testing::WithParamInterface<RisingHitCase> {};

TEST_P(RagdollRisingHits, KnockAnNpcDownOnlyOnceTheBlendIsOver) {
    Ground();
    RagdollWakeUper* w = KnockDown(RagdollOf::Npc);
    ASSERT_TRUE(StepUntil(w, GetParam().hitIn, 12.0f));
    Reciever("mixamorig:Spine1")
        ->OnHit(DamageType::Bullet, nullptr, 5.0f, Vector3::zero(), Vector3::forward(), 0.0f);
    EXPECT_FLOAT_EQ(w->Status()->Health.Current, 75.0f);
    if (GetParam().hitIn == RagdollState::BlendToAnim) {
        EXPECT_EQ(w->CurrentState, RagdollState::BlendToAnim);
        ASSERT_TRUE(StepUntilEnded(w, 3.0f)) << "the blend goes on";
        EXPECT_FLOAT_EQ(character->Health.Current, 75.0f);
        return;
    }
    EXPECT_EQ(w->CurrentState, RagdollState::Ragdolled);
    EXPECT_FALSE(RagdollHips(*ragdoll)->GetComponent<Rigidbody>()->isKinematic()) << "falls again";
    EXPECT_FALSE(w->Anim()->enabled());
    StepSeconds(1.9f);
    EXPECT_NE(w->MainObject(), nullptr) << "the return was called off";
    EXPECT_EQ(w->CurrentState, RagdollState::Ragdolled);
    // A body knocked over from the get-up falls from standing height: the new check, 2 s on, may
    // find it still settling and look again each second.
    EXPECT_TRUE(StepUntil(w, RagdollState::BlendToAnim, 3.3f)) << "a new check from 2 s on";
}

INSTANTIATE_TEST_SUITE_P(States, RagdollRisingHits,
                         ::testing::Values(RisingHitCase{"DuringTheBlend", RagdollState::BlendToAnim},
                                           RisingHitCase{"AfterTheBlend", RagdollState::Animated}),
                         [](const auto& info) { return std::string(info.param.name); });

float AngleFromRest(const Transform& t) {
    return Quaternion::Angle(t.localRotation(), Quaternion::identity());
}

// A player body drifting too fast to count as still: from 10 s on every check costs 10 health, and
// its limbs are straightened halfway, at most once in 3 s.
TEST_F(RagdollWorld, AStuckPlayerBodyIsStraightenedEveryThreeSeconds) {
    Physics::SetGravity(Vector3::zero());
    Transform* thigh = model->transform().Find("metarig/mixamorig:Hips/mixamorig:LeftUpLeg");
    ASSERT_NE(thigh, nullptr);
    thigh->SetLocalRotation(Pitch(-40.0f));
    RagdollWakeUper* w = KnockDown(RagdollOf::Player, {0, 0, 1.0f});
    Transform* limb = Reciever("mixamorig:Hips")->transform().Find("mixamorig:LeftUpLeg");
    ASSERT_NE(limb, nullptr);
    std::vector<float> straightened;
    std::vector<float> hurt;
    float angle = AngleFromRest(*limb);
    float health = character->Health.Current;
    while (Time::time() < 17.5f) {
        Step();
        const float now = AngleFromRest(*limb);
        if (now < angle * 0.7f) straightened.push_back(Time::time());
        if (character->Health.Current < health) hurt.push_back(Time::time());
        EXPECT_TRUE(character->Health.Current == health ||
                    std::fabs(health - character->Health.Current - RagdollWakeUper::PeriodicDamage) < 1e-4f)
            << "10 a check, at " << Time::time();
        angle = now;
        health = character->Health.Current;
    }
    ASSERT_GE(hurt.size(), 6u);
    EXPECT_GT(hurt.front(), RagdollWakeUper::ForceWakeupTime);
    EXPECT_LT(hurt.front(), RagdollWakeUper::ForceWakeupTime + 1.05f);
    for (std::size_t i = 1; i < hurt.size(); ++i) EXPECT_NEAR(hurt[i] - hurt[i - 1], 1.0f, 0.02f);
    ASSERT_GE(straightened.size(), 2u);
    EXPECT_GT(straightened.front(), RagdollWakeUper::ForceWakeupTime);
    for (std::size_t i = 1; i < straightened.size(); ++i)
        EXPECT_GE(straightened[i] - straightened[i - 1], RagdollWakeUper::ResistTimeout - 0.02f);
    EXPECT_EQ(w->CurrentState, RagdollState::Ragdolled);
}

TEST_F(RagdollWorld, ARagdollForNeitherAHumanNorAnNpcEndsAtOnceWithAnError) {
    std::vector<std::string> errors;
    const int sink = Log::AddSink([&errors](const LogLine& line) {
        if (line.level == LogLevel::Error) errors.push_back(line.text);
    });
    ragdoll = pool->GetFromPool(ragdollTemplate);
    PoseRagdollLike(*ragdoll, *model, Vector3::zero());
    GameObject* crate = GameObject::Create("crate");
    crate->AddComponent<HitEntity>();
    crate->SetActive(false);
    RagdollWakeUper* w = ragdoll->GetComponentInChildren<RagdollWakeUper>();
    w->Init(crate, 100.0f, 100.0f);
    Log::RemoveSink(sink);
    EXPECT_EQ(w->MainObject(), nullptr);
    EXPECT_TRUE(crate->activeSelf()) << "shown again";
    // The registry keeps destroyed entries of earlier worlds until the next registration drops them.
    for (const Ref<GameBehaviour>& living : EntityManager::Instance().LivingRagdolls())
        EXPECT_EQ(living.get(), nullptr) << "a ragdoll left registered";
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("crate"), std::string::npos);
    StepSeconds(3.0f);
    EXPECT_EQ(w->CurrentState, RagdollState::Ragdolled) << "never gets up";
}

}  // namespace
}  // namespace vc
