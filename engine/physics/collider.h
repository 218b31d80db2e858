#pragma once
// Collider: the base of the shapes the physics world collides, triggers and queries (BoxCollider,
// SphereCollider, CapsuleCollider, MeshCollider). A collider without a Rigidbody above it is static
// and follows its transform when moved; one under a Rigidbody joins that body's compound. Every
// setting may change at run time: the world rebuilds what it needs before its next step or query.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/bounds.h"
#include "engine/math/vector3.h"
#include "engine/physics/physic_material.h"

namespace engine {

class Rigidbody;

namespace detail {
struct ColliderState;

// What the world builds a Bullet shape from (sizes unscaled, in the collider's local space).
struct ShapeDesc {
    enum Kind { Box, Sphere, Capsule, Mesh } kind = Box;
    Vector3 center;
    Vector3 size = Vector3::one();
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
    const std::vector<Vector3>* vertices = nullptr;
    const std::vector<int>* indices = nullptr;
};
}  // namespace detail

class Collider : public Component {
public:
    ~Collider() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    const PhysicMaterial& material() const { return material_; }
    void SetMaterial(const PhysicMaterial& material);

    // The nearest Rigidbody on this object or above it; null for a static collider.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the shape (an empty box at the position while not in the world).
    Bounds bounds() const;
    Vector3 ClosestPointOnBounds(Vector3 position) const { return bounds().ClosestPoint(position); }

    virtual void Describe(detail::ShapeDesc& desc) const = 0;

protected:
    Collider();
    Collider(const Collider& other);
    // Setters of the shape call this so the world rebuilds the shape.
    void ShapeChanged();

private:
    detail::ColliderState* state_ = nullptr;
    bool enabled_ = true;
    bool isTrigger_ = false;
    PhysicMaterial material_;

    friend class PhysicsWorld;
};

}  // namespace engine
