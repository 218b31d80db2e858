#pragma once
// A vehicle as a bare seat on flat ground, for the tests that get the player in and out: the ground,
// the player's managers, and a vehicle with a door, a driver's seat point and a jump-out point.
#include "characters/player_interactions_manager.h"
#include "characters/player_manager.h"
#include "content/physics_layers.h"
#include "engine/physics/physics.h"
#include "vehicles/drivable_vehicle.h"

namespace vc {

// Ground of size x size metres at height 0 and the player's facade and manager; returns the facade.
inline PlayerInteractionsManager* BuildSeatGround(float size) {
    RegisterPhysicsLayers();
    GameObject* ground = GameObject::Create("Ground");
    ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<BoxCollider>()->SetSize({size, 1.0f, size});
    auto* interactions =
        GameObject::Create("PlayerInteractionsManager")->AddComponent<PlayerInteractionsManager>();
    GameObject::Create("PlayerManager")->AddComponent<PlayerManager>();
    return interactions;
}

// A seat plays no get-in or get-out animations.
class SeatVehicle : public DrivableVehicle {
public:
    bool HasEnterAnimation() const override { return false; }
    bool HasExitAnimation() const override { return false; }
};

// The door 1.2 m to the left, the seat 0.4 m left and 0.5 m up, the jump-out point 3 m to the left.
template <class V = SeatVehicle>
V* BuildTestSeat(Vector3 position) {
    GameObject* car = GameObject::Create("Car");
    car->transform().SetPosition(position);
    V* vehicle = car->AddComponent<V>();
    GameObject* door = GameObject::Create("Door", car);
    door->transform().SetLocalPosition({-1.2f, 0.0f, 0.0f});
    GameObject* seat = GameObject::Create("Seat", car);
    seat->transform().SetLocalPosition({-0.4f, 0.5f, 0.0f});
    GameObject* jumpOut = GameObject::Create("JumpOut", car);
    jumpOut->transform().SetLocalPosition({-3.0f, 0.0f, 0.0f});
    vehicle->VehiclePoints.EnterFromPositions.push_back(&door->transform());
    vehicle->VehiclePoints.DriverPosition = &seat->transform();
    vehicle->VehiclePoints.JumpOutPosition = &jumpOut->transform();
    return vehicle;
}

}  // namespace vc
