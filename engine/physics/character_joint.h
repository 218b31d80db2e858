#pragma once
// CharacterJoint: a ball joint for limbs. The body twists about 'axis' between lowTwistLimit and
// highTwistLimit, and its axis swings in an elliptic cone: up to swing1Limit about 'swingAxis' and up
// to swing2Limit about the axis across both. Degrees; limits at 0 lock that motion.
#include "engine/physics/joint.h"

namespace engine {

class CharacterJoint final : public Joint {
public:
    CharacterJoint() = default;
    CharacterJoint(const CharacterJoint&) = default;

    Vector3 swingAxis() const { return swingAxis_; }
    void SetSwingAxis(Vector3 axis);
    float lowTwistLimit() const { return lowTwist_; }
    float highTwistLimit() const { return highTwist_; }
    // low is clamped to [-177, 0], high to [0, 177].
    void SetTwistLimits(float low, float high);
    float swing1Limit() const { return swing1_; }
    float swing2Limit() const { return swing2_; }
    // Each clamped to [0, 177].
    void SetSwingLimits(float swing1, float swing2);

    void Describe(detail::JointDesc& desc) const override;

private:
    Vector3 swingAxis_{0.0f, 1.0f, 0.0f};
    float lowTwist_ = -20.0f;
    float highTwist_ = 70.0f;
    float swing1_ = 40.0f;
    float swing2_ = 40.0f;
};

}  // namespace engine
