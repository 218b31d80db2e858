/*
 * Keeps the capsule's measures and axis, and after each accepted change asks through ShapeChanged
 * for a rebuild from what Describe reports.
 */
#include "engine/physics/capsule_collider.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace engine {

void CapsuleCollider::SetCenter(Vector3 center) {
    center_ = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = std::fabs(radius);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = std::fabs(height);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    // A refused direction returns before ShapeChanged, so the last valid axis stays and nothing is
    // rebuilt for it.
    if (direction < 0 || direction > 2) {
        Log::Error("CapsuleCollider: direction must be 0, 1 or 2, got " + std::to_string(direction));
        return;
    }
    direction_ = direction;
    ShapeChanged();
}

void CapsuleCollider::Describe(detail::ShapeDesc& desc) const {
    desc.kind = detail::ShapeDesc::Capsule;
    desc.center = center_;
    desc.radius = radius_;
    desc.height = height_;
    desc.direction = direction_;
}

}  // namespace engine
