#include "vehicles/drivable_vehicle.h"

#include "engine/physics/physics.h"

namespace vc {

bool DrivableVehicle::IsAbleToEnter() const {
    const Rigidbody* body = MainRigidbody();
    const float speed = body != nullptr ? body->velocity().Magnitude() : 0.0f;
    return speed < MaxSpeedToEnter && !isTransformer;
}

bool DrivableVehicle::PointOnTheLeft(Vector3 pointPosition) const {
    const Rigidbody* body = MainRigidbody();
    const Vector3 centre = body != nullptr ? body->position() : transform().position();
    const Vector3 right = transform().right();
    return Vector3::Distance(pointPosition, centre + right) <
           Vector3::Distance(pointPosition, centre - right);
}

Vector3 DrivableVehicle::GetExitPosition(bool toLeft) const {
    const std::size_t index = toLeft ? 1 : 0;
    if (index < VehiclePoints.EnterFromPositions.size()) {
        if (const Transform* point = VehiclePoints.EnterFromPositions[index].get()) return point->position();
    }
    return transform().position();
}

bool DrivableVehicle::IsDoorBlockedOffset(int blockedLayerMask, const Transform* driver, Vector3& offset,
                                          bool horizontalCheckOnly) const {
    (void)blockedLayerMask;
    (void)driver;
    (void)horizontalCheckOnly;
    offset = transform().right() * -ExitLeftMinDistance;
    return false;
}

bool DrivableVehicle::AddObstacle() {
    return false;
}

void DrivableVehicle::RemoveObstacle() {}

bool DrivableVehicle::IsOwnCollider(const Collider* collider) const {
    for (const Transform* t = collider != nullptr ? &collider->transform() : nullptr; t != nullptr;
         t = t->parent()) {
        if (t == &transform()) return true;
    }
    return false;
}

}  // namespace vc
