/*
 * Turns the sensor's trigger contacts into things the player can do. An NPC is handled once, on
 * entering; vehicles and metros are reported again in each physics step they stay inside.
 * SwitchForVehicle notes the physics time at which a vehicle was left, and JustLeftVehicle
 * measures from it.
 */
#include "characters/character_sensor.h"

#include "characters/player/player.h"
#include "characters/player_interactions_manager.h"
#include "engine/core/time.h"
#include "vehicles/drivable_vehicle.h"
#include "vehicles/vehicle_source.h"
#include "world/metro.h"
#include "world/metro_manager.h"
#include "world/npc/talking_object.h"

namespace vc {

void CharacterSensor::SwitchForVehicle(bool inVehicle) {
    // Noted before the early return below, so JustLeftVehicle also works for a sensor that sits on
    // the body and is never switched.
    if (!inVehicle) leftVehicleAt_ = Time::fixedTime();
    GameObject* object = gameObject();
    // A sensor on the body itself goes with the body's collider.
    const vc::Player* player = GetComponentInParent<vc::Player>();
    if (player != nullptr && player->gameObject() == object) return;
    object->SetActive(!inVehicle);
}

bool CharacterSensor::JustLeftVehicle() const {
    // The next step's pairs are its first: they come at most one step after it came on.
    return Time::fixedTime() - leftVehicleAt_ < 1.5f * Time::fixedDeltaTime();
}

void CharacterSensor::OnTriggerEnter(Collider* other) {
    if (other == nullptr) return;
    TalkingObject* talker = other->GetComponentInParent<TalkingObject>();
    if (talker != nullptr && talker->IsGreetingAvaible())
        talker->TalkPhraseOfType(TalkingObject::PhraseType::Greeting);
}

void CharacterSensor::OnTriggerStay(Collider* other) {
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    if (other == nullptr || interactions == nullptr) return;
    const vc::Player* player = GetComponentInParent<vc::Player>();
    // A parked car's low-detail collider stands for its vehicle.
    DrivableVehicle* vehicle = nullptr;
    if (VehicleSource* source = other->GetComponentInParent<VehicleSource>()) vehicle = source->RootVehicle();
    // Reached when the collider has no vehicle source above it or that source gives no root
    // vehicle.
    if (vehicle == nullptr) vehicle = other->GetComponentInParent<DrivableVehicle>();
    if (vehicle != nullptr) {
        if (player != nullptr && player->MoveToCar) {
            interactions->AddObstacle(vehicle);
        } else {
            interactions->NewNearestVehicle(vehicle);
        }
    }
    Metro* metro = other->GetComponentInParent<Metro>();
    // A flying player is offered no metro, though vehicles were already handled above.
    if (metro == nullptr || (player != nullptr && player->IsFlying())) return;
    if (GameObject* button = interactions->GetInMetroButton.get()) button->SetActive(true);
    if (MetroManager* metros = MetroManager::Instance()) metros->CurrentMetro = metro;
}

}  // namespace vc
