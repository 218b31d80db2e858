// The physics world's ray-cast wheels: one Bullet vehicle per body that has live wheels, built again
// when that set of wheels changes and gone with the last of them. Before each Bullet step the
// wheels' settings go to their vehicle and it pushes its body; after it each wheel keeps what its ray
// found and where the body took it.
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"

namespace engine {

using detail::BodyState;
using detail::Finite;
using detail::VehicleState;
using detail::WheelState;

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;
constexpr float kRadPerSecToRpm = 60.0f / (2.0f * 3.14159265358979f);
// The spring alone limits the wheel's push; Bullet's default cap (6 kN) would drop a loaded car.
constexpr float kMaxSuspensionForce = 1e9f;
// Airborne wheels: the fastest spin a motor gives them, radians per second.
constexpr float kMaxFreeSpin = 300.0f;

// Casts each wheel's ray with that wheel's mask. Bullet casts the rays of one vehicle in wheel order
// once per update, so a count tells which wheel asks.
class WheelRaycaster final : public btVehicleRaycaster {
public:
    WheelRaycaster(PhysicsWorld& world, VehicleState& vehicle) : world_(world), vehicle_(vehicle) {}

    void Restart() { next_ = 0; }

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        const std::size_t index = next_++;
        if (index >= vehicle_.wheels.size()) return nullptr;
        WheelState& w = *vehicle_.wheels[index];
        w.hit.collider = nullptr;
        RaycastHit hit;
        const Vector3 a = FromBt(from);
        const Vector3 b = FromBt(to);
        if (!world_.WheelRayQuery(a, b, w.owner->groundMask, vehicle_.body, hit)) return nullptr;
        const float length = (b - a).Magnitude();
        result.m_hitPointInWorld = ToBt(hit.point);
        result.m_hitNormalInWorld = ToBt(hit.normal);
        result.m_distFraction = length > 0.0f ? hit.distance / length : 0.0f;
        w.hit.collider = hit.collider;
        return hit.collider;  // Bullet only asks whether something was hit
    }

private:
    PhysicsWorld& world_;
    VehicleState& vehicle_;
    std::size_t next_ = 0;
};

class WheelVehicle final : public btRaycastVehicle {
public:
    WheelVehicle(const btVehicleTuning& tuning, btRigidBody* chassis, PhysicsWorld& world, VehicleState& v)
        : btRaycastVehicle(tuning, chassis, &raycaster_), raycaster_(world, v) {
        setCoordinateSystem(0, 1, 2);  // right X, up Y, forward Z, as the engine's axes
    }

    void updateVehicle(btScalar step) override {
        raycaster_.Restart();
        btRaycastVehicle::updateVehicle(step);
    }

private:
    WheelRaycaster raycaster_;
};

bool Usable(float v) {
    return std::isfinite(v);
}

[[gnu::cold]] void LogRefusedWheel(const WheelCollider& c) {
    Log::Error("physics: wheel " + c.name() +
               " has a non-finite or out-of-range setting; it keeps its last good values");
}

// Takes the wheel's settings that can go to Bullet; an unusable one keeps its last good value.
void ReadSettings(WheelState& w, const btTransform& chassis) {
    const WheelCollider& c = *w.owner;
    bool ok = true;
    auto take = [&ok](float v, bool good, float& into) {
        if (good) {
            into = v;
        } else {
            ok = false;
        }
    };
    take(c.radius, Usable(c.radius) && c.radius > 0.0f, w.radius);
    take(c.suspensionDistance, Usable(c.suspensionDistance) && c.suspensionDistance >= 0.0f, w.distance);
    take(c.steerAngle, Usable(c.steerAngle), w.steer);
    take(c.motorTorque, Usable(c.motorTorque), w.motor);
    take(c.brakeTorque, Usable(c.brakeTorque), w.brake);
    take(c.spring, Usable(c.spring) && c.spring >= 0.0f, w.spring);
    take(c.damper, Usable(c.damper) && c.damper >= 0.0f, w.damper);
    take(c.grip, Usable(c.grip) && c.grip >= 0.0f, w.grip);
    const Vector3 top = c.transform().TransformPoint(c.center);
    if (Finite(top)) {
        w.connection = chassis.invXform(ToBt(top));
    } else {
        ok = false;
    }
    if (!ok && !w.refused) LogRefusedWheel(c);
    w.refused = !ok;
}

// The wheel's settings onto its Bullet wheel. Bullet's spring and damper are per kilogram of chassis.
void ApplySettings(const WheelState& w, btWheelInfo& info, const btTransform& chassis, float mass, float dt) {
    const Quaternion r = w.owner->transform().rotation();
    const btMatrix3x3& basis = chassis.getBasis();
    info.m_chassisConnectionPointCS = w.connection;
    info.m_wheelDirectionCS = ToBt(r * Vector3::down()) * basis;  // into the chassis' axes
    info.m_wheelAxleCS = ToBt(r * Vector3::left()) * basis;
    info.m_suspensionRestLength1 = w.distance;
    // Travel from the top of the stroke down to full length; past the top the spring goes on
    // pushing, so a wheel with no travel still carries the car.
    info.m_maxSuspensionTravelCm = (w.distance + w.radius) * 100.0f;
    info.m_wheelsRadius = w.radius;
    info.m_suspensionStiffness = w.spring / mass;
    info.m_wheelsDampingCompression = w.damper / mass;
    info.m_wheelsDampingRelaxation = w.damper / mass;
    info.m_frictionSlip = w.grip;
    info.m_maxSuspensionForce = kMaxSuspensionForce;
    info.m_steering = w.steer * kDegToRad;
    // Bullet's wheel either drives or brakes: with both, the brake first takes its share of the drive.
    const float drive = w.motor / w.radius;
    const float brake = std::max(0.0f, w.brake) / w.radius;
    const float left = std::fabs(drive) - brake;
    info.m_engineForce = left > 0.0f ? std::copysign(left, drive) : 0.0f;
    info.m_brake = drive == 0.0f ? brake * dt : std::max(0.0f, -left) * dt;
}

}  // namespace

// ---- registration -------------------------------------------------------------------------------

void PhysicsWorld::AddWheel(WheelCollider* c) {
    auto* w = new WheelState();
    w->world = this;
    w->owner = c;
    c->state_ = w;
    wheels_.push_back(w);
    wheelsDirty_ = true;
}

void PhysicsWorld::RemoveWheel(WheelCollider* c) {
    WheelState* w = c->state_;
    if (w == nullptr) return;
    if (w->vehicle != nullptr) DropVehicle(*w->vehicle->body);
    std::erase(wheels_, w);
    c->state_ = nullptr;
    delete w;
    wheelsDirty_ = true;
}

void PhysicsWorld::ForgetWheelBody(const BodyState& b) {
    for (WheelState* w : wheels_) {
        if (w->body == &b) w->body = nullptr;
        if (w->target == &b) w->target = nullptr;
        w->resolved = false;
    }
    wheelsDirty_ = true;
}

// ---- vehicles -----------------------------------------------------------------------------------

void PhysicsWorld::BuildVehicle(BodyState& b) {
    auto* v = new VehicleState();
    v->body = &b;
    b.vehicle = v;
    for (WheelState* w : wheels_) {
        if (w->target == &b) {
            w->vehicle = v;
            v->wheels.push_back(w);
        }
    }
    btRigidBody& chassis = *b.body;
    const btRaycastVehicle::btVehicleTuning tuning;
    v->vehicle = std::make_unique<WheelVehicle>(tuning, &chassis, *this, *v);
    const btTransform& pose = chassis.getWorldTransform();
    const float mass = b.owner->mass();
    const float dt = Time::fixedDeltaTime();
    for (WheelState* w : v->wheels) {
        ReadSettings(*w, pose);
        btWheelInfo& info = v->vehicle->addWheel(w->connection, btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                                 w->distance, w->radius, tuning, false);
        ApplySettings(*w, info, pose, mass, dt);
        info.m_rotation = w->spin;
    }
    // Bullet would put it to sleep under wheels that still push it; it sleeps again once they are gone.
    chassis.forceActivationState(DISABLE_DEACTIVATION);
    vehicles_.push_back(v);
}

void PhysicsWorld::DropVehicle(BodyState& b) {
    VehicleState* v = b.vehicle;
    if (v == nullptr) return;
    for (WheelState* w : v->wheels) {
        w->vehicle = nullptr;
        w->grounded = false;
        w->rpm = 0.0f;
        w->hit = WheelHit();
        w->posed = false;
    }
    if (b.body != nullptr && !b.owner->isKinematic()) b.body->forceActivationState(ACTIVE_TAG);
    std::erase(vehicles_, v);
    delete v;
    b.vehicle = nullptr;
    wheelsDirty_ = true;
}

// Which body each wheel drives now. A wheel drives the nearest body up its hierarchy while it is
// enabled on an active object and that body is a dynamic body in the world.
void PhysicsWorld::FindWheelTargets() {
    for (WheelState* w : wheels_) {
        const WheelCollider& c = *w->owner;
        const GameObject* g = c.gameObject();
        BodyState* target = nullptr;
        if (g != nullptr && c.enabled() && g->activeInHierarchy()) {
            const Transform* parent = c.transform().parent();
            if (wheelBodiesStale_ || !w->resolved || parent != w->cachedParent) {
                Rigidbody* rb = c.GetComponentInParent<Rigidbody>(true);
                w->body = rb != nullptr ? rb->state_ : nullptr;
                w->cachedParent = parent;
                w->resolved = true;
            }
            BodyState* b = w->body;
            if (b != nullptr && b->live && b->body != nullptr && !b->owner->isKinematic()) target = b;
        }
        const BodyState* driven = w->vehicle != nullptr ? w->vehicle->body : nullptr;
        if (target != driven) wheelsDirty_ = true;
        w->target = target;
    }
    wheelBodiesStale_ = false;
}

// Vehicles whose set of wheels changed are built again; bodies left without wheels lose theirs.
void PhysicsWorld::RegroupVehicles() {
    wheelsDirty_ = false;
    for (std::size_t i = vehicles_.size(); i-- > 0;) {
        VehicleState& v = *vehicles_[i];
        std::size_t count = 0;
        for (const WheelState* w : wheels_) {
            if (w->target == v.body) ++count;
        }
        bool same = count == v.wheels.size() && v.vehicle->getRigidBody() == v.body->body.get();
        for (const WheelState* w : v.wheels) same = same && w->target == v.body;
        if (!same) DropVehicle(*v.body);
    }
    for (WheelState* w : wheels_) {
        if (w->target != nullptr && w->target->vehicle == nullptr) BuildVehicle(*w->target);
    }
    wheelsDirty_ = false;
}

void PhysicsWorld::UpdateWheels() {
    if (wheels_.empty()) return;
    FindWheelTargets();
    if (wheelsDirty_) RegroupVehicles();
    const float dt = Time::fixedDeltaTime();
    for (VehicleState* v : vehicles_) {
        btRigidBody& chassis = *v->body->body;
        if (chassis.getActivationState() != DISABLE_DEACTIVATION)
            chassis.forceActivationState(DISABLE_DEACTIVATION);
        const btTransform& pose = chassis.getWorldTransform();
        const float mass = v->body->owner->mass();
        for (std::size_t i = 0; i < v->wheels.size(); ++i) {
            WheelState& w = *v->wheels[i];
            ReadSettings(w, pose);
            ApplySettings(w, v->vehicle->getWheelInfo(static_cast<int>(i)), pose, mass, dt);
        }
        // Run here rather than as Bullet's action (after its integration): the wheels' impulses
        // then meet this step's gravity, and a car at rest reads no speed.
        v->vehicle->updateVehicle(dt);
    }
}

void PhysicsWorld::ReadWheels() {
    const float dt = Time::fixedDeltaTime();
    for (VehicleState* v : vehicles_) {
        btRaycastVehicle& vehicle = *v->vehicle;
        const Transform& body = v->body->owner->transform();
        const Vector3 bodyPos = body.position();
        const Quaternion bodyRot = body.rotation();
        for (std::size_t i = 0; i < v->wheels.size(); ++i) {
            WheelState& w = *v->wheels[i];
            const int index = static_cast<int>(i);
            btWheelInfo& info = vehicle.getWheelInfo(index);
            const btWheelInfo::RaycastInfo& ray = info.m_raycastInfo;
            const bool grounded = ray.m_isInContact;
            if (!grounded) {
                // Free in the air: the motor spins it up against its own inertia, the brake stops it.
                const float inertia = 0.5f * std::max(w.owner->mass, 0.01f) * w.radius * w.radius;
                float omega = info.m_deltaRotation / dt + w.motor / inertia * dt;
                const float stop = std::max(0.0f, w.brake) / inertia * dt;
                omega = std::fabs(omega) <= stop ? 0.0f : omega - std::copysign(stop, omega);
                omega = std::clamp(omega, -kMaxFreeSpin, kMaxFreeSpin);
                info.m_deltaRotation = omega * dt;
            }
            w.rpm = (info.m_rotation - w.spin) / dt * kRadPerSecToRpm;
            w.spin = info.m_rotation;
            // Posed at the body's new pose (Bullet's posing clears the contact flag).
            vehicle.updateWheelTransform(index, false);
            info.m_raycastInfo.m_isInContact = grounded;
            w.grounded = grounded;
            w.posed = true;
            const float length = std::clamp(ray.m_suspensionLength, 0.0f, w.distance);
            const Vector3 centre = FromBt(ray.m_hardPointWS + ray.m_wheelDirectionWS * length);
            w.pos = Quaternion::Inverse(bodyRot) * (centre - bodyPos);
            w.rot = Quaternion::Inverse(bodyRot) * FromBt(info.m_worldTransform.getRotation());
            if (!grounded) {
                w.hit = WheelHit();
                continue;
            }
            const btVector3 normal = ray.m_contactNormalWS;
            btVector3 side = info.m_worldTransform.getBasis().getColumn(0);
            side -= normal * side.dot(normal);
            if (side.length2() > 1e-12f) side.normalize();
            // The ray was cast before the step: the contact is under the wheel where it is now.
            w.hit.point = centre + FromBt(ray.m_wheelDirectionWS) * w.radius;
            w.hit.normal = FromBt(normal);
            w.hit.sidewaysDir = FromBt(side);
            w.hit.forwardDir = FromBt(side.cross(normal));
            w.hit.force = std::min(info.m_wheelsSuspensionForce, info.m_maxSuspensionForce);
        }
    }
}

}  // namespace engine
