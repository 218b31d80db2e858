/*
 * Supplies the default behavior the task kinds build on: dialogs, level items, moves along the
 * quest's links and vehicle checks. The links are only handed to the quest, which does the
 * switching.
 */
#include "missions/tasks/base_task.h"

#include "missions/dialog_manager.h"
#include "missions/game_event_manager.h"
#include "missions/qwest.h"
#include "vehicles/drivable_vehicle.h"
#include "vehicles/vehicle_specific.h"

namespace vc {

void BaseTask::TaskStart() {
    GameEventManager* manager = GameEventManager::Instance();
    // Without a manager the dialog still plays; only the level items need one.
    if (manager == nullptr || manager->TaskSelectionAvailable()) StartDialog(DialogData);
    if (manager != nullptr && !LevelItemsId.empty()) manager->LevelsData.EnableItems(LevelItemsId);
}

void BaseTask::Init(Qwest* quest) {
    CurrentQwest = quest;
}

void BaseTask::Finished() {
    StartDialog(EndDialogData);
    Target.Reset();
}

std::string BaseTask::TaskStatus() const {
    return TaskText;
}

Transform* BaseTask::TaskTarget() const {
    return Target.get();
}

void BaseTask::StartDialog(std::string_view text) const {
    // Strictly longer: a text of exactly the minimum length stays silent.
    if (static_cast<int>(text.size()) > Qwest::MinCharDialogLength) DialogManager::StartDialog(text);
}

void BaseTask::MoveOn() {
    if (CurrentQwest != nullptr) CurrentQwest->MoveToTask(NextTask);
}

void BaseTask::FallBack() {
    if (CurrentQwest != nullptr) CurrentQwest->MoveBack(PrevTask);
}

bool BaseTask::ModelMatches(VehicleList wanted, const DrivableVehicle& vehicle) {
    if (wanted == VehicleList::None) return true;
    // A vehicle with no specific prefab has no known model, so it matches only None.
    const VehicleSpecific* model = vehicle.VehicleSpecificPrefab.get();
    return model != nullptr && model->Name == wanted;
}

bool BaseTask::KindMatches(vc::VehicleType wanted, const DrivableVehicle& vehicle) {
    return wanted == vc::VehicleType::Any || vehicle.GetVehicleType() == wanted;
}

std::weak_ptr<void> BaseTask::LifeToken() {
    // The number means nothing; only its lifetime counts. The caller's weak pointer expires when
    // the task is destroyed.
    if (!life_) life_ = std::make_shared<int>(0);
    return life_;
}

}  // namespace vc
