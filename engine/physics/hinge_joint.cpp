/*
 * Keeps the hinge's limits ordered and in range for the world to build from, and reads the current
 * angle back from the built constraint.
 */
#include "engine/physics/hinge_joint.h"

#include <algorithm>

#include "engine/physics/physics_world.h"

namespace engine {

void HingeJoint::SetUseLimits(bool use) {
    useLimits_ = use;
    SettingsChanged();
}

void HingeJoint::SetLimits(JointLimits limits) {
    limits.min = std::clamp(limits.min, -180.0f, 180.0f);
    // Clamped from the already clamped min, so max cannot fall below it: {90, 45} becomes {90,
    // 90}.
    limits.max = std::clamp(limits.max, limits.min, 180.0f);
    limits_ = limits;
    SettingsChanged();
}

float HingeJoint::angle() const {
    if (!IsHolding()) return 0.0f;
    return PhysicsWorld::HingeAngle(*this);
}

void HingeJoint::Describe(detail::JointDesc& desc) const {
    desc.kind = detail::JointDesc::Hinge;
    desc.useLimits = useLimits_;
    desc.low = limits_.min;
    desc.high = limits_.max;
}

}  // namespace engine
