#pragma once
// HingeJoint: the body turns about 'axis' only (elbows, knees, doors). With limits on, its angle
// from the rest pose stays within [min, max] degrees, positive by the right hand about 'axis'.
#include "engine/physics/joint.h"

namespace engine {

struct JointLimits {
    float min = 0.0f;
    float max = 0.0f;
};

class HingeJoint final : public Joint {
public:
    HingeJoint() = default;
    HingeJoint(const HingeJoint&) = default;

    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool use);
    JointLimits limits() const { return limits_; }
    // Clamped to [-180, 180], min at most max.
    void SetLimits(JointLimits limits);
    // Degrees from the rest pose; 0 while the joint holds nothing.
    float angle() const;

    void Describe(detail::JointDesc& desc) const override;

private:
    bool useLimits_ = false;
    JointLimits limits_;
};

}  // namespace engine
