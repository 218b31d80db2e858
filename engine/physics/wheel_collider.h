#pragma once
// WheelCollider: a ray-cast wheel of the Rigidbody found on its object or above it. Its position
// (the transform plus 'center') is the top of its travel: each physics step a ray goes down from
// there, 'suspensionDistance' plus 'radius' long, against the layers of 'groundMask' (never
// triggers, never its own body), and the spring, damper, drive, brake and grip act on the body where
// it meets the ground. Every field is read at each physics step and may change at any time. A wheel
// is never part of the body's compound shape. The enabled wheels on active objects of one body drive
// it together; a body with none left is an ordinary body again (it rests on its colliders and may
// sleep).
#include "engine/core/component.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

class Collider;
class Rigidbody;

namespace detail {
struct WheelState;
}

struct WheelHit {
    Vector3 point;  // where the ray met the ground
    Vector3 normal;
    Vector3 forwardDir;  // the wheel's rolling direction on the ground
    Vector3 sidewaysDir;
    float force = 0.0f;  // suspension force, N
    Collider* collider = nullptr;
};

class WheelCollider final : public Behaviour {
public:
    WheelCollider();
    WheelCollider(const WheelCollider& other);
    ~WheelCollider() override;
    WheelCollider& operator=(const WheelCollider&) = delete;

    float motorTorque = 0.0f;  // N*m; drive force = torque / radius
    float brakeTorque = 0.0f;  // N*m; at most torque / radius * step impulse per step, less any drive
    float steerAngle = 0.0f;   // degrees, + turns the wheel toward +X (right)
    float radius = 0.4f;       // may change any time
    float suspensionDistance = 0.3f;
    Vector3 center;           // local to its transform; transform + center = top of travel
    float spring = 35000.0f;  // N/m
    float damper = 4500.0f;   // N*s/m
    float grip = 1.0f;        // friction slip factor (1 a road tyre)
    int groundMask = ~0;      // layers the ray sees
    float mass = 20.0f;       // for rpm/inertia only

    // As of the last physics step (false, 0 and the hanging pose while it drives no body).
    bool isGrounded() const;
    // Rolling speed, revolutions per minute.
    float rpm() const;
    // Wheel centre (at the suspension's present length) and its rotation with steer and spin, carried
    // by the body as it is drawn (an interpolated body's wheels stay on it).
    void GetWorldPose(Vector3& pos, Quaternion& rot) const;
    bool GetGroundHit(WheelHit& hit) const;
    // Forgets what the steps left: no contact, no spin, the suspension at rest, until the next step.
    void ResetState();
    Rigidbody* attachedRigidbody() const;

private:
    detail::WheelState* state_ = nullptr;

    friend class PhysicsWorld;
};

}  // namespace engine
