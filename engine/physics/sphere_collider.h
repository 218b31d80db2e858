#pragma once
// SphereCollider: a sphere of 'radius' around 'center'; the object's largest scale axis scales it.
#include "engine/physics/collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    SphereCollider() = default;
    SphereCollider(const SphereCollider&) = default;

    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center);
    float radius() const { return radius_; }
    void SetRadius(float radius);

    void Describe(detail::ShapeDesc& desc) const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
};

}  // namespace engine
