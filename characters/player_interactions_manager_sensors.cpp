// PlayerInteractionsManager: the player's quest sensors follow his seat. On foot his proximity sensor
// is on; driving, it is off and the seat marker (CharacterSource) rides in the driven vehicle's seat.
#include "characters/character_sensor.h"
#include "characters/character_source.h"
#include "characters/player/player.h"
#include "characters/player_interactions_manager.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/sphere_collider.h"
#include "vehicles/drivable_vehicle.h"

namespace vc {

void PlayerInteractionsManager::SeatQuestSensors(DrivableVehicle& driven) {
    if (const vc::Player* player = CurrentPlayer())
        if (CharacterSensor* sensor = player->CharacterSensor.get()) sensor->SwitchForVehicle(true);
    GameObject* source = SeatSource.get();
    if (source == nullptr) {
        source = GameObject::Create("CharacterSource", gameObject());
        const int layer = LayerMask::NameToLayer("PlayerSensor");
        if (layer >= 0) source->set_layer(layer);
        auto* sphere = source->AddComponent<SphereCollider>();
        sphere->SetRadius(SeatSourceRadius);
        sphere->SetIsTrigger(true);
        source->AddComponent<CharacterSource>();
        SeatSource = source;
    }
    Transform* seat = driven.VehiclePoints.DriverPosition.get();
    source->transform().SetParent(seat != nullptr ? seat : &driven.transform(), false);
    source->transform().SetLocalPosition(Vector3::zero());
    source->transform().SetLocalRotation(Quaternion::identity());
    source->SetActive(true);
}

void PlayerInteractionsManager::UnseatQuestSensors(bool dying) {
    if (GameObject* source = SeatSource.get()) {
        source->SetActive(false);
        // Back under this object, so the vehicle's return to its pool never takes it along.
        source->transform().SetParent(&transform(), false);
    }
    if (dying) return;
    if (const vc::Player* player = CurrentPlayer())
        if (CharacterSensor* sensor = player->CharacterSensor.get()) sensor->SwitchForVehicle(false);
}

}  // namespace vc
