// The animator's model side: root motion and who applies it, the order of its two passes, look-at
// weights on a small spine, clip events at their times, damped floats and blended transitions.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/prelude.h"
#include "support/headless_world.h"

namespace engine {
namespace {

// Moves the root at a fixed velocity and turn rate, and holds the head pitched by 'headPitch'.
class FixedClip : public ProceduralClip {
public:
    FixedClip(float length, bool loop, Vector3 velocity, float turnRate, float headPitch = 0.0f)
        : ProceduralClip(length, loop), velocity_(velocity), turnRate_(turnRate), headPitch_(headPitch) {}
    // The time is ignored, so pose and motion are constant over the clip. What the tests measure
    // then depends only on the step, the speed and the blending.
    void Sample(const Animator&, float, HumanPose& pose, ClipMotion& motion) const override {
        pose[HumanBone::Head] = Quaternion::AngleAxis(headPitch_, Vector3::right());
        motion.velocity = velocity_;
        motion.turnRate = turnRate_;
    }

private:
    Vector3 velocity_;
    float turnRate_;
    float headPitch_;
};

// Notes the passes as a locomotion component would see them, and counts clip events.
class Listener : public GameBehaviour {
public:
    // Clip events call by name: an event added with "Step" reaches the method registered here
    // under that string.
    Listener() { RegisterInvocable("Step", &Listener::Step); }
    // Overriding this hook is what makes the component take the root motion, so the animator
    // leaves the body where it is while the listener is enabled. The delta is copied here to show
    // that it is already known during the pass.
    void OnAnimatorMove() override {
        log.push_back("move");
        const auto* animator = GetComponent<Animator>();
        movedBy = animator->deltaPosition();
    }
    void OnAnimatorIK(int layer) override {
        log.push_back("ik " + std::to_string(layer));
        // With a weight of 0 the hook runs and is logged but sets no look-at, which is how a test
        // lets the look-at lapse.
        if (lookWeight > 0.0f) {
            auto* animator = GetComponent<Animator>();
            animator->SetLookAtWeight(lookWeight, 0.0f, 1.0f);
            animator->SetLookAtPosition(lookAt);
        }
    }
    void Step() { ++steps; }

    std::vector<std::string> log;
    Vector3 movedBy{};
    float lookWeight = 0.0f;
    Vector3 lookAt{};
    int steps = 0;
};

// Only the clip events: its object has no animator hooks.
class StepCounter : public GameBehaviour {
public:
    // Registers the same name as Listener but overrides no animator hook, so it can hear clip
    // events without taking the root motion.
    StepCounter() { RegisterInvocable("Step", &StepCounter::Step); }
    void Step() { ++steps; }
    int steps = 0;
};

// Neck and the other bones are left with empty names, so the animator has no transform for them.
std::shared_ptr<const Avatar> SpineAvatar() {
    std::array<std::string, kHumanBoneCount> names;
    names[static_cast<std::size_t>(HumanBone::Hips)] = "Hips";
    names[static_cast<std::size_t>(HumanBone::Spine)] = "Spine";
    names[static_cast<std::size_t>(HumanBone::Chest)] = "Chest";
    names[static_cast<std::size_t>(HumanBone::Head)] = "Head";
    return std::make_shared<Avatar>(names);
}

class AnimatorPoseTest : public HeadlessWorld {
protected:
    // A body facing +z with hips, spine, chest and head stacked above its origin, playing 'clip'.
    Animator* MakeBody(std::shared_ptr<const ProceduralClip> clip) {
        body = GameObject::Create("Body");
        GameObject* parent = body;
        float height = 1.0f;
        for (const char* bone : {"Hips", "Spine", "Chest", "Head"}) {
            GameObject* g = GameObject::Create(bone, parent);
            g->transform().SetLocalPosition({0.0f, height, 0.0f});
            parent = g;
            // The first bone sits 1 m up and each later one 0.2 m above its parent, which puts the
            // head at 1.0 + 3 * 0.2 = 1.6 m. The look-at targets are built on that height.
            height = 0.2f;
        }
        auto c = std::make_shared<AnimatorController>("Pose");
        c->AddParameter("Speed", AnimatorControllerParameterType::Float);
        c->AddParameter("Count", AnimatorControllerParameterType::Int);
        c->AddParameter("Go", AnimatorControllerParameterType::Bool);
        const int a = c->AddState("A");
        // A null clip is allowed: the damping tests need only the parameters and pass nullptr.
        c->SetClip(a, std::move(clip));
        controller = c;
        auto* animator = body->AddComponent<Animator>();
        animator->SetController(controller);
        animator->SetAvatar(SpineAvatar());
        // The avatar and controller must both be in place by now. Since this call uses up the
        // entry into "A", a test's own first evaluation already plays the state.
        animator->Evaluate(0.0f);  // enters the default state
        return animator;
    }
    // The path is relative to the body and the result of Find is dereferenced at once, so the bone
    // must exist.
    Transform& Bone(const char* path) { return *body->transform().Find(path); }

    GameObject* body = nullptr;
    std::shared_ptr<AnimatorController> controller;
};

// DisabledHooks and NoHooks both leave the motion to the animator, but for different reasons: the
// first has the hook and is switched off, the second is enabled and lacks it.
enum class Taker { None, Hooks, DisabledHooks, NoHooks };

struct RootCase {
    const char* name;
    bool applyRootMotion;
    Taker other;  // another component on the body
    bool bodyMoves;
};

void PrintTo(const RootCase& c, std::ostream* os) {
    *os << c.name;
}

class RootMotionTakers : public AnimatorPoseTest, public ::testing::WithParamInterface<RootCase> {};

TEST_P(RootMotionTakers, TheAnimatorMovesTheBodyOnlyWhenNobodyTakesTheMotion) {
    const RootCase& c = GetParam();
    Animator* animator = MakeBody(std::make_shared<FixedClip>(1.0f, true, Vector3{0.0f, 0.0f, 2.0f}, 90.0f));
    animator->applyRootMotion = c.applyRootMotion;
    // The clip's velocity is along the body's own +z, so after this turn the motion must come out
    // along world +x.
    body->transform().SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));  // facing +x
    Listener* listener =
        c.other == Taker::Hooks || c.other == Taker::DisabledHooks ? body->AddComponent<Listener>() : nullptr;
    if (c.other == Taker::DisabledHooks) listener->SetEnabled(false);
    if (c.other == Taker::NoHooks) body->AddComponent<StepCounter>();

    animator->speed = 2.0f;
    animator->Evaluate(0.5f);

    // 2 m/s along the body's forward for 0.5 s at double speed; a quarter turn a second likewise.
    EXPECT_NEAR(animator->deltaPosition().x, 2.0f, 1e-4f);
    EXPECT_NEAR(animator->deltaPosition().z, 0.0f, 1e-4f);
    // The velocity is the distance over the step as given, not over the sped-up clip time: 2 m /
    // 0.5 s = 4 m/s.
    EXPECT_NEAR(animator->velocity().x, 4.0f, 1e-4f);
    // The body starts at a yaw of 90 degrees and turns by 90 * 0.5 * 2 = 90 more.
    EXPECT_NEAR(animator->rootRotation().EulerAngles().y, 180.0f, 1e-2f);
    // The root position holds the place the motion leads to in each case, including those where
    // the body itself stays at 0.
    EXPECT_NEAR(animator->rootPosition().x, 2.0f, 1e-4f);
    const float movedX = body->transform().position().x;
    EXPECT_NEAR(movedX, c.bodyMoves ? 2.0f : 0.0f, 1e-4f);
    if (c.other == Taker::Hooks) {
        EXPECT_NEAR(listener->movedBy.x, 2.0f, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Animator, RootMotionTakers,
                         ::testing::Values(RootCase{"Applied", true, Taker::None, true},
                                           RootCase{"Off", false, Taker::None, false},
                                           RootCase{"TakenByAComponent", true, Taker::Hooks, false},
                                           RootCase{"TakerDisabled", true, Taker::DisabledHooks, true},
                                           RootCase{"ComponentWithoutTheHook", true, Taker::NoHooks, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorPoseTest, RootMotionPassComesBeforeTheLookAtPassAndAZeroStepMovesNothing) {
    Animator* animator = MakeBody(std::make_shared<FixedClip>(1.0f, true, Vector3{0.0f, 0.0f, 3.0f}, 0.0f));
    auto* listener = body->AddComponent<Listener>();
    Step();
    // Exactly one call of each pass is expected for one step; the 0 is the layer number handed to
    // the IK hook.
    EXPECT_EQ(listener->log, (std::vector<std::string>{"move", "ik 0"}));
    EXPECT_NEAR(animator->velocity().z, 3.0f, 1e-4f);

    animator->Evaluate(0.0f);
    // With no time passed, the velocity must be a clean zero too: dividing the distance by the
    // step would give NaN here.
    EXPECT_EQ(animator->deltaPosition(), Vector3::zero());
    EXPECT_EQ(animator->velocity(), Vector3::zero());
}

struct LookCase {
    const char* name;
    // The weights multiply the angle to the target: with a target at 90 degrees, a weight of 0.5
    // and a head weight of 1 give 45. The clamp weight narrows the reachable angle: at 0.5 a
    // target straight behind turns the head by 90 degrees, and at 1 the head does not turn.
    float weight, bodyWeight, headWeight, clampWeight;
    Vector3 target;
    float headYaw;        // degrees the head's forward turns (toward +x is positive)
    float spineYaw;       // and the spine's
    float headUp = 0.0f;  // degrees the head's forward rises
};

void PrintTo(const LookCase& c, std::ostream* os) {
    *os << c.name;
}

class LookAtWeights : public AnimatorPoseTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(LookAtWeights, TurnTheHeadAndSpineTowardThePointAsFarAsTheyAllow) {
    const LookCase& c = GetParam();
    Animator* animator = MakeBody(std::make_shared<FixedClip>(1.0f, true, Vector3::zero(), 0.0f));
    // The fourth weight is 0 in each case, as LookCase has no field for it.
    animator->SetLookAtWeight(c.weight, c.bodyWeight, c.headWeight, 0.0f, c.clampWeight);
    animator->SetLookAtPosition(c.target);
    animator->Evaluate(1.0f / 60.0f);

    // Measures yaw from +z toward +x in degrees, so a bone at rest reads 0 and one facing +x reads
    // 90.
    const auto yaw = [](Transform& t) {
        const Vector3 f = t.forward();
        return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
    };
    // This is the head's world direction, so it includes what it inherits from the spine and
    // chest. In "BodyLeadsHeadFollows" the body takes 0.2 * 90 = 18 degrees, the head adds half of
    // the remaining 72, and 18 + 36 = 54.
    EXPECT_NEAR(yaw(Bone("Hips/Spine/Chest/Head")), c.headYaw, 0.5f);
    // The body's share is split evenly between spine and chest, so the spine alone shows half of
    // it: 45 of 90 in "BodyJoins" and 9 of 18 in "BodyLeadsHeadFollows".
    EXPECT_NEAR(yaw(Bone("Hips/Spine")), c.spineYaw, 0.5f);
    // The forward vector has unit length, so the arcsine of its y is the rise. In "UpAhead" the
    // target is 10 m higher and 10 m ahead, hence 45 degrees.
    EXPECT_NEAR(std::asin(Bone("Hips/Spine/Chest/Head").forward().y) * Mathf::Rad2Deg, c.headUp, 0.5f);
}

// The head sits 1.6 m up; targets at that height turn it about the vertical only.
INSTANTIATE_TEST_SUITE_P(
    Animator, LookAtWeights,
    ::testing::Values(
        LookCase{"NoWeight", 0.0f, 1.0f, 1.0f, 0.0f, {10.0f, 1.6f, 0.0f}, 0.0f, 0.0f},
        LookCase{"HeadOnRight", 1.0f, 0.0f, 1.0f, 0.0f, {10.0f, 1.6f, 0.0f}, 90.0f, 0.0f},
        LookCase{"HalfHead", 1.0f, 0.0f, 0.5f, 0.0f, {10.0f, 1.6f, 0.0f}, 45.0f, 0.0f},
        LookCase{"WeightScalesHead", 0.5f, 0.0f, 1.0f, 0.0f, {10.0f, 1.6f, 0.0f}, 45.0f, 0.0f},
        LookCase{"HeadWeightAboveOneIsOne", 1.0f, 0.0f, 2.5f, 0.0f, {10.0f, 1.6f, 0.0f}, 90.0f, 0.0f},
        LookCase{"ClampedBehind", 1.0f, 0.0f, 1.0f, 0.5f, {0.01f, 1.6f, -10.0f}, 90.0f, 0.0f},
        LookCase{"ClampedRightBehind", 1.0f, 0.0f, 1.0f, 0.5f, {0.0f, 1.6f, -10.0f}, 90.0f, 0.0f},
        LookCase{"ClampedBehindBelowTurnsNotTips",
                 1.0f,
                 0.0f,
                 1.0f,
                 0.5f,
                 {0.0f, 0.6f, -10.0f},
                 90.0f,
                 0.0f,
                 -5.71f},
        LookCase{"UpAhead", 1.0f, 0.0f, 1.0f, 0.0f, {0.0f, 11.6f, 10.0f}, 0.0f, 0.0f, 45.0f},
        LookCase{"FullyClamped", 1.0f, 0.0f, 1.0f, 1.0f, {10.0f, 1.6f, 0.0f}, 0.0f, 0.0f},
        LookCase{"BodyJoins", 1.0f, 1.0f, 1.0f, 0.0f, {10.0f, 1.6f, 0.0f}, 90.0f, 45.0f},
        LookCase{"BodyLeadsHeadFollows", 1.0f, 0.2f, 0.5f, 0.0f, {10.0f, 1.6f, 0.0f}, 54.0f, 9.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorPoseTest, AnIKHookSetsTheLookAtEachPassAndItLapsesWhenTheHookStops) {
    Animator* animator = MakeBody(std::make_shared<FixedClip>(1.0f, true, Vector3::zero(), 0.0f));
    auto* listener = body->AddComponent<Listener>();
    listener->lookWeight = 1.0f;
    listener->lookAt = {10.0f, 1.6f, 0.0f};
    Step();
    EXPECT_GT(Bone("Hips/Spine/Chest/Head").forward().x, 0.99f);
    EXPECT_FLOAT_EQ(animator->lookAtWeight(), 1.0f);

    listener->lookWeight = 0.0f;  // a smash switches the look-at off
    Step();
    EXPECT_NEAR(Bone("Hips/Spine/Chest/Head").forward().z, 1.0f, 1e-4f);
}

TEST_F(AnimatorPoseTest, PosesTheBonesOverTheirRestAndRebindsAfterTheModelChanges) {
    Animator* animator = MakeBody(std::make_shared<FixedClip>(1.0f, true, Vector3::zero(), 0.0f, 30.0f));
    Bone("Hips/Spine/Chest/Head").SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, 0.0f));
    animator->Evaluate(0.1f);
    // MakeBody has already evaluated once. The pitch is laid over the rest rotation and not over
    // the last pose, so it stays at 30 and does not build up to 60.
    EXPECT_NEAR(Bone("Hips/Spine/Chest/Head").localEulerAngles().x, 30.0f, 1e-3f);
    EXPECT_EQ(animator->GetBoneTransform(HumanBone::Head), &Bone("Hips/Spine/Chest/Head"));
    EXPECT_EQ(animator->GetBoneTransform(HumanBone::Neck), nullptr);

    // A new model: the old head goes, the animator finds the new one once rebound.
    GameObject::DestroyImmediate(Bone("Hips/Spine/Chest/Head").gameObject());
    GameObject* head = GameObject::Create("Head", Bone("Hips/Spine/Chest").gameObject());
    // The new head has the right name and place, but the animator does not look for it by itself.
    // Until Rebind it must answer null and not hand out the destroyed transform.
    EXPECT_EQ(animator->GetBoneTransform(HumanBone::Head), nullptr);
    animator->Rebind();
    animator->Evaluate(0.1f);
    EXPECT_EQ(animator->GetBoneTransform(HumanBone::Head), &head->transform());
    EXPECT_NEAR(head->transform().localEulerAngles().x, 30.0f, 1e-3f);
}

struct EventCase {
    const char* name;
    bool loop;
    float speed;
    float startAt;  // normalised time the state is played from
    std::vector<float> steps;
    int fired;
};

void PrintTo(const EventCase& c, std::ostream* os) {
    *os << c.name;
}

class ClipEvents : public AnimatorPoseTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(ClipEvents, FireOncePerPassOfTheirTime) {
    const EventCase& c = GetParam();
    auto clip = std::make_shared<FixedClip>(1.0f, c.loop, Vector3::zero(), 0.0f);
    // The events are added out of time order on purpose of the test: firing must depend on their
    // times, not on the order of these calls.
    clip->AddEvent(0.75f, "Step");
    clip->AddEvent(0.0f, "Step");
    clip->AddEvent(0.25f, "Step");
    Animator* animator = MakeBody(clip);
    // The counter arrives after MakeBody has entered the state once, so nothing from that first
    // entry can be counted.
    auto* counter = body->AddComponent<StepCounter>();
    animator->speed = c.speed;
    animator->Play("A", c.startAt);
    // Play is followed by a zero step so that the entry is done before the timed steps begin. An
    // event lying exactly at the start, as at 0 in "FromTheStartOverOnePlay", still counts.
    animator->Evaluate(0.0f);  // enters at startAt
    for (float dt : c.steps) animator->Evaluate(dt);
    EXPECT_EQ(counter->steps, c.fired);
}

// "AcrossTheLoop" runs from 0.7 to 1.3 and passes 0.75, 1.0 and 1.25, so three fire.
// "FastStepSkipsNone" covers 10 * 0.35 = 3.5 plays: three full ones give 9, and the events at 0
// and 0.25 of the fourth make 11. "StepEndingOnAnEvent" stops right on 0.75 and must not fire it
// again in the next step.
INSTANTIATE_TEST_SUITE_P(
    Animator, ClipEvents,
    ::testing::Values(
        EventCase{
            "FromTheStartOverOnePlay", true, 1.0f, 0.0f, {0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f}, 3},
        EventCase{"StepEndingOnAnEvent", true, 1.0f, 0.5f, {0.25f, 0.01f}, 1},
        EventCase{"AcrossTheLoop", true, 1.0f, 0.7f, {0.6f}, 3},
        EventCase{"FastStepSkipsNone", true, 10.0f, 0.0f, {0.35f}, 11},
        EventCase{"HeldClipOncePerEntry", false, 1.0f, 0.0f, {3.0f, 3.0f}, 3},
        EventCase{"ZeroSteps", true, 1.0f, 0.3f, {0.0f, 0.0f}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorPoseTest, DampedFloatsEaseInWithoutOvershootAndAPlainSetStopsThem) {
    Animator* animator = MakeBody(nullptr);
    const int id = Animator::StringToHash("Speed");
    float last = 0.0f;
    // Sixty steps of 1/60 s make one second, ten times the damping time, so the value should have
    // all but arrived. Each step is checked for falling back or passing the target.
    for (int i = 0; i < 60; ++i) {
        animator->SetFloat(id, 1.0f, 0.1f, 1.0f / 60.0f);
        const float now = animator->GetFloat("Speed");
        ASSERT_GE(now, last);
        ASSERT_LE(now, 1.0f);
        last = now;
    }
    EXPECT_GT(last, 0.99f);
    // After about the damping time the value is most of the way there, not there at once.
    animator->SetFloat("Speed", 0.0f);
    // Six steps of 1/60 s add up to 0.1 s, the damping time itself.
    for (int i = 0; i < 6; ++i) animator->SetFloat("Speed", 1.0f, 0.1f, 1.0f / 60.0f);
    EXPECT_GT(animator->GetFloat(id), 0.4f);
    EXPECT_LT(animator->GetFloat(id), 0.9f);

    // A plain set drops the speed gathered so far: damping toward where it stands stays put.
    animator->SetFloat("Speed", 0.5f);
    animator->SetFloat("Speed", 0.5f, 0.1f, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.5f);
    // A paused frame changes nothing and leaves no NaN behind.
    animator->SetFloat("Speed", 1.0f, 0.1f, 0.0f);
    animator->SetFloat("Speed", 1.0f, 0.1f, 1.0f / 60.0f);
    // Comparisons with NaN are false, so these two bounds would also catch a NaN left by the
    // zero-length frame.
    EXPECT_GT(animator->GetFloat("Speed"), 0.5f);
    EXPECT_LT(animator->GetFloat("Speed"), 1.0f);
}

TEST_F(AnimatorPoseTest, DampingAnotherKindWarnsAndChangesNothing) {
    Animator* animator = MakeBody(nullptr);
    LogCapture capture;
    animator->SetFloat("Count", 3.0f, 0.1f, 0.1f);
    animator->SetFloat("Missing", 3.0f, 0.1f, 0.1f);
    EXPECT_EQ(animator->GetInteger("Count"), 0);
    // The searched texts are part of the warnings, so rewording either message in the animator
    // means changing this test as well.
    EXPECT_EQ(capture.Count("parameter of another type 'Count'"), 1);
    EXPECT_EQ(capture.Count("no parameter 'Missing'"), 1);
}

TEST_F(AnimatorPoseTest, ATransitionBlendsThePoseOverItsDuration) {
    auto c = std::make_shared<AnimatorController>("Blend");
    c->AddParameter("Go", AnimatorControllerParameterType::Bool);
    const int still = c->AddState("Still");
    const int nod = c->AddState("Nod");
    c->SetClip(still, std::make_shared<FixedClip>(1.0f, true, Vector3::zero(), 0.0f, 0.0f));
    c->SetClip(nod, std::make_shared<FixedClip>(1.0f, true, Vector3{0.0f, 0.0f, 4.0f}, 0.0f, 60.0f));
    // AddTransition returns a reference to the stored transition, so the duration is set in place.
    c->AddTransition(still, nod, {{AnimatorConditionMode::If, "Go", 0.0f}}).duration = 0.2f;
    Animator* animator = MakeBody(nullptr);
    // Replaces the controller that MakeBody gave, while the avatar and its bones stay. The zero
    // evaluation below enters "Still".
    animator->SetController(c);
    animator->Evaluate(0.0f);
    animator->SetBool("Go", true);

    Transform& head = Bone("Hips/Spine/Chest/Head");
    animator->Evaluate(0.1f);  // takes the transition: still all "Still"
    EXPECT_TRUE(animator->IsInTransition(0));
    // The target state counts as the current one from the moment the transition is taken, even
    // though the pose is still wholly that of "Still".
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Nod"));
    EXPECT_NEAR(head.localEulerAngles().x, 0.0f, 1e-3f);
    animator->Evaluate(0.1f);  // half way
    EXPECT_NEAR(head.localEulerAngles().x, 30.0f, 1e-2f);
    // The root motion is blended with the same weight as the pose: half of 0 and half of 4 m/s
    // give 2, just as 0 and 60 degrees give 30.
    EXPECT_NEAR(animator->velocity().z, 2.0f, 1e-4f);
    animator->Evaluate(0.1f);
    // The step that took the transition added nothing to the blend, so the 0.2 s are filled only
    // by the two steps after it.
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_NEAR(head.localEulerAngles().x, 60.0f, 1e-2f);
    EXPECT_NEAR(animator->velocity().z, 4.0f, 1e-4f);
}

}  // namespace
}  // namespace engine
