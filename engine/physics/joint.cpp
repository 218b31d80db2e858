// Joint settings and rest pose; the world builds the Bullet constraints.
#include "engine/physics/joint.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"

namespace engine {

Joint::Joint() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->AddJoint(this);
}

// The copy takes over the source's rest pose and connected body, so its limits count from the same
// pose. state_ is not copied; the copy registers for itself and needs a constraint of its own.
Joint::Joint(const Joint& other)
    : Component(other),
      connectedBody_(other.connectedBody_),
      hadConnectedBody_(other.hadConnectedBody_),
      anchor_(other.anchor_),
      axis_(other.axis_),
      enableCollision_(other.enableCollision_),
      hasRest_(other.hasRest_),
      restPosition_(other.restPosition_),
      restRotation_(other.restRotation_) {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->AddJoint(this);
}

Joint::~Joint() {
    if (state_ != nullptr) state_->world->RemoveJoint(this);
}

Rigidbody* Joint::connectedBody() const {
    return connectedBody_.get();
}

void Joint::SetConnectedBody(Rigidbody* body) {
    connectedBody_ = body;
    // Remembered apart from the reference, so that a joint whose body was destroyed can be told
    // from one tied to the world.
    hadConnectedBody_ = body != nullptr;
    hasRest_ = false;
    // Without an object there is no transform to read; hasRest_ then stays false and the pose is
    // left to be taken later.
    if (gameObject() != nullptr) CaptureRestPose();
    SettingsChanged();
}

// Expresses this object's pose in the connected body's frame, ignoring scale, or in world space
// without a body. With the body unrotated at (1, 0, 0) and this object at (3, 0, 0), the rest
// position is (2, 0, 0).
void Joint::CaptureRestPose() {
    const Transform& self = transform();
    Vector3 p = self.position();
    Quaternion r = self.rotation();
    if (Rigidbody* other = connectedBody_.get()) {
        const Quaternion inv = Quaternion::Inverse(other->transform().rotation());
        p = inv * (p - other->transform().position());
        r = inv * r;
    }
    restPosition_ = p;
    restRotation_ = r.Normalized();
    hasRest_ = true;
}

void Joint::SetAnchor(Vector3 anchor) {
    anchor_ = anchor;
    SettingsChanged();
}

void Joint::SetAxis(Vector3 axis) {
    if (axis.SqrMagnitude() < 1e-12f) return;  // no direction: keep the last
    axis_ = axis.Normalized();
    SettingsChanged();
}

void Joint::SetEnableCollision(bool enable) {
    enableCollision_ = enable;
    SettingsChanged();
}

bool Joint::IsHolding() const {
    return state_ != nullptr && state_->constraint != nullptr;
}

void Joint::SettingsChanged() {
    if (state_ != nullptr) state_->world->JointChanged(this);
}

}  // namespace engine
