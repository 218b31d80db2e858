/*
 * Decides whether a vehicle can be entered, where its occupant gets out, and whether it blocks
 * navigation. IsDoorBlockedOffset casts rays from inside the vehicle through ExitRayBlocked, which
 * skips the vehicle's own colliders by walking up their parents, and the player's capsule too.
 * AddObstacle and RemoveObstacle share the obstacle reference, which keeps the vehicle to one
 * obstacle added here at a time.
 */
#include <array>
#include <cmath>

#include "characters/player/player.h"
#include "characters/player_interactions_manager.h"
#include "engine/nav/nav_mesh_obstacle.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "vehicles/drivable_vehicle.h"
#include "vehicles/vehicle_specific.h"

namespace vc {
namespace {

constexpr float kHeadRoomShare = 0.8f;

float FiniteOr(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}

// The player's capsule: the exit tests probe with it.
const CapsuleCollider* PlayerCapsule() {
    const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    const Player* player = interactions != nullptr ? interactions->GetPlayer() : nullptr;
    return player != nullptr ? player->GetComponent<CapsuleCollider>() : nullptr;
}

}  // namespace

// A vehicle without a body counts as standing still. The limit is exclusive: with MaxSpeedToEnter
// at 5, a speed of exactly 5 refuses entry.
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

// Door points are stored right first: index 0 is the right door, 1 the left. A missing or unset
// point is logged and the vehicle's own position is returned.
Vector3 DrivableVehicle::GetExitPosition(bool toLeft) const {
    const std::size_t index = toLeft ? 1 : 0;
    if (index < VehiclePoints.EnterFromPositions.size()) {
        if (const Transform* point = VehiclePoints.EnterFromPositions[index].get()) return point->position();
    }
    LogBadInputOnce("no door point");
    return transform().position();
}

// A collider on a nested child, such as a wheel, still belongs to the vehicle, so the whole parent
// chain is compared with the vehicle's transform. A null collider is not its own.
bool DrivableVehicle::IsOwnCollider(const Collider* collider) const {
    for (const Transform* t = collider != nullptr ? &collider->transform() : nullptr; t != nullptr;
         t = t->parent()) {
        if (t == &transform()) return true;
    }
    return false;
}

bool DrivableVehicle::ExitRayBlocked(Vector3 origin, Vector3 direction, float distance, int layerMask,
                                     const Collider* ignored) const {
    // Written as a negation so that NaN is rejected along with zero and negative distances; a
    // probe without length blocks nothing.
    if (!(distance > 0.0f)) return false;
    // The probes start inside the vehicle: its own colliders come first and never count.
    std::array<RaycastHit, 16> hits;
    const int count = Physics::RaycastNonAlloc(origin, direction, hits, distance, layerMask,
                                               QueryTriggerInteraction::Ignore);
    // Each returned hit is checked, so the result doesn't depend on the order of the hits.
    for (int i = 0; i < count; ++i) {
        const Collider* hit = hits[static_cast<std::size_t>(i)].collider;
        if (hit != nullptr && hit != ignored && !IsOwnCollider(hit)) return true;
    }
    return false;
}

// Returns false only when the left side and the head room are both free. The offset is set in
// either case: left when free, otherwise right, and upwards when the right is blocked as well.
bool DrivableVehicle::IsDoorBlockedOffset(int blockedLayerMask, const Transform* driver, Vector3& offset,
                                          bool horizontalCheckOnly) const {
    (void)driver;
    const Rigidbody* body = MainRigidbody();
    const Vector3 position = body != nullptr ? body->position() : transform().position();
    const Vector3 right = transform().right();
    const VehicleSpecific* specific = VehicleSpecificPrefab.get();
    const float height = specific != nullptr ? FiniteOr(specific->MaxHeight, 2.0f) : 2.0f;
    const float leftDistance = FiniteOr(ExitLeftMinDistance, 0.0f);
    const float rightDistance = FiniteOr(ExitRightMinDistance, 0.0f);
    const float upDistance = FiniteOr(ExitUpMinDistance, 3.0f);
    // A replaced value differs from its field, and NaN differs from everything, so these
    // comparisons catch each non-finite distance.
    if (leftDistance != ExitLeftMinDistance || rightDistance != ExitRightMinDistance ||
        upDistance != ExitUpMinDistance)
        LogBadInputOnce("a non-finite exit distance");
    const Vector3 origin = position + transform().up() * (height * 0.5f);

    const CapsuleCollider* capsule = PlayerCapsule();
    const bool leftFree = !ExitRayBlocked(origin, -right, leftDistance, blockedLayerMask, capsule);
    bool headRoomFree = true;
    // Without a player capsule there is nothing to measure, and the head room counts as free.
    if (!horizontalCheckOnly && capsule != nullptr) {
        const Transform& t = capsule->transform();
        const Vector3 up = t.up();
        const Vector3 top = t.position() + t.rotation() * capsule->center() + up * (capsule->height() * 0.5f);
        // The ray runs down from the top of the capsule for 0.8 of its height. For a height of 2
        // with the feet at 0, it goes from 2 down to 0.4, so the ground underfoot is not taken for
        // an obstacle.
        headRoomFree =
            !ExitRayBlocked(top, -up, kHeadRoomShare * capsule->height(), blockedLayerMask, capsule);
    }
    if (leftFree && headRoomFree) {
        offset = -right * leftDistance;
        return false;
    }
    // The right side is probed only after the first choice fails. The upward offset follows the
    // world's up, so a tilted vehicle still lifts the player vertically.
    if (ExitRayBlocked(origin, right, rightDistance, blockedLayerMask, capsule))
        offset = Vector3::up() * upDistance;
    else
        offset = right * rightDistance;
    return true;
}

// Returns true only when a new obstacle was added. Without a box source, the component keeps its
// own size and centre.
bool DrivableVehicle::AddObstacle() {
    if (obstacle.get() != nullptr) return false;
    NavMeshObstacle* added = gameObject()->AddComponent<NavMeshObstacle>();
    if (added == nullptr) return false;
    if (const BoxCollider* box = boxSource.get()) {
        added->size = box->size();
        added->center = box->center();
    }
    added->carving = true;
    added->carveOnlyStationary = false;
    obstacle = added;
    return true;
}

void DrivableVehicle::RemoveObstacle() {
    if (NavMeshObstacle* existing = obstacle.get()) Destroy(existing);
    // Clearing the reference lets a later AddObstacle create a new obstacle.
    obstacle.Reset();
}

}  // namespace vc
