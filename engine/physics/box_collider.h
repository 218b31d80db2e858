#pragma once
// BoxCollider: a box of 'size' around 'center' in the object's local space.
#include "engine/physics/collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider&) = default;

    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center);
    Vector3 size() const { return size_; }
    // Negative edges are taken as their absolute length.
    void SetSize(Vector3 size);

    void Describe(detail::ShapeDesc& desc) const override;

private:
    Vector3 center_;
    Vector3 size_ = Vector3::one();
};

}  // namespace engine
