#pragma once
// FixedJoint: holds the body at its rest pose relative to the connected body (or the world).
#include "engine/physics/joint.h"

namespace engine {

class FixedJoint final : public Joint {
public:
    FixedJoint() = default;
    FixedJoint(const FixedJoint&) = default;

    void Describe(detail::JointDesc& desc) const override { desc.kind = detail::JointDesc::Fixed; }
};

}  // namespace engine
