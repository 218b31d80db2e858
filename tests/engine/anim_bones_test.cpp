// The animator's bone map and what it tells of the playing clip: body bones by their own names and by
// the model's, toes that stand in for missing feet only when read, the clip length of the state
// playing, and a controller swapped while the animator runs.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/prelude.h"
#include "support/headless_world.h"

namespace engine {
namespace {

// Pitches the left foot and, when asked, the left toes.
class FootClip : public ProceduralClip {
public:
    FootClip(float length, float footPitch) : ProceduralClip(length, true), footPitch_(footPitch) {}
    // The pose depends on neither the time nor the animator, so a test can expect the same pitch
    // at any moment of the play. Only the left foot's entry is written, and the motion is put back
    // to its default value.
    void Sample(const Animator&, float, HumanPose& pose, ClipMotion& motion) const override {
        pose[HumanBone::LeftFoot] = Quaternion::AngleAxis(footPitch_, Vector3::right());
        motion = ClipMotion{};
    }

private:
    float footPitch_;
};

// Maps five body bones to the names used in the model. The other entries stay empty strings, which
// makes those bones unmapped. "pelvis" differs from "Hips" on purpose of the lookup tests: a
// search by the wrong set of names finds nothing.
std::shared_ptr<const Avatar> LegAvatar() {
    std::array<std::string, kHumanBoneCount> names;
    names[static_cast<std::size_t>(HumanBone::Hips)] = "pelvis";
    names[static_cast<std::size_t>(HumanBone::LeftFoot)] = "foot.L";
    names[static_cast<std::size_t>(HumanBone::LeftToes)] = "toe.L";
    names[static_cast<std::size_t>(HumanBone::RightFoot)] = "foot.R";
    names[static_cast<std::size_t>(HumanBone::RightToes)] = "toe.R";
    return std::make_shared<Avatar>(names);
}

class AnimatorBonesTest : public HeadlessWorld {
protected:
    // Hips with two feet; toes under the left foot only when 'leftToes'.
    void MakeLegs(bool leftToes) {
        body = GameObject::Create("Body");
        GameObject* hips = GameObject::Create("pelvis", body);
        hips->transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
        leftFoot = GameObject::Create("foot.L", hips);
        leftFoot->transform().SetLocalPosition({-0.1f, -0.9f, 0.0f});
        // The right foot never gets toes, although the avatar names "toe.R", so asking for the
        // right toes has to fall back to this foot.
        rightFoot = GameObject::Create("foot.R", hips);
        rightFoot->transform().SetLocalPosition({0.1f, -0.9f, 0.0f});
        if (leftToes) {
            toes = GameObject::Create("toe.L", leftFoot);
            toes->transform().SetLocalPosition({0.0f, -0.05f, 0.12f});
        }
        animator = body->AddComponent<Animator>();
        animator->SetAvatar(LegAvatar());
    }

    GameObject* body = nullptr;
    GameObject* leftFoot = nullptr;
    GameObject* rightFoot = nullptr;
    // Stays null after MakeLegs(false).
    GameObject* toes = nullptr;
    Animator* animator = nullptr;
};

TEST(HumanBoneNames, EveryBoneReadsBackFromItsOwnName) {
    // The round trip fails if two bones share a name or if a name is not recognised, so a bone
    // added to the enum is covered without a change here.
    for (int b = 0; b < kHumanBoneCount; ++b) {
        const auto bone = static_cast<HumanBone>(b);
        EXPECT_EQ(HumanBoneFromName(HumanBoneName(bone)), bone) << HumanBoneName(bone);
    }
    EXPECT_EQ(HumanBoneName(HumanBone::LeftToes), "LeftToes");
    // HumanBone::Count doubles as the "no such bone" answer. Going the other way it has a
    // printable name, "?", so naming it is allowed.
    EXPECT_EQ(HumanBoneFromName("Tail"), HumanBone::Count);
    EXPECT_EQ(HumanBoneFromName(""), HumanBone::Count);
    EXPECT_EQ(HumanBoneName(HumanBone::Count), "?");
}

TEST(HumanBoneNames, TheAvatarKnowsItsModelsBonesAndNoOthers) {
    const auto avatar = LegAvatar();
    EXPECT_EQ(avatar->FindBone("toe.R"), HumanBone::RightToes);
    EXPECT_EQ(avatar->FindBone("pelvis"), HumanBone::Hips);
    EXPECT_EQ(avatar->FindBone("Hips"), HumanBone::Count) << "the body bone's name is not the model's";
    // The unmapped bones have empty names: an empty name is no bone.
    EXPECT_EQ(avatar->FindBone(""), HumanBone::Count);
}

struct ToeCase {
    const char* name;
    bool leftToes;
    HumanBone asked;
    const char* found;  // the name of the transform given, or "" for none
};

// GoogleTest finds this function by argument-dependent lookup and prints the case's name in
// failure messages instead of its raw bytes.
void PrintTo(const ToeCase& c, std::ostream* os) {
    *os << c.name;
}

// Joins the leg fixture with a case parameter, so that a TEST_P body can call MakeLegs and
// GetParam together.
class ToeLookup : public AnimatorBonesTest, public ::testing::WithParamInterface<ToeCase> {};

TEST_P(ToeLookup, MissingToesGiveTheFeet) {
    const ToeCase& c = GetParam();
    MakeLegs(c.leftToes);
    const auto avatar = LegAvatar();
    // The same question goes through the animator and through a direct search of the avatar below
    // the body. Both must give the same transform, so a change to the fallback in one path has to
    // hold in the other.
    const Transform* viaAnimator = animator->GetBoneTransform(c.asked);
    const Transform* viaAvatar = avatar->FindBoneBelow(body->transform(), c.asked);
    const std::string expected = c.found;
    // A null transform is turned into an empty string, so one comparison covers both a found bone
    // and none.
    EXPECT_EQ(viaAnimator != nullptr ? viaAnimator->gameObject()->name() : "", expected);
    EXPECT_EQ(viaAvatar != nullptr ? viaAvatar->gameObject()->name() : "", expected);
}

INSTANTIATE_TEST_SUITE_P(Animator, ToeLookup,
                         ::testing::Values(ToeCase{"ToesThere", true, HumanBone::LeftToes, "toe.L"},
                                           ToeCase{"ToesMissing", false, HumanBone::LeftToes, "foot.L"},
                                           ToeCase{"OtherSideMissing", true, HumanBone::RightToes, "foot.R"},
                                           ToeCase{"FootItself", false, HumanBone::LeftFoot, "foot.L"},
                                           ToeCase{"UnmappedBone", true, HumanBone::Head, ""}),
                         [](const ::testing::TestParamInfo<ToeCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(AnimatorBonesTest, AFootStandingInForToesIsPosedOnceAsTheFoot) {
    MakeLegs(false);
    auto c = std::make_shared<AnimatorController>("Legs");
    c->SetClip(c->AddState("Stand"), std::make_shared<FootClip>(1.0f, 30.0f));
    animator->SetController(c);
    // The evaluation of zero length enters the default state; the next one plays it for 0.1 s.
    animator->Evaluate(0.0f);
    animator->Evaluate(0.1f);
    // Written twice (as the foot, then at rest as the toes) it would lose the clip's pitch.
    EXPECT_NEAR(leftFoot->transform().localEulerAngles().x, 30.0f, 1e-3f);
}

TEST_F(AnimatorBonesTest, TheClipInfoIsTheCurrentStatesClip) {
    MakeLegs(true);
    auto c = std::make_shared<AnimatorController>("Clips");
    c->AddParameter("Go", AnimatorControllerParameterType::Trigger);
    const int bare = c->AddState("Bare", 3.0f);
    // No length is given for Walk: the 0.8 s expected later comes from its clip.
    const int walk = c->AddState("Walk");
    c->SetClip(walk, std::make_shared<FootClip>(0.8f, 10.0f));
    c->AddTransition(bare, walk, {{AnimatorConditionMode::If, "Go", 0.0f}});
    animator->SetController(c);

    // Before the first evaluation, and then in it, the default state plays no clip: its own length
    // is no clip's.
    EXPECT_EQ(animator->GetCurrentAnimatorClipInfoCount(0), 0);
    animator->Evaluate(0.0f);
    EXPECT_EQ(animator->GetCurrentAnimatorClipInfoCount(0), 0);
    EXPECT_EQ(animator->GetCurrentAnimatorClipInfo(0).clip, nullptr);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorClipInfo(0).length, 0.0f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 3.0f);

    animator->SetTrigger("Go");
    // The transition has no duration set, so Walk is already the current state after this one
    // evaluation.
    animator->Evaluate(0.1f);
    ASSERT_EQ(animator->GetCurrentAnimatorClipInfoCount(0), 1);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorClipInfo(0).length, 0.8f);
    // Compares pointers: the info must refer to the very clip held by the controller's state, not
    // to an equal one.
    EXPECT_EQ(animator->GetCurrentAnimatorClipInfo(0).clip,
              c->states()[static_cast<std::size_t>(walk)].clip.get());

    animator->SetController(nullptr);
    EXPECT_EQ(animator->GetCurrentAnimatorClipInfoCount(0), 0);
}

TEST_F(AnimatorBonesTest, ASwappedControllerPlaysFromItsOwnDefaultsAtOnce) {
    MakeLegs(true);
    auto first = std::make_shared<AnimatorController>("First");
    first->AddParameter("Speed", AnimatorControllerParameterType::Float);
    first->SetClip(first->AddState("Run"), std::make_shared<FootClip>(0.5f, 40.0f));
    auto second = std::make_shared<AnimatorController>("Second");
    second->AddParameter("Speed", AnimatorControllerParameterType::Float);
    second->SetDefaultFloat("Speed", 2.0f);
    second->AddState("Idle");
    second->SetClip(second->AddState("Lie"), std::make_shared<FootClip>(1.5f, -20.0f));
    // Index 1 is "Lie", the second state added. A swap that simply started the first state would
    // end up in "Idle" and fail below.
    second->SetDefaultState(1);

    animator->SetController(first);
    // 7 is neither the plain zero nor the second controller's default of 2, so a value carried
    // over the swap would show.
    animator->SetFloat("Speed", 7.0f);
    animator->Evaluate(0.0f);
    animator->Evaluate(0.3f);
    ASSERT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Run"));

    animator->SetController(second);
    // Read before any evaluation: giving the controller is itself what puts the new defaults in
    // place.
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 2.0f);
    animator->Evaluate(0.0f);
    animator->Evaluate(0.1f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Lie"));
    // Only the 0.1 s since the swap counts: 0.1 / 1.5 is about 0.067. The 0.3 s played in "Run"
    // must not carry over.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f / 1.5f, 1e-4f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorClipInfo(0).length, 1.5f);
    // Euler angles read back between 0 and 360 degrees, so the clip's pitch of -20 appears as 340.
    EXPECT_NEAR(leftFoot->transform().localEulerAngles().x, 340.0f, 1e-2f);
}

// The animator looks the conditions' parameters up once; a controller still built after it was given
// (a parameter and a transition added later) is looked up again, not read past its old table.
TEST_F(AnimatorBonesTest, ConditionsAddedAfterTheControllerWasGivenStillCount) {
    MakeLegs(true);
    auto c = std::make_shared<AnimatorController>("Growing");
    const int idle = c->AddState("Idle");
    const int run = c->AddState("Run");
    animator->SetController(c);
    animator->Evaluate(0.0f);
    // The controller is shared, so it grows while the animator is holding it. "Go" is not set yet,
    // and the evaluation after the new transition must therefore stay in Idle.
    c->AddParameter("Go", AnimatorControllerParameterType::Trigger);
    c->AddTransition(idle, run, {{AnimatorConditionMode::If, "Go", 0.0f}});
    animator->Evaluate(0.1f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    // The same controller is given a second time before "Go" is set, and the zero evaluation
    // enters its default state again.
    animator->SetController(c);
    animator->Evaluate(0.0f);
    animator->SetTrigger("Go");
    animator->Evaluate(0.1f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Run"));
    EXPECT_FALSE(animator->GetBool("Go")) << "the trigger is used up";
}

}  // namespace
}  // namespace engine
