// Wheel settings and what the last physics step left; the world does the driving.
#include "engine/physics/wheel_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {
constexpr float kRadToDeg = 180.0f / 3.14159265358979f;
// Turns NaN and infinities into 0, so a bad steerAngle or suspensionDistance cannot spread into
// the pose that GetWorldPose returns.
float OrZero(float v) {
    return std::isfinite(v) ? v : 0.0f;
}
}  // namespace

WheelCollider::WheelCollider() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->AddWheel(this);
}

// Copies the settings only: state_ keeps its null initialiser, so the copy registers as a wheel of
// its own instead of sharing the other's step results.
WheelCollider::WheelCollider(const WheelCollider& other)
    : Behaviour(other),
      motorTorque(other.motorTorque),
      brakeTorque(other.brakeTorque),
      steerAngle(other.steerAngle),
      radius(other.radius),
      suspensionDistance(other.suspensionDistance),
      center(other.center),
      spring(other.spring),
      damper(other.damper),
      grip(other.grip),
      groundMask(other.groundMask),
      mass(other.mass) {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->AddWheel(this);
}

WheelCollider::~WheelCollider() {
    // Goes through the state's own world rather than Current(), which may be null or a different
    // world by now.
    if (state_ != nullptr) state_->world->RemoveWheel(this);
}

bool WheelCollider::isGrounded() const {
    return state_ != nullptr && state_->vehicle != nullptr && state_->grounded;
}

float WheelCollider::rpm() const {
    return state_ != nullptr && state_->vehicle != nullptr ? state_->rpm : 0.0f;
}

void WheelCollider::GetWorldPose(Vector3& pos, Quaternion& rot) const {
    if (state_ != nullptr && state_->vehicle != nullptr && state_->posed) {
        const Transform& body = state_->vehicle->body->owner->transform();
        // The stored pose is relative to the body, so the body's rotation and position are applied
        // but not its scale: an unrotated body at (10, 0, 0) with pos (1, -0.5, 2) gives (11,
        // -0.5, 2).
        pos = body.position() + body.rotation() * state_->pos;
        rot = body.rotation() * state_->rot;
        return;
    }
    // Driving nothing: hanging at full length, as the settings stand.
    const Transform& t = transform();
    const float spin = state_ != nullptr ? state_->spin * kRadToDeg : 0.0f;
    // Read right to left: spin about the axle, then steer about up, then the object's rotation.
    // Another order would tilt the axle as the wheel rolls.
    rot = t.rotation() * Quaternion::AngleAxis(OrZero(steerAngle), Vector3::up()) *
          Quaternion::AngleAxis(spin, Vector3::right());
    pos = t.TransformPoint(center) +
          t.rotation() * Vector3::down() * std::max(0.0f, OrZero(suspensionDistance));
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!isGrounded()) {
        hit = WheelHit();
        return false;
    }
    hit = state_->hit;
    return true;
}

void WheelCollider::ResetState() {
    if (state_ == nullptr) return;
    detail::WheelState& w = *state_;
    w.grounded = false;
    w.rpm = 0.0f;
    w.spin = 0.0f;
    // Sends GetWorldPose to its hanging pose even while the wheel still belongs to a vehicle.
    w.posed = false;
    w.hit = WheelHit();
    const detail::VehicleState* v = w.vehicle;
    if (v == nullptr) return;
    for (std::size_t i = 0; i < v->wheels.size(); ++i) {
        // A wheel's slot in v->wheels is also its index in the Bullet vehicle, so both lists must
        // keep the same order.
        if (v->wheels[i] != &w) continue;
        btWheelInfo& info = v->vehicle->getWheelInfo(static_cast<int>(i));
        info.m_rotation = 0.0f;
        info.m_deltaRotation = 0.0f;
        info.m_raycastInfo.m_isInContact = false;
        info.m_raycastInfo.m_suspensionLength = info.m_suspensionRestLength1;
        info.m_suspensionRelativeVelocity = 0.0f;
        info.m_wheelsSuspensionForce = 0.0f;
        // In Bullet 1 means full grip and lower values mean sliding.
        info.m_skidInfo = 1.0f;
    }
}

Rigidbody* WheelCollider::attachedRigidbody() const {
    if (state_ != nullptr && state_->target != nullptr) return state_->target->owner;
    return gameObject() != nullptr ? GetComponentInParent<Rigidbody>(true) : nullptr;
}

}  // namespace engine
