// Joints: each kind holds its body at the anchor, limits hold the angles they name, and a joint
// comes and goes with its bodies (deactivated, destroyed, rebuilt, copied).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/instantiate.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/fixed_joint.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics.h"
#include "engine/prelude.h"
#include "support/expect_near.h"
#include "support/headless_world.h"

using namespace engine;

namespace {

// Hangs one-metre bars from joints, runs the physics for a while and measures where the bars end
// up. Bar() puts the object's origin at the bar's near end, so the joint sits there and the rest
// is free to fall, and Droop() turns the resulting pose into degrees that can be compared with the
// limits. The parameterised suites run the same checks over a table of joint kinds or limits.
// JointedPair links two bars and then deactivates, reshapes, destroys or copies them while the
// joint is in use.
constexpr float kRadToDeg = 57.2957795f;

class PhysicsJoint : public HeadlessWorld {
protected:
    // A 1 m bar along +X from 'at', its joint at its near end.
    Rigidbody* Bar(Vector3 at, const std::string& name = "bar") {
        GameObject* g = GameObject::Create(name);
        g->transform().SetPosition(at);
        auto* box = g->AddComponent<BoxCollider>();
        box->SetSize({1.0f, 0.1f, 0.1f});
        // Centred half its length out, the box spans local x from 0 to 1, which makes the
        // transform's position the near end of the bar.
        box->SetCenter({0.5f, 0, 0});
        return g->AddComponent<Rigidbody>();
    }
    // Degrees the bar points below the horizontal.
    static float Droop(const Rigidbody& bar) {
        // right() is the bar's own +X in world space, so -d.y is the sine of the droop: d.y = -0.5
        // gives 30 degrees. The clamp keeps a rounding error just past 1 from making asin return
        // NaN. A bar swung past vertical reads less than 90 again.
        const Vector3 d = bar.transform().right();
        return std::asin(std::fmax(-1.0f, std::fmin(1.0f, -d.y))) * kRadToDeg;
    }
};

enum class Kind { Fixed, Hinge, Cone };

Joint* AddJoint(GameObject& g, Kind kind) {
    switch (kind) {
        case Kind::Fixed:
            return g.AddComponent<FixedJoint>();
        case Kind::Hinge:
            return g.AddComponent<HingeJoint>();
        case Kind::Cone:
            return g.AddComponent<CharacterJoint>();
    }
    // Reached only by a value outside the enum, as each named kind returns above.
    return nullptr;
}

class EachKind : public PhysicsJoint, public ::testing::WithParamInterface<Kind> {};

TEST_P(EachKind, HoldsTheBodyAtItsAnchor) {
    Rigidbody* bar = Bar({0, 5, 0});
    Joint* joint = AddJoint(*bar->gameObject(), GetParam());
    // The bar lies along X, so an axis along Z lets gravity swing it straight down.
    joint->SetAxis({0, 0, 1});
    float deepest = 0.0f;
    for (int i = 0; i < 120; ++i) {
        Step();
        // Keeps the largest droop on the way, since a swinging bar may be near the horizontal
        // again when the loop ends.
        deepest = std::fmax(deepest, Droop(*bar));
    }
    EXPECT_TRUE(joint->IsHolding());
    // The anchor is in the bar's local space; taken to world space it must still be where the bar
    // was placed.
    ExpectNear(bar->transform().TransformPoint(joint->anchor()), {0, 5, 0}, 0.05f, "anchor");
    if (GetParam() == Kind::Fixed) {
        EXPECT_NEAR(Droop(*bar), 0.0f, 1.0f) << "a fixed joint does not turn";
    } else {
        EXPECT_GT(deepest, 15.0f) << "the free end falls";
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, EachKind, ::testing::Values(Kind::Fixed, Kind::Hinge, Kind::Cone),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                             switch (info.param) {
                                 case Kind::Fixed:
                                     return std::string("Fixed");
                                 case Kind::Hinge:
                                     return std::string("Hinge");
                                 case Kind::Cone:
                                     return std::string("Cone");
                             }
                             return std::string("Unknown");
                         });

// A bar along +X on a hinge about +Z falls to negative angles (clockwise seen from +Z).
struct HingeCase {
    const char* name;
    float min, max;
    float settlesAt;  // hinge angle, degrees
};

class HingeLimits : public PhysicsJoint, public ::testing::WithParamInterface<HingeCase> {};

TEST_P(HingeLimits, HoldTheAngle) {
    const HingeCase& c = GetParam();
    Rigidbody* bar = Bar({0, 5, 0});
    auto* hinge = bar->gameObject()->AddComponent<HingeJoint>();
    hinge->SetAxis({0, 0, 1});
    hinge->SetUseLimits(true);
    hinge->SetLimits({c.min, c.max});
    StepSeconds(3.0f);
    EXPECT_NEAR(hinge->angle(), c.settlesAt, 4.0f);
    // Droop counts downwards as positive and the hinge counts it as negative: -60 on the hinge is
    // a droop of 60.
    EXPECT_NEAR(Droop(*bar), -c.settlesAt, 4.0f);
    EXPECT_NEAR(bar->transform().forward().z, 1.0f, 0.01f) << "turns about its axis only";
}

// Each bar starts at angle 0 and gravity pulls it towards negative angles, so it rests on min. For
// UpOnly min is 0, and the bar stays level.
INSTANTIATE_TEST_SUITE_P(Cases, HingeLimits,
                         ::testing::Values(HingeCase{"Symmetric", -30, 30, -30},
                                           HingeCase{"DownOnly", -60, 0, -60}, HingeCase{"UpOnly", 0, 60, 0}),
                         [](const ::testing::TestParamInfo<HingeCase>& info) {
                             return std::string(info.param.name);
                         });

// A horizontal bar on a cone falls about Z until the swing limit about Z stops it. An elliptic
// cone lets it sag a little past the smaller limit (Bullet's ellipse), never near the larger one.
struct SwingCase {
    const char* name;
    Vector3 swingAxis;
    float swing1, swing2;
    float droopMin, droopMax;
};

class ConeSwing : public PhysicsJoint, public ::testing::WithParamInterface<SwingCase> {};

TEST_P(ConeSwing, StopsAtTheLimitAboutTheFall) {
    const SwingCase& c = GetParam();
    Rigidbody* bar = Bar({0, 5, 0});
    auto* joint = bar->gameObject()->AddComponent<CharacterJoint>();
    joint->SetAxis({1, 0, 0});
    joint->SetSwingAxis(c.swingAxis);
    joint->SetSwingLimits(c.swing1, c.swing2);
    StepSeconds(3.0f);
    EXPECT_GE(Droop(*bar), c.droopMin);
    EXPECT_LE(Droop(*bar), c.droopMax);
}

// The fall is about Z. With the swing axis on Y, Z is the third axis and swing2 is the limit that
// counts, 25 out of 60 and 25. With the swing axis on Z it is swing1, again 25. Both rows expect
// 22 to 40, so mixing up the two limits would let the bar sag towards 60 and fail.
INSTANTIATE_TEST_SUITE_P(Cases, ConeSwing,
                         ::testing::Values(SwingCase{"Round10", {0, 1, 0}, 10, 10, 7, 13},
                                           SwingCase{"Round45", {0, 1, 0}, 45, 45, 42, 48},
                                           SwingCase{"AboutTheThirdAxis", {0, 1, 0}, 60, 25, 22, 40},
                                           SwingCase{"AboutTheSwingAxis", {0, 0, 1}, 25, 60, 22, 40}),
                         [](const ::testing::TestParamInfo<SwingCase>& info) {
                             return std::string(info.param.name);
                         });

// Twisting a weightless bar hard either way stops at that side's limit.
struct TwistCase {
    const char* name;
    float torque;
    float reaches;
};

class ConeTwist : public PhysicsJoint, public ::testing::WithParamInterface<TwistCase> {};

TEST_P(ConeTwist, StopsAtEachSidesLimit) {
    Physics::SetGravity(Vector3::zero());
    Rigidbody* bar = Bar({0, 5, 0});
    auto* joint = bar->gameObject()->AddComponent<CharacterJoint>();
    joint->SetAxis({1, 0, 0});
    // The two limits differ in size, so swapped sides or a flipped sign show up as a wrong resting
    // angle.
    joint->SetTwistLimits(-10.0f, 50.0f);
    for (int i = 0; i < 120; ++i) {
        bar->AddTorque({GetParam().torque, 0, 0});
        Step();
    }
    const Vector3 up = bar->transform().up();
    // A turn by t about X takes up to (0, cos t, sin t), so atan2(z, y) gives t back with its
    // sign: at the upper limit up is about (0, 0.64, 0.77), which reads 50.
    const float twist = std::atan2(up.z, up.y) * kRadToDeg;
    EXPECT_NEAR(twist, GetParam().reaches, 5.0f);
}

INSTANTIATE_TEST_SUITE_P(Sides, ConeTwist,
                         ::testing::Values(TwistCase{"Positive", 5.0f, 50.0f},
                                           TwistCase{"Negative", -5.0f, -10.0f}),
                         [](const ::testing::TestParamInfo<TwistCase>& info) {
                             return std::string(info.param.name);
                         });

// Two bars, the second hanging from the first's far end; the first hangs from the world.
class JointedPair : public PhysicsJoint {
protected:
    void SetUp() override {
        PhysicsJoint::SetUp();
        root = Bar({0, 5, 0}, "root");
        root->gameObject()->AddComponent<FixedJoint>();
        tip = Bar({1, 5, 0}, "tip");
        joint = tip->gameObject()->AddComponent<HingeJoint>();
        joint->SetAxis({0, 0, 1});
        // Until this call the hinge has no connected body; the root's FixedJoint is left that way,
        // which ties it to the world.
        joint->SetConnectedBody(root);
    }
    float Gap() const {
        // The tip's origin and the root's local (1, 0, 0) are the same point at the start, so any
        // distance between them is stretch in the joint.
        return (tip->transform().position() - root->transform().TransformPoint({1, 0, 0})).Magnitude();
    }

    Rigidbody* root = nullptr;
    Rigidbody* tip = nullptr;
    HingeJoint* joint = nullptr;
};

TEST_F(JointedPair, LetsGoWhileTheConnectedBodyIsAwayAndHoldsAgainOnItsReturn) {
    StepSeconds(1.0f);
    ASSERT_TRUE(joint->IsHolding());
    EXPECT_LT(Gap(), 0.05f);
    root->gameObject()->SetActive(false);
    StepSeconds(0.5f);
    EXPECT_FALSE(joint->IsHolding());
    EXPECT_LT(tip->transform().position().y, 4.0f) << "falls free";
    // The tip has fallen away in the meantime. It is put back on the root's end and stopped before
    // the root returns, so the joint takes hold from a matching position.
    tip->transform().SetPosition(root->transform().TransformPoint({1, 0, 0}));
    tip->SetVelocity(Vector3::zero());
    root->gameObject()->SetActive(true);
    StepSeconds(1.0f);
    EXPECT_TRUE(joint->IsHolding());
    EXPECT_LT(Gap(), 0.05f);
    // Angles still count from the pose the pair was built in, where hanging straight down is -90;
    // the other 5 degrees are slack.
    EXPECT_GT(joint->angle(), -90.0f - 5.0f) << "the rest pose is kept";
}

TEST_F(JointedPair, AChangedShapeRebuildsTheBodyAndTheJointHoldsOn) {
    StepSeconds(0.5f);
    tip->GetComponent<BoxCollider>()->SetSize({1.0f, 0.2f, 0.2f});
    StepSeconds(0.5f);
    EXPECT_TRUE(joint->IsHolding());
    EXPECT_LT(Gap(), 0.05f);
}

TEST_F(JointedPair, DestroyingEitherBodyOrTheJointLeavesNothingBehind) {
    StepSeconds(0.2f);
    // The connected body goes first, then the joint, then the tip, with steps after each removal
    // so that the simulation runs on what remains. After the last one there is nothing to compare:
    // the steps only have to finish.
    Object::Destroy(root->gameObject());
    StepSeconds(0.2f);
    EXPECT_FALSE(joint->IsHolding()) << "the connected body is gone for good";
    EXPECT_LT(tip->transform().position().y, 5.0f);
    Object::Destroy(joint);
    Step();
    Object::Destroy(tip->gameObject());
    StepSeconds(0.2f);
}

TEST_F(JointedPair, ACopyJoinsItsOwnBodies) {
    // With the tip as a child of the root, one Instantiate call copies both bodies and the hinge
    // between them.
    tip->transform().SetParent(&root->transform());
    joint->SetConnectedBody(root);
    GameObject* copy = Instantiate(root->gameObject(), Vector3{10, 5, 0}, Quaternion::identity());
    ASSERT_NE(copy, nullptr);
    auto* copied = copy->GetComponentInChildren<HingeJoint>();
    ASSERT_NE(copied, nullptr);
    // The copied hinge must point at the copied root, not at the original one 10 m away.
    EXPECT_EQ(copied->connectedBody(), copy->GetComponent<Rigidbody>());
    StepSeconds(1.0f);
    EXPECT_TRUE(copied->IsHolding());
    EXPECT_LT((copied->transform().position() - copy->transform().TransformPoint({1, 0, 0})).Magnitude(),
              0.05f);
}

}  // namespace
