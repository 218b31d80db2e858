// PlayerInteractionsManager: the candidate list, the choice of the vehicle the get-in button acts on,
// and the buttons with their icon.
#include <algorithm>

#include "characters/character_props_controller.h"
#include "characters/character_sensor.h"
#include "characters/player/player.h"
#include "characters/player_interactions_manager.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/ui/image.h"
#include "vehicles/drivable_vehicle.h"
#include "vehicles/vehicle_source.h"

namespace vc {
namespace {

bool PlayerSkates() {
    const CharacterPropsController* props = CharacterPropsController::instance();
    return props != nullptr && props->isSkating;
}

// Gone, or back in its pool.
bool Absent(const Ref<DrivableVehicle>& vehicle) {
    const DrivableVehicle* v = vehicle.get();
    // A pooled vehicle still exists as an object, so the null test alone would keep it in the
    // list.
    return v == nullptr || !v->isActiveAndEnabled();
}

}  // namespace

void PlayerInteractionsManager::NewNearestVehicle(DrivableVehicle* vehicle) {
    if (vehicle == nullptr) return;
    // The overlap reports colliders, not vehicles, so one vehicle can arrive several times in a
    // tick and again on the next; this search keeps a single entry.
    const bool listed = std::any_of(nearestVehicles.begin(), nearestVehicles.end(),
                                    [vehicle](const Ref<DrivableVehicle>& v) { return v.get() == vehicle; });
    if (!listed) nearestVehicles.emplace_back(vehicle);
}

void PlayerInteractionsManager::ClearNearestVehicle() {
    nearestVehicles.clear();
}

void PlayerInteractionsManager::AddObstacle(DrivableVehicle* vehicle) {
    // Listed only when the vehicle answers true, so RemoveObstacles later undoes just the ones
    // taken on here.
    if (vehicle != nullptr && vehicle->AddObstacle()) vehiclesWithObstacles.emplace_back(vehicle);
}

void PlayerInteractionsManager::RemoveObstacles() {
    for (const Ref<DrivableVehicle>& vehicle : vehiclesWithObstacles)
        if (DrivableVehicle* v = vehicle.get()) v->RemoveObstacle();
    vehiclesWithObstacles.clear();
}

void PlayerInteractionsManager::OverlapNearestVehicles() {
    const vc::Player* player = CurrentPlayer();
    if (player == nullptr || !player->isActiveAndEnabled()) return;
    // Looked up once the layers are registered, then kept.
    static int bigDynamicLayer = -1;
    // A negative result is not kept as final: the lookup repeats on the next call, and the return
    // below keeps a negative number out of the shift.
    if (bigDynamicLayer < 0) bigDynamicLayer = LayerMask::NameToLayer("BigDynamic");
    if (bigDynamicLayer < 0) return;
    // The buffer takes at most 32 colliders; in a denser place the rest are left out for this
    // tick.
    const int found =
        Physics::OverlapSphereNonAlloc(player->transform().position(), distanceForDisableGetIn, overlaps_,
                                       1 << bigDynamicLayer, QueryTriggerInteraction::Collide);
    for (int i = 0; i < found; ++i) {
        Collider* collider = overlaps_[static_cast<std::size_t>(i)];
        DrivableVehicle* vehicle = nullptr;
        // A collider's VehicleSource is asked for its root vehicle first; the parent search serves
        // colliders that get none that way. A null from both is ignored by NewNearestVehicle.
        if (VehicleSource* source = collider->GetComponentInParent<VehicleSource>())
            vehicle = source->RootVehicle();
        if (vehicle == nullptr) vehicle = collider->GetComponentInParent<DrivableVehicle>();
        NewNearestVehicle(vehicle);
    }
    // These are raw pointers, so none is kept past the tick in which it was found.
    overlaps_.fill(nullptr);
}

void PlayerInteractionsManager::ChooseNearestVehicle() {
    OverlapNearestVehicles();
    // Absent entries go first, which lets the distance pass below use each pointer without a test.
    std::erase_if(nearestVehicles, Absent);
    const vc::Player* player = CurrentPlayer();
    if (nearestVehicles.empty() || player == nullptr || !InteractionsAllowed()) {
        SwitchInOutVehicleButtons(false, false, false);
        return;
    }
    // Keep the choice while he walks to its door.
    if (player->MoveToCar) return;
    // The nearest in reach that can be entered wins; ties go to the first listed.
    const Vector3 from = player->transform().position();
    DrivableVehicle* nearest = nullptr;
    float nearestDistance = distanceForDisableGetIn;
    // One pass both prunes and picks. With vehicles at 7, 4 and 2 units, the last not enterable,
    // the first is dropped, the second is chosen and the third stays listed for later ticks.
    // `nearest` points at the vehicle, not at a list entry, so removing entries does not disturb
    // it.
    std::erase_if(nearestVehicles, [&](const Ref<DrivableVehicle>& listed) {
        DrivableVehicle* vehicle = listed.get();
        const float d = Vector3::Distance(from, vehicle->transform().position());
        if (d >= distanceForDisableGetIn) return true;
        if (d < nearestDistance && vehicle->IsAbleToEnter()) {
            nearest = vehicle;
            nearestDistance = d;
        }
        return false;
    });
    // None to enter: no button offers what cannot be done.
    if (nearest != nullptr) LastDrivableVehicle = nearest;
    // With nothing to enter, LastDrivableVehicle keeps its old value; it is the hidden button that
    // stops the "Action" key from using it.
    SwitchInOutVehicleButtons(nearest != nullptr, false, false);
}

void PlayerInteractionsManager::SwitchInOutVehicleButtons(bool vehicleIn, bool vehicleOut, bool wait) {
    // A transformer leaves before any state changes, so a wait already running goes on untouched.
    if (const vc::Player* player = CurrentPlayer(); player != nullptr && player->IsTransformer) return;
    if (GetInVehicleButton.get() == nullptr || GetOutVehicleButton.get() == nullptr) {
        Log::Warning("GetOutButton or GetInButton is not set");
        return;
    }
    currentStateForGetInButton = vehicleIn;
    if (const DrivableVehicle* vehicle = LastDrivableVehicle.get())
        SwitchSpriteOnGetInButton(vehicle->GetVehicleType());
    // An exit at 20.0 s with `wait` sets the due time to 25.0 s. The choice made at 20.1 s passes
    // no `wait`, but outFromCar is still set, so it only updates the wanted states and 25.0 s
    // stands.
    if (wait || outFromCar || PlayerSkates()) {
        // This call replaces what waits; a wait already running after an exit keeps its end. A
        // button that no longer applies hides now, one that newly applies shows after the wait.
        if (wait || buttonsDueTime_ < 0.0f) buttonsDueTime_ = Time::time() + waitingTimeForVehicleButtons;
        pendingOut_ = vehicleOut;
        if (!vehicleIn) GetInVehicleButton->SetActive(false);
        if (!vehicleOut) GetOutVehicleButton->SetActive(false);
        return;
    }
    // Drops any waiting change, which would otherwise overwrite the states shown here when it fell
    // due.
    buttonsDueTime_ = -1.0f;
    ShowButtons(vehicleIn, vehicleOut);
}

void PlayerInteractionsManager::ApplyDelayedButtons() {
    if (buttonsDueTime_ < 0.0f || Time::time() < buttonsDueTime_) return;
    buttonsDueTime_ = -1.0f;
    // While he skates the get-in button is left as it is. The wait is used up all the same, and
    // the next switch starts another.
    if (!PlayerSkates())
        if (GameObject* in = GetInVehicleButton.get()) in->SetActive(currentStateForGetInButton);
    if (GameObject* out = GetOutVehicleButton.get()) out->SetActive(pendingOut_);
    // Until this point each switch after an exit takes the delayed branch; from here they act at
    // once again.
    outFromCar = false;
}

void PlayerInteractionsManager::ShowButtons(bool vehicleIn, bool vehicleOut) {
    if (GameObject* in = GetInVehicleButton.get()) in->SetActive(vehicleIn);
    if (GameObject* out = GetOutVehicleButton.get()) out->SetActive(vehicleOut);
}

void PlayerInteractionsManager::SwitchSpriteOnGetInButton(VehicleType vehicleType) {
    Image* image = GetInButtonImage.get();
    if (image == nullptr) return;
    const std::string* sprite = nullptr;
    switch (vehicleType) {
        case VehicleType::Car:
            sprite = &GetInSprites.Car;
            break;
        case VehicleType::Motorbike:
            sprite = &GetInSprites.Motorbike;
            break;
        case VehicleType::Bicycle:
            sprite = &GetInSprites.Bicycle;
            break;
        case VehicleType::Tank:
            sprite = &GetInSprites.Tank;
            break;
        case VehicleType::Copter:
            sprite = &GetInSprites.Copter;
            break;
        case VehicleType::Boat:
            sprite = &GetInSprites.Boat;
            break;
        case VehicleType::Mech:
            sprite = &GetInSprites.Mech;
            break;
        // A kind without an icon leaves the previous sprite in place.
        default:
            break;
    }
    if (sprite != nullptr) image->SetSprite(*sprite);
}

void PlayerInteractionsManager::ResetGetInOutButtons() {
    outFromCar = true;
    // The get-out button hides now and the get-in wish is only stored. Once inVehicle is cleared
    // below, the periodic choice runs again and corrects that wish before the wait ends.
    SwitchInOutVehicleButtons(true, false, true);
    inVehicle = false;
    sitInVehicle = false;
    UnseatQuestSensors(false);
}

}  // namespace vc
