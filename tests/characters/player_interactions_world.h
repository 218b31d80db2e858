#pragma once
// PlayerInteractionsWorld: the hero on flat ground with the interactions manager, its two buttons, the
// death manager and the camera, for the tests that get him in and out of the kinds' test vehicles.
// The hero carries a sensor without a volume, so the candidates are only those a test lists.
#include "camera/camera_manager.h"
#include "characters/character_sensor.h"
#include "characters/death/player_die_manager.h"
#include "characters/player/player.h"
#include "characters/player_interactions_manager.h"
#include "content/camera_rig.h"
#include "content/player_builder.h"
#include "support/death_screen.h"
#include "support/headless_world.h"
#include "support/vehicle_kinds.h"
#include "vehicles/test_seat.h"
#include "world/status/driver_status.h"

namespace vc {

class PlayerInteractionsWorld : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        interactions = BuildSeatGround(200.0f);
        // The body lies a while before the revival.
        GiveDeathScreen(*GameObject::Create("PlayerDieManager")->AddComponent<PlayerDieManager>(), 3.0f);
        GameObject::Create(PlayerDieManager::kHospitalPointName)
            ->transform()
            .SetPosition({40.0f, 0.0f, -30.0f});
        EnsureTestPool();
        player = BuildPlayer({.position = Vector3::zero(), .yaw = 0.0f});
        GameObject::Create("CharacterSensor", player->gameObject())->AddComponent<CharacterSensor>();
        BuildCameraRig({.target = &player->transform()});
        GameObject* statusTemplate = GameObject::CreateTemplate("PlayerDriverStatus");
        statusTemplate->AddComponent<DriverStatus>();
        player->DriverStatusPrefab = statusTemplate;
        getIn = GameObject::Create("GetInButton");
        getIn->SetActive(false);
        interactions->GetInVehicleButton = getIn;
        getOut = GameObject::Create("GetOutButton");
        getOut->SetActive(false);
        interactions->GetOutVehicleButton = getOut;
        Step(2);
    }

    // Lists the vehicle and gets in the way the get-in button does; then lets the slide end.
    void GetIn(DrivableVehicle* vehicle) {
        interactions->NewNearestVehicle(vehicle);
        interactions->LastDrivableVehicle = vehicle;
        interactions->GetIntoVehicle();
        StepSeconds(0.5f);
    }

    // Whether he lies as a ragdoll at some frame of the next `seconds` (a revival may end it soon).
    bool RagdollWithin(float seconds) {
        bool seen = false;
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) {
            Step(1);
            seen = seen || player->CurrentRagdoll() != nullptr;
        }
        return seen;
    }

    PlayerInteractionsManager* interactions = nullptr;
    Player* player = nullptr;
    GameObject* getIn = nullptr;
    GameObject* getOut = nullptr;
};

}  // namespace vc
