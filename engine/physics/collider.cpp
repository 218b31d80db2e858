// Collider settings; the world does the building.
#include "engine/physics/collider.h"

#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"

namespace engine {

// The derived shape is not constructed yet at this point, so AddCollider can register the pointer
// but a call to Describe from there would not reach the shape's override.
Collider::Collider() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->AddCollider(this);
}

// state_ is left out of the initializers, so the copy starts with null and registers for itself
// instead of sharing the source's state.
Collider::Collider(const Collider& other)
    : Component(other), enabled_(other.enabled_), isTrigger_(other.isTrigger_), material_(other.material_) {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->AddCollider(this);
}

Collider::~Collider() {
    // Uses the world kept in state_, since the current one may be a different world by now.
    if (state_ != nullptr) state_->world->RemoveCollider(this);
}

void Collider::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (state_ != nullptr) state_->world->ColliderChanged(this, true);
}

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::SetMaterial(const PhysicMaterial& material) {
    material_ = material;
    // Passes false where shape changes pass true: friction and bounciness leave the geometry as it
    // was.
    if (state_ != nullptr) state_->world->ColliderChanged(this, false);
}

void Collider::ShapeChanged() {
    if (state_ != nullptr) state_->world->ColliderChanged(this, true);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (gameObject() == nullptr) return nullptr;
    // A live collider answers from the body the world joined it to, with no body meaning static;
    // otherwise the hierarchy is searched.
    if (state_ != nullptr && state_->live) return state_->body != nullptr ? state_->body->owner : nullptr;
    return GetComponentInParent<Rigidbody>(true);
}

Bounds Collider::bounds() const {
    if (state_ == nullptr || gameObject() == nullptr) return Bounds();
    return state_->world->BoundsOf(this);
}

}  // namespace engine
