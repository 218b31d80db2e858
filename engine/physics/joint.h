#pragma once
// Joint: ties the Rigidbody on its object to 'connectedBody', or to the world without one, at
// 'anchor' (this object's local space). The two objects' poses when the connected body is set (or
// at the joint's first build, when it never was) are the joint's rest pose: limits count from it, and
// it stays the same while the bodies leave the world and come back (disabled, pooled, rebuilt). A
// joint holds only while its own body and its connected body are in the world; a joint whose
// connected body was destroyed holds nothing. Kinds: CharacterJoint, HingeJoint, FixedJoint.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

class Rigidbody;

namespace detail {
struct JointState;

// What the world builds a Bullet constraint from (angles in degrees).
struct JointDesc {
    enum Kind { Fixed, Hinge, ConeTwist } kind = Fixed;
    Vector3 secondaryAxis{0.0f, 1.0f, 0.0f};
    bool useLimits = false;
    float low = 0.0f;
    float high = 0.0f;
    float swing1 = 0.0f;
    float swing2 = 0.0f;
};
}  // namespace detail

class Joint : public Component {
public:
    ~Joint() override;

    Rigidbody* connectedBody() const;
    // Takes the two objects' current poses as the rest pose (null: the world).
    void SetConnectedBody(Rigidbody* body);
    Vector3 anchor() const { return anchor_; }
    void SetAnchor(Vector3 anchor);
    // The main axis in this object's local space (the hinge's axis, the twist axis).
    Vector3 axis() const { return axis_; }
    void SetAxis(Vector3 axis);
    // Whether the two bodies still collide with each other.
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool enable);

    // The joint holds its bodies now.
    bool IsHolding() const;

    virtual void Describe(detail::JointDesc& desc) const = 0;

protected:
    Joint();
    Joint(const Joint& other);
    // Setters call this so the world rebuilds the constraint before its next step.
    void SettingsChanged();

private:
    void CaptureRestPose();

    detail::JointState* state_ = nullptr;
    Ref<Rigidbody> connectedBody_;
    bool hadConnectedBody_ = false;
    Vector3 anchor_;
    Vector3 axis_{1.0f, 0.0f, 0.0f};
    bool enableCollision_ = false;
    // This object's pose in the connected object's unscaled frame (in the world without one).
    bool hasRest_ = false;
    Vector3 restPosition_;
    Quaternion restRotation_;

    friend class PhysicsWorld;
};

}  // namespace engine
