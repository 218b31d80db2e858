// Rigidbody: settings kept on the component, motion read from and written to its Bullet body.
#include "engine/physics/rigidbody.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A NaN or infinite push would spread to every body it touches: refuse it.
bool Refuse(const Rigidbody& rb, const char* what, Vector3 v) {
    if (Finite(v)) return false;
    Log::Error(std::string("Rigidbody ") + (rb.gameObject() != nullptr ? rb.name() : std::string()) + ": " + what +
               " is not finite; ignored");
    return true;
}

// Null when the component has no state or when the world's BodyOf returns none, so callers test
// the result. The const_cast lets const getters such as velocity() go through the same lookup.
btRigidBody* Body(const Rigidbody* rb, detail::BodyState* s) {
    return s != nullptr ? s->world->BodyOf(const_cast<Rigidbody*>(rb)) : nullptr;
}
}  // namespace

Rigidbody::Rigidbody() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->AddBody(this);
}

// Settings are copied but state_ is left out, since that record belongs to the other component.
// The copy registers for itself, and neither the other body's motion nor its pending move targets
// come along.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      mass_(other.mass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      useGravity_(other.useGravity_),
      isKinematic_(other.isKinematic_),
      constraints_(other.constraints_),
      maxAngularVelocity_(other.maxAngularVelocity_),
      interpolation_(other.interpolation_),
      customCenterOfMass_(other.customCenterOfMass_),
      centerOfMass_(other.centerOfMass_),
      customInertia_(other.customInertia_),
      inertia_(other.inertia_) {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->AddBody(this);
}

Rigidbody::~Rigidbody() {
    // Goes through the world stored in the state, not PhysicsWorld::Current(), so the body leaves
    // the world that holds its record even if another is current by then.
    if (state_ != nullptr) state_->world->RemoveBody(this);
}

void Rigidbody::SetMass(float mass) {
    if (!std::isfinite(mass)) {
        Log::Error("Rigidbody " + name() + ": mass is not finite; kept " + std::to_string(mass_));
        return;
    }
    // The floor keeps later divisions by mass defined, such as spring / mass for wheels. The
    // finite test has to come first, because std::max(mass, 1e-7f) would return a NaN mass
    // unchanged.
    mass_ = std::max(mass, 1e-7f);
    if (state_ != nullptr) state_->world->ApplyMassProperties(*state_);
}

// No call to the world is needed: SyncBodies reads the value at each step and scales the velocity
// by 1 / (1 + drag * dt). With drag 0.5 and dt 0.02 that is 1 / 1.01, about 0.99. With zero as the
// first argument, std::max turns NaN into 0.
void Rigidbody::SetDrag(float drag) { drag_ = std::max(0.0f, drag); }
void Rigidbody::SetAngularDrag(float drag) { angularDrag_ = std::max(0.0f, drag); }

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    if (state_ != nullptr) state_->world->ApplyFlags(*state_);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    // Which pairs may meet changes with it: rebuild.
    if (state_ != nullptr) state_->world->BodyChanged(this);
}

void Rigidbody::SetConstraints(std::uint32_t constraints) {
    constraints_ = constraints;
    if (state_ != nullptr) state_->world->ApplyFlags(*state_);
}

void Rigidbody::SetInterpolation(RigidbodyInterpolation interpolation) {
    interpolation_ = interpolation;
    if (state_ != nullptr)
        state_->world->SetInterpolated(*state_, interpolation == RigidbodyInterpolation::Interpolate);
}

// The present spin is not touched here. WriteBack caps an active dynamic body after the step, and
// SetAngularVelocity caps its own argument at once.
void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) { maxAngularVelocity_ = std::max(0.0f, radiansPerSecond); }

Vector3 Rigidbody::centerOfMass() const {
    if (customCenterOfMass_) return centerOfMass_;
    // Called for its effect on the state, not for its result; defaultCom is read after it.
    Body(this, state_);
    return state_ != nullptr ? state_->defaultCom : Vector3::zero();
}

void Rigidbody::SetCenterOfMass(Vector3 local) {
    customCenterOfMass_ = true;
    centerOfMass_ = local;
    // A full BodyChanged rather than ApplyMassProperties, because poses depend on the centre too:
    // MoveChildInBody subtracts it from child shapes and WriteBack subtracts it to recover the
    // transform's position.
    if (state_ != nullptr) state_->world->BodyChanged(this);
}

void Rigidbody::ResetCenterOfMass() {
    customCenterOfMass_ = false;
    if (state_ != nullptr) state_->world->BodyChanged(this);
}

Vector3 Rigidbody::worldCenterOfMass() const {
    if (btRigidBody* b = Body(this, state_)) return FromBt(b->getCenterOfMassPosition());
    return transform().TransformPoint(Vector3::zero());
}

Vector3 Rigidbody::inertiaTensor() const {
    if (customInertia_) return inertia_;
    Body(this, state_);
    if (state_ == nullptr) return Vector3::one();
    // The default is held per unit of mass, so it follows SetMass: 0.4 on an axis with mass 10
    // reads 4. A custom tensor is returned as it was set, whatever the mass.
    return FromBt(state_->defaultInertia) * mass_;
}

void Rigidbody::SetInertiaTensor(Vector3 tensor) {
    customInertia_ = true;
    inertia_ = tensor;
    if (state_ != nullptr) state_->world->ApplyMassProperties(*state_);
}

void Rigidbody::ResetInertiaTensor() {
    customInertia_ = false;
    if (state_ != nullptr) state_->world->ApplyMassProperties(*state_);
}

Vector3 Rigidbody::velocity() const {
    btRigidBody* b = Body(this, state_);
    return b != nullptr ? FromBt(b->getLinearVelocity()) : Vector3::zero();
}

void Rigidbody::SetVelocity(Vector3 v) {
    if (Refuse(*this, "velocity", v)) return;
    if (btRigidBody* b = Body(this, state_)) {
        // Frozen axes keep still whatever is asked.
        b->setLinearVelocity(ToBt(v) * b->getLinearFactor());
        // Setting zero does not wake a sleeping body.
        if (v.SqrMagnitude() > 0.0f) b->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    btRigidBody* b = Body(this, state_);
    return b != nullptr ? FromBt(b->getAngularVelocity()) : Vector3::zero();
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
    if (Refuse(*this, "angular velocity", w)) return;
    if (btRigidBody* b = Body(this, state_)) {
        const float maxW = maxAngularVelocity_;
        // Keeps the direction and cuts the length: with a limit of 7, (0, 14, 0) becomes (0, 7,
        // 0).
        if (w.SqrMagnitude() > maxW * maxW) w = w.Normalized() * maxW;
        b->setAngularVelocity(ToBt(w) * b->getAngularFactor());
        if (w.SqrMagnitude() > 0.0f) b->activate(true);
    }
}

// An interpolated body's transform may show the drawn pose.
Vector3 Rigidbody::position() const {
    return state_ != nullptr && state_->hasDrawn ? state_->currPos : transform().position();
}
Quaternion Rigidbody::rotation() const {
    return state_ != nullptr && state_->hasDrawn ? state_->currRot : transform().rotation();
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (Refuse(*this, "force", force)) return;
    btRigidBody* b = Body(this, state_);
    if (b == nullptr || isKinematic_) return;
    // Bullet does not integrate a sleeping body, so it has to be woken for the push to move it.
    b->activate(true);
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force: b->applyCentralForce(f); break;
        // Bullet divides by the mass again during the step: an acceleration of 3 on mass 4 goes in
        // as force 12 and comes out as 3.
        case ForceMode::Acceleration: b->applyCentralForce(f * mass_); break;
        case ForceMode::Impulse: b->applyCentralImpulse(f); break;
        // Bullet's force and impulse calls apply the linear factor themselves, but
        // setLinearVelocity does not, so frozen axes are masked here.
        case ForceMode::VelocityChange: b->setLinearVelocity(b->getLinearVelocity() + f * b->getLinearFactor()); break;
    }
}

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) { AddForce(transform().TransformDirection(force), mode); }

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (Refuse(*this, "torque", torque)) return;
    btRigidBody* b = Body(this, state_);
    if (b == nullptr || isKinematic_) return;
    b->activate(true);
    const btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force: b->applyTorque(t); break;
        case ForceMode::Impulse: b->applyTorqueImpulse(t); break;
        // Acceleration over one step, and a direct change: both ignore the inertia.
        case ForceMode::Acceleration:
            // Changes the spin at once instead of during the step: 5 with a step of 0.02 adds 0.1
            // radians per second.
            b->setAngularVelocity(b->getAngularVelocity() + t * b->getAngularFactor() * Time::fixedDeltaTime());
            break;
        case ForceMode::VelocityChange: b->setAngularVelocity(b->getAngularVelocity() + t * b->getAngularFactor()); break;
    }
}

void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode) { AddTorque(transform().TransformDirection(torque), mode); }

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
    // One test covers both vectors, since a NaN or infinity in either leaves the sum non-finite,
    // even when opposite infinities meet.
    if (Refuse(*this, "force or position", force + position)) return;
    btRigidBody* b = Body(this, state_);
    if (b == nullptr || isKinematic_) return;
    b->activate(true);
    // Bullet wants the arm from the centre of mass, in world axes. A zero arm gives a push without
    // spin.
    const btVector3 rel = ToBt(position) - b->getCenterOfMassPosition();
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force: b->applyForce(f, rel); break;
        case ForceMode::Acceleration: b->applyForce(f * mass_, rel); break;
        case ForceMode::Impulse: b->applyImpulse(f, rel); break;
        // Multiplying by the mass makes the linear change exactly f, while the spin that the arm
        // adds still depends on the inertia.
        case ForceMode::VelocityChange: b->applyImpulse(f * mass_, rel); break;
    }
}

void Rigidbody::AddExplosionForce(float explosionForce, Vector3 position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    btRigidBody* b = Body(this, state_);
    if (b == nullptr || isKinematic_) return;
    // Lowering the centre tilts the push upwards. Distance is measured from this lowered point, so
    // the modifier also affects the range test and the fade.
    const Vector3 centre = position - Vector3::up() * upwardsModifier;
    const Vector3 at = worldCenterOfMass();
    const Vector3 away = at - centre;
    const float distance = away.Magnitude();
    if (radius > 0.0f && distance > radius) return;
    // Linear falloff: force 100 at distance 4 with radius 10 fades to 0.6, a push of 60. A radius
    // of zero or less means full strength at any distance.
    const float fade = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // Standing on the centre: straight up.
    const Vector3 dir = distance > 1e-6f ? away / distance : Vector3::up();
    AddForceAtPosition(dir * (explosionForce * fade), at, mode);
}

// Stores a target for the next step, and a later call before then replaces it. SyncBodies hands it
// to Bullet: a kinematic body gets a velocity from the move, a dynamic one is teleported.
// WriteBack then clears it.
void Rigidbody::MovePosition(Vector3 position) {
    if (Refuse(*this, "target position", position)) return;
    if (state_ == nullptr) return;
    state_->hasMoveTarget = true;
    state_->movePos = position;
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    if (state_ == nullptr) return;
    // Separate from the position flag: with just one set, SyncBodies takes the other half of the
    // pose from the transform.
    state_->hasMoveRot = true;
    state_->moveRot = rotation.Normalized();
}

bool Rigidbody::IsSleeping() const {
    btRigidBody* b = Body(this, state_);
    return b != nullptr && !isKinematic_ && !b->isActive();
}

void Rigidbody::WakeUp() {
    if (btRigidBody* b = Body(this, state_)) b->activate(true);
}

void Rigidbody::Sleep() {
    btRigidBody* b = Body(this, state_);
    if (b == nullptr || isKinematic_) return;
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    // Bullet ignores this call while the state is DISABLE_DEACTIVATION, which BuildVehicle forces
    // on a body with live wheels; such a body loses its velocity but stays active.
    b->setActivationState(ISLAND_SLEEPING);
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
    btRigidBody* b = Body(this, state_);
    if (b == nullptr) return Vector3::zero();
    // Despite the Bullet method's name, the argument is a world-axes offset from the centre of
    // mass; the result is the linear velocity plus the spin crossed with that offset.
    return FromBt(b->getVelocityInLocalPoint(ToBt(worldPoint) - b->getCenterOfMassPosition()));
}

}  // namespace engine
