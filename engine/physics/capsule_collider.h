#pragma once
// CapsuleCollider: a capsule of 'radius' and total 'height' (caps included) along the local axis
// 'direction' (0 X, 1 Y, 2 Z) around 'center'. A height below twice the radius gives a sphere.
#include "engine/physics/collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(const CapsuleCollider&) = default;

    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center);
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    int direction() const { return direction_; }
    // Values outside 0..2 are logged and ignored.
    void SetDirection(int direction);

    void Describe(detail::ShapeDesc& desc) const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
