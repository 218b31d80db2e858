// The physics world's joints: Bullet constraints built between two live bodies (or a body and the
// world) after the bodies, and taken out before either body leaves the world. Only a change of
// structure visits them; a step costs nothing beyond Bullet's own solve.
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics_world.h"

namespace engine {

using detail::BodyState;
using detail::BodyWanted;
using detail::JointDesc;
using detail::JointState;

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Any unit vector across 'v'.
Vector3 Across(Vector3 v) {
    const Vector3 pick = std::fabs(v.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
    return Vector3::Cross(v, pick).Normalized();
}

btMatrix3x3 Basis(Vector3 x, Vector3 y, Vector3 z) {
    return btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
}

// The joint's frame in its own object's unscaled frame: a cone's twist axis is X, a hinge's Z.
btTransform OwnFrame(const Joint& j, const JointDesc& d) {
    const Transform& t = j.transform();
    const Vector3 anchor = Quaternion::Inverse(t.rotation()) * (t.TransformPoint(j.anchor()) - t.position());
    const Vector3 axis = j.axis();
    btMatrix3x3 basis;
    if (d.kind == JointDesc::Hinge) {
        const Vector3 x = Across(axis);
        basis = Basis(x, Vector3::Cross(axis, x), axis);
    } else {
        Vector3 y = Vector3::ProjectOnPlane(d.secondaryAxis, axis);
        y = y.SqrMagnitude() > 1e-8f ? y.Normalized() : Across(axis);
        basis = Basis(axis, y, Vector3::Cross(axis, y));
    }
    return btTransform(basis, ToBt(anchor));
}

// From an object's unscaled frame to its Bullet body's, whose origin is the centre of mass.
btTransform InBody(const BodyState& b, const btTransform& inObject) {
    return btTransform(btMatrix3x3::getIdentity(), ToBt(-b.com)) * inObject;
}

}  // namespace

void PhysicsWorld::AddJoint(Joint* j) {
    auto* s = new JointState();
    s->world = this;
    s->owner = j;
    j->state_ = s;
    joints_.push_back(s);
    structureDirty_ = true;
}

void PhysicsWorld::RemoveJoint(Joint* j) {
    JointState* s = j->state_;
    if (s == nullptr) return;
    RemoveJointFromWorld(*s);
    std::erase(joints_, s);
    j->state_ = nullptr;
    delete s;
}

void PhysicsWorld::JointChanged(Joint* j) {
    if (j->state_ == nullptr) return;
    j->state_->dirty = true;
    structureDirty_ = true;
}

void PhysicsWorld::RemoveJointFromWorld(JointState& j) {
    if (j.constraint != nullptr) {
        world_->removeConstraint(j.constraint.get());
        j.constraint.reset();
    }
    j.a = j.b = nullptr;
    j.dirty = true;
}

void PhysicsWorld::BuildJoints() {
    for (JointState* j : joints_) {
        if (j->dirty || j->constraint == nullptr) BuildJoint(*j);
    }
}

void PhysicsWorld::BuildJoint(JointState& s) {
    RemoveJointFromWorld(s);
    Joint& j = *s.owner;
    if (j.gameObject() == nullptr) return;
    Rigidbody* own = j.GetComponent<Rigidbody>();
    if (own == nullptr || own->state_ == nullptr || !own->state_->live || own->state_->body == nullptr)
        return;
    Rigidbody* other = j.connectedBody();
    if (j.hadConnectedBody_ && other == nullptr) return;  // the connected body was destroyed
    BodyState* b = other != nullptr ? other->state_ : nullptr;
    if (other != nullptr && (b == nullptr || !b->live || b->body == nullptr || !BodyWanted(*other))) return;
    if (other == own) return;
    if (!j.hasRest_) j.CaptureRestPose();

    JointDesc d;
    j.Describe(d);
    const btTransform own_frame = OwnFrame(j, d);
    const btTransform rest(ToBt(j.restRotation_), ToBt(j.restPosition_));
    const btTransform frameA = InBody(*own->state_, own_frame);
    btTransform restFrame = rest * own_frame;
    if (d.kind == JointDesc::ConeTwist) {
        // Bullet's twist limit is symmetric: the connected side's frame turns to the middle of the two.
        restFrame.setBasis(
            restFrame.getBasis() *
            btMatrix3x3(btQuaternion(btVector3(1, 0, 0), 0.5f * (d.low + d.high) * kDegToRad)));
    }
    const btTransform frameB = b != nullptr ? InBody(*b, restFrame) : restFrame;
    btRigidBody& bodyA = *own->state_->body;
    btRigidBody& bodyB = b != nullptr ? *b->body : btTypedConstraint::getFixedBody();

    switch (d.kind) {
        case JointDesc::Fixed:
            s.constraint = std::make_unique<btFixedConstraint>(bodyA, bodyB, frameA, frameB);
            break;
        case JointDesc::Hinge: {
            auto hinge = std::make_unique<btHingeConstraint>(bodyA, bodyB, frameA, frameB);
            if (d.useLimits) hinge->setLimit(d.low * kDegToRad, d.high * kDegToRad);
            s.constraint = std::move(hinge);
            break;
        }
        case JointDesc::ConeTwist: {
            auto cone = std::make_unique<btConeTwistConstraint>(bodyA, bodyB, frameA, frameB);
            // Bullet's first span turns about the frame's Z, the second about its Y (the swing axis).
            const float twist = 0.5f * (d.high - d.low) * kDegToRad;
            cone->setLimit(d.swing2 * kDegToRad, d.swing1 * kDegToRad, twist);
            s.constraint = std::move(cone);
            break;
        }
    }
    s.a = own->state_;
    s.b = b;
    s.dirty = false;
    world_->addConstraint(s.constraint.get(), !j.enableCollision());
    bodyA.activate(true);
    if (b != nullptr) b->body->activate(true);
}

float PhysicsWorld::HingeAngle(const Joint& hinge) {
    const JointState* s = hinge.state_;
    auto* c = s != nullptr ? dynamic_cast<btHingeConstraint*>(s->constraint.get()) : nullptr;
    if (c == nullptr) return 0.0f;
    return c->getHingeAngle() / kDegToRad;
}

}  // namespace engine
