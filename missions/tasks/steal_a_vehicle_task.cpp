/*
 * Moves on when the player enters a vehicle that passes CheckCondition. The same test feeds a
 * search object that is built at the start and destroyed at the end, so search and completion
 * agree on what counts.
 */
#include "missions/tasks/steal_a_vehicle_task.h"

#include <string>

#include "missions/search_processing.h"
#include "vehicles/drivable_vehicle.h"

namespace vc {

bool StealAVehicleTask::CheckCondition(DrivableVehicle* vehicle) const {
    return vehicle != nullptr && ModelMatches(SpecificVehicleName, *vehicle) &&
           KindMatches(VehicleType, *vehicle);
}

void StealAVehicleTask::TaskStart() {
    // A repeated start replaces the earlier search object.
    if (GameObject* stale = searchGo.get()) Object::Destroy(stale);
    GameObject* search = GameObject::Create("SearchProcessing_" + std::string(KindName()));
    auto* processing = search->AddComponent<SearchProcessing>();
    // The lambda keeps a raw pointer to this task, so the search must not outlive it. A candidate
    // that is no DrivableVehicle casts to null, which CheckCondition rejects.
    processing->Condition = [this](Component* candidate) {
        return CheckCondition(dynamic_cast<DrivableVehicle*>(candidate));
    };
    processing->countMarks = countVisualMarks;
    processing->markType = markVisualType;
    processing->Init();
    searchGo = search;
    BaseTask::TaskStart();
}

void StealAVehicleTask::GetIntoVehicleEvent(DrivableVehicle* vehicle) {
    if (CheckCondition(vehicle)) MoveOn();
}

void StealAVehicleTask::Finished() {
    if (GameObject* search = searchGo.get()) Object::Destroy(search);
    searchGo.Reset();
    BaseTask::Finished();
}

}  // namespace vc
