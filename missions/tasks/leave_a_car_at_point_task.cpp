/*
 * Completes when the player gets out of a matching vehicle near the point; reaching the point only
 * plays a dialog. Getting out anywhere else, or dying, falls back. On success the vehicle is taken
 * away by a coroutine on the player facade, which outlasts the event call and waits for the player
 * to be detached, while the quest moves on at once.
 */
#include "missions/tasks/leave_a_car_at_point_task.h"

#include "characters/humans/human.h"
#include "characters/player/player.h"
#include "characters/player_interactions_manager.h"
#include "engine/core/routine.h"
#include "engine/physics/rigidbody.h"
#include "framework/pool/pool_manager.h"
#include "missions/points/qwest_vehicle_point.h"
#include "missions/tasks/task_point.h"
#include "vehicles/drivable_vehicle.h"

namespace vc {
namespace {

// A null character, or one that is no Human, counts as no transformer.
bool IsTransformer(const HitEntity* character) {
    const auto* human = dynamic_cast<const Human*>(character);
    return human != nullptr && human->IsTransformer;
}

// Back to its pool, or destroyed when no pool knows it; the transformer keeps his.
void ReturnVehicle(DrivableVehicle* vehicle, const HitEntity* character) {
    if (vehicle == nullptr || IsTransformer(character)) return;
    GameObject* object = vehicle->gameObject();
    bool returned = false;
    try {
        // If the pool manager is not initialized, the exception is swallowed and returned stays
        // false, so the vehicle is destroyed below.
        returned = PoolManager::Instance()->ReturnToPool(object);
    } catch (const NotInitializedError&) {
    }
    if (!returned) Object::Destroy(object);
}

// Prefers the current character's transform and uses the facade's Player only without one; the
// result may be null.
Transform* PlayerTransform(const PlayerInteractionsManager& facade) {
    if (HitEntity* character = facade.PlayerEntity()) return &character->transform();
    return facade.Player.get();
}

// Waits while the player is still under the vehicle (getting out takes frames), then gives it back.
Routine ReturnVehicleOnceLeft(Ref<PlayerInteractionsManager> facade, Ref<DrivableVehicle> vehicle) {
    for (;;) {
        // Both are looked up anew each frame, since either may be gone after a wait; then there is
        // nothing left to return.
        const PlayerInteractionsManager* host = facade.get();
        DrivableVehicle* left = vehicle.get();
        if (host == nullptr || left == nullptr) co_return;
        const Transform* player = PlayerTransform(*host);
        // Taking the vehicle while the player is still its child would take him along. A missing
        // player transform also ends the wait.
        if (player == nullptr || !player->IsChildOf(left->transform())) break;
        co_await NextFrame{};
    }
    if (const PlayerInteractionsManager* host = facade.get())
        ReturnVehicle(vehicle.get(), host->PlayerEntity());
    co_await NextFrame{};
}

// Prefers the position of the physics body and uses the transform only when the vehicle has no
// main body.
Vector3 BodyPosition(DrivableVehicle& vehicle) {
    if (const Rigidbody* body = vehicle.MainRigidbody()) return body->position();
    return vehicle.transform().position();
}

}  // namespace

void LeaveACarAtPointTask::TaskStart() {
    // Comes before the driving check, so the start dialog and level items are handled even when
    // the task falls back at once.
    BaseTask::TaskStart();
    const PlayerInteractionsManager* facade = PlayerInteractionsManager::Instance();
    if (facade == nullptr || !facade->IsDrivingAVehicle()) {
        FallBack();
        return;
    }
    TaskPoint::TakeVehiclePoint(*this, point, LifeToken(), PointPosition, PointRadius);
}

void LeaveACarAtPointTask::PointReachedByVehicleEvent(Vector3 /*position*/, BaseTask* task,
                                                      DrivableVehicle* vehicle) {
    // Only the model: the kind counts when he gets out.
    if (task == this && vehicle != nullptr && ModelMatches(SpecificVehicleName, *vehicle))
        StartDialog(AtPointDialog);
}

void LeaveACarAtPointTask::GetOutVehicleEvent(DrivableVehicle* vehicle) {
    // The null test must come first, as the rest dereference the vehicle. The distance is measured
    // from PointPosition and must be below Range; exactly Range counts as outside.
    const bool left = vehicle != nullptr &&
                      Vector3::Distance(BodyPosition(*vehicle), PointPosition) < Range &&
                      ModelMatches(SpecificVehicleName, *vehicle) && KindMatches(VehicleType, *vehicle);
    if (!left) {
        FallBack();
        return;
    }
    // Only starts the removal when a coroutine can run, so MoveOn does not wait for the player to
    // be clear.
    TakeVehicleAway(vehicle);
    MoveOn();
}

void LeaveACarAtPointTask::PlayerDeadEvent(DethType /*cause*/) {
    FallBack();
}

void LeaveACarAtPointTask::Finished() {
    TaskPoint::GiveBack(point);
    BaseTask::Finished();
}

void LeaveACarAtPointTask::TakeVehicleAway(DrivableVehicle* vehicle) {
    if (vehicle == nullptr) return;
    PlayerInteractionsManager* facade = PlayerInteractionsManager::Instance();
    // A facade that cannot run routines (switched off) counts as none.
    if (facade == nullptr || !facade->isActiveAndEnabled()) {
        // No waiting is possible here, so the vehicle goes back at once. Without a facade the
        // active player stands in for the transformer check.
        ReturnVehicle(vehicle, facade != nullptr ? facade->PlayerEntity() : Player::active());
        return;
    }
    facade->StartCoroutine(
        ReturnVehicleOnceLeft(Ref<PlayerInteractionsManager>(facade), Ref<DrivableVehicle>(vehicle)));
}

}  // namespace vc
