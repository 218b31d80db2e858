#include "vehicles/drivable_vehicle.h"

#include "engine/physics/physics.h"
#include "vehicles/vehicle_status.h"

namespace vc {
namespace {

// How far beside the door the driver stands, and the room a standing body needs there.
constexpr float kDoorSide = 1.4f;
constexpr float kStandRadius = 0.4f;

}  // namespace

Rigidbody* DrivableVehicle::MainRigidbody() const {
    return GetComponent<Rigidbody>();
}

float DrivableVehicle::Speed() const {
    const Rigidbody* body = MainRigidbody();
    if (body == nullptr) return 0.0f;
    return Vector3::Dot(body->velocity(), transform().forward()) * 3.6f;
}

VehicleStatus* DrivableVehicle::GetVehicleStatus() const {
    return GetComponentInChildren<VehicleStatus>(true);
}

bool DrivableVehicle::IsAbleToEnter() const {
    const Rigidbody* body = MainRigidbody();
    return body == nullptr || body->velocity().Magnitude() < 20.0f;
}

bool DrivableVehicle::PointOnTheLeft(Vector3 pointPosition) const {
    const Rigidbody* body = MainRigidbody();
    const Vector3 centre = body != nullptr ? body->position() : transform().position();
    const Vector3 right = transform().right();
    return Vector3::Distance(pointPosition, centre + right) <
           Vector3::Distance(pointPosition, centre - right);
}

Vector3 DrivableVehicle::GetExitPosition(bool toLeft) const {
    const Vector3 side = transform().right() * (toLeft ? -kDoorSide : kDoorSide);
    return transform().position() + side;
}

bool DrivableVehicle::IsDoorBlockedOffset(int blockedLayerMask, const Transform* driver, Vector3& offset,
                                          bool horizontalCheckOnly) const {
    (void)driver;
    const Vector3 up = Vector3::up() * (horizontalCheckOnly ? 0.0f : 1.0f);
    for (const bool left : {true, false}) {
        const Vector3 point = GetExitPosition(left) + up;
        if (!Physics::CheckSphere(point, kStandRadius, blockedLayerMask, QueryTriggerInteraction::Ignore)) {
            offset = point - up - transform().position();
            return left != true;
        }
    }
    // Both sides blocked: out over the roof.
    offset = Vector3::up() * 2.0f;
    return true;
}

void DrivableVehicle::ResetDriver() {
    CurrentDriver.Reset();
    if (VehicleStatus* status = GetVehicleStatus()) status->Faction = Faction::NoneFaction;
}

void DrivableVehicle::StopVehicle() {
    if (Rigidbody* body = MainRigidbody(); body != nullptr && !body->isKinematic()) {
        body->SetVelocity(Vector3::zero());
        body->SetAngularVelocity(Vector3::zero());
    }
}

}  // namespace vc
