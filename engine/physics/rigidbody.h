#pragma once
// Rigidbody: makes its object (and the colliders on it and its children, as one compound) a moving
// body of the physics world: mass, drag, gravity, kinematic motion, frozen axes, forces and impulses.
// Dynamic bodies write their pose back to the transform after each step; moving such a transform by
// hand teleports the body. Forces added in FixedUpdate act on the step that follows.
// With interpolation on (bodies the camera follows), the transform that the frame's Update,
// LateUpdate and drawing read lies between the body's last two physics poses, by the time left
// over in the fixed-step accumulator; FixedUpdate and the physics step see the true pose.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

namespace detail {
struct BodyState;
}

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

enum class RigidbodyInterpolation { None, Interpolate };

// Bits of Rigidbody::constraints; rotations freeze about the world axes.
struct RigidbodyConstraints {
    static constexpr std::uint32_t None = 0;
    static constexpr std::uint32_t FreezePositionX = 1u << 1;
    static constexpr std::uint32_t FreezePositionY = 1u << 2;
    static constexpr std::uint32_t FreezePositionZ = 1u << 3;
    static constexpr std::uint32_t FreezeRotationX = 1u << 4;
    static constexpr std::uint32_t FreezeRotationY = 1u << 5;
    static constexpr std::uint32_t FreezeRotationZ = 1u << 6;
    static constexpr std::uint32_t FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
    static constexpr std::uint32_t FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
    static constexpr std::uint32_t FreezeAll = FreezePosition | FreezeRotation;
};

class Rigidbody final : public Component {
public:
    Rigidbody();
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    float mass() const { return mass_; }
    // Clamped to at least 1e-7.
    void SetMass(float mass);
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    std::uint32_t constraints() const { return constraints_; }
    void SetConstraints(std::uint32_t constraints);
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float radiansPerSecond);
    RigidbodyInterpolation interpolation() const { return interpolation_; }
    void SetInterpolation(RigidbodyInterpolation interpolation);

    // Local space of the object, metres. Set values hold until reset to the shapes' own.
    Vector3 centerOfMass() const;
    void SetCenterOfMass(Vector3 local);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;
    // Diagonal of the inertia tensor in the object's axes.
    Vector3 inertiaTensor() const;
    void SetInertiaTensor(Vector3 tensor);
    void ResetInertiaTensor();

    Vector3 velocity() const;
    void SetVelocity(Vector3 velocity);
    // Radians per second, world axes.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 velocity);
    // World pose of the body: the last physics step's (not the drawn pose of an interpolated body).
    Vector3 position() const;
    Quaternion rotation() const;

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
    // A push away from 'position' fading linearly to nothing at 'radius' (0: no fading), applied at
    // the centre of mass; 'upwardsModifier' lowers the explosion centre for a lifting push.
    void AddExplosionForce(float explosionForce, Vector3 position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    // Moves the body to the pose during the next step (kinematic bodies push what they meet).
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();
    // World velocity of the body's material at a world point.
    Vector3 GetPointVelocity(Vector3 worldPoint) const;

private:
    detail::BodyState* state_ = nullptr;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    std::uint32_t constraints_ = RigidbodyConstraints::None;
    float maxAngularVelocity_ = 7.0f;
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
    bool customCenterOfMass_ = false;
    Vector3 centerOfMass_;
    bool customInertia_ = false;
    Vector3 inertia_ = Vector3::one();

    friend class PhysicsWorld;
};

}  // namespace engine
