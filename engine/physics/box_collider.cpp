/*
 * Stores a box's center and size and, after either changes, asks the world through ShapeChanged to
 * rebuild the shape that Describe reports.
 */
#include "engine/physics/box_collider.h"

#include <cmath>

namespace engine {

void BoxCollider::SetCenter(Vector3 center) {
    center_ = center;
    ShapeChanged();
}

void BoxCollider::SetSize(Vector3 size) {
    size_ = {std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)};
    ShapeChanged();
}

void BoxCollider::Describe(detail::ShapeDesc& desc) const {
    desc.kind = detail::ShapeDesc::Box;
    desc.center = center_;
    desc.size = size_;
}

}  // namespace engine
