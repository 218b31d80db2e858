/*
 * Holds a sphere's centre and radius, reports each change through ShapeChanged, and writes both
 * unscaled into the ShapeDesc that Describe receives.
 */
#include "engine/physics/sphere_collider.h"

#include <cmath>

namespace engine {

void SphereCollider::SetCenter(Vector3 center) {
    center_ = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    radius_ = std::fabs(radius);
    ShapeChanged();
}

void SphereCollider::Describe(detail::ShapeDesc& desc) const {
    desc.kind = detail::ShapeDesc::Sphere;
    desc.center = center_;
    desc.radius = radius_;
}

}  // namespace engine
