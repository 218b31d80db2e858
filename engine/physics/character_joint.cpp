/*
 * Holds a limb joint's swing axis and limits within ranges Bullet can handle, and reports them to
 * the world through Describe whenever the constraint is built.
 */
#include "engine/physics/character_joint.h"

#include <algorithm>

namespace engine {

namespace {
constexpr float kMaxLimit = 177.0f;  // Bullet's cone misbehaves at a full half turn
}

void CharacterJoint::SetSwingAxis(Vector3 axis) {
    if (axis.SqrMagnitude() < 1e-12f) return;
    swingAxis_ = axis.Normalized();
    SettingsChanged();
}

void CharacterJoint::SetTwistLimits(float low, float high) {
    // The two limits are clamped to opposite sides of zero, so the rest pose stays inside the
    // range: (10, 200) becomes (0, 177).
    lowTwist_ = std::clamp(low, -kMaxLimit, 0.0f);
    highTwist_ = std::clamp(high, 0.0f, kMaxLimit);
    SettingsChanged();
}

void CharacterJoint::SetSwingLimits(float swing1, float swing2) {
    swing1_ = std::clamp(swing1, 0.0f, kMaxLimit);
    swing2_ = std::clamp(swing2, 0.0f, kMaxLimit);
    SettingsChanged();
}

void CharacterJoint::Describe(detail::JointDesc& desc) const {
    desc.kind = detail::JointDesc::ConeTwist;
    desc.secondaryAxis = swingAxis_;
    desc.useLimits = true;
    desc.low = lowTwist_;
    desc.high = highTwist_;
    desc.swing1 = swing1_;
    desc.swing2 = swing2_;
}

}  // namespace engine
