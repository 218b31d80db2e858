#pragma once
// PlayerInteractionsManager: the player facade of the game scene and the player's vehicle
// interactions; so far whether the player is bound to a vehicle (read by many parts of the game), the
// player's transform, the player itself, its position, the driver seat and the death at the wheel.
#include "characters/damage/hit_entity.h"
#include "engine/prelude.h"
#include "framework/scene_instance.h"

namespace vc {

class DrivableVehicle;
class Player;

class PlayerInteractionsManager : public GameBehaviour {
public:
    // The first one created; null once it is destroyed.
    static PlayerInteractionsManager* Instance() { return instance_; }

    // The player is bound to a vehicle.
    bool inVehicle = false;
    // The player sits in a closed vehicle.
    bool sitInVehicle = false;

    // The player's transform (the camera and the effects read where the player is).
    Ref<Transform> Player;
    // The driven vehicle's driver seat while inVehicle (set by the vehicle binding).
    Ref<HitEntity> DriverSeat;
    // While driving the vehicle driven; after an exit the one last left.
    Ref<DrivableVehicle> LastDrivableVehicle;

    // The current player character: PlayerManager's.
    template <class P = vc::Player>
    P* GetPlayer() const {
        return static_cast<P*>(PlayerEntity());
    }
    HitEntity* PlayerEntity() const;
    // The driver seat's position while driving, the player's ragdoll hips while it lies as a
    // ragdoll, else the player's position; the transform's when there is no player character.
    Vector3 GetPlayerPosition() const;

    // The player died at the wheel: DiedInCar is raised; then, while inVehicle, the player is dead, the
    // death sequence starts and the body leaves the vehicle.
    Event<> DiedInCar;
    void DieInCar();

protected:
    void Awake() override { instance_.KeepFirst(this); }
    void OnDestroy() override { instance_.Forget(this); }

private:
    static inline SceneInstance<PlayerInteractionsManager> instance_;
};

}  // namespace vc
