#pragma once
// PlayerInteractionsManager: the player facade of the game scene and the player's vehicle
// interactions: whether the player is bound to a vehicle (read by many parts of the game), the
// player's transform, the player itself, its position, the driver seat; on foot it picks the nearest
// vehicle the player can take ten times a second and shows the get-in button; "Action" gets in and
// out; and the death at the wheel.
#include <array>

#include "characters/damage/hit_entity.h"
#include "engine/prelude.h"
#include "framework/scene_instance.h"
#include "framework/slow_update_proc.h"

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
    // Set by every exit; the get-in button waits waitingTimeForVehicleButtons before it shows again.
    bool outFromCar = false;
    // Whether the get-in button shows once its wait is over.
    bool currentStateForGetInButton = false;

    // The player's transform (the camera and the effects read where the player is).
    Ref<Transform> Player;
    // The driven vehicle's driver seat while inVehicle (set by the vehicle binding).
    Ref<HitEntity> DriverSeat;
    // While driving the vehicle driven; after an exit the one last left; on foot the one the
    // get-in button acts on.
    Ref<DrivableVehicle> LastDrivableVehicle;
    // Shown while a vehicle the player can take is near (set by the scene).
    Ref<GameObject> GetInButton;
    // Shown while the player drives (set by the scene: the car panel's).
    Ref<GameObject> GetOutButton;

    // Below this rigid-body speed (m/s) the player steps out of a car; faster exits are refused.
    static constexpr float DropFromSpeedCar = 15.0f;
    // The get-in button stays hidden this long after an exit (s).
    static constexpr float waitingTimeForVehicleButtons = 5.0f;
    // Vehicles at this distance (m) or farther cannot be taken.
    static constexpr float distanceForDisableGetIn = 6.0f;
    static constexpr float JumpOutFromCarAnimationLenght = 1.05f;
    static constexpr float ChooseVehiclePeriod = 0.1f;

    // The current player character: PlayerManager's.
    template <class P = vc::Player>
    P* GetPlayer() const {
        return static_cast<P*>(PlayerEntity());
    }
    HitEntity* PlayerEntity() const;
    // The driver seat's position while driving, the player's ragdoll hips while it lies as a
    // ragdoll, else the player's position; the transform's when there is no player character.
    Vector3 GetPlayerPosition() const;

    // A vehicle with a bound controller is driven by the player.
    bool IsDrivingAVehicle() const;
    // The player sits in LastDrivableVehicle and may leave it now.
    bool IsPossibleGetOut() const;
    // Binds the player to the vehicle: it drives, the player rides at its driver point.
    void InteractionWithVehicle(DrivableVehicle* vehicle);
    // Out of the driven vehicle beside its door (below DropFromSpeedCar only, unless forced by
    // DieInCar); the camera, controls and driver status go back to the player on foot.
    void GetOutFromVehicle(bool isRagdoll);
    // The player's vehicle was destroyed under him: he counts as out, the get-in button waits.
    void ResetGetInOutButtons();
    // The vehicle the next tick would pick: the nearest active one within distanceForDisableGetIn
    // that can be entered; null when none.
    DrivableVehicle* FindNearestVehicle();

    // The player died at the wheel: DiedInCar is raised; then, while inVehicle, the player is dead, the
    // death sequence starts and the body leaves the vehicle.
    Event<> DiedInCar;
    void DieInCar();

protected:
    void Awake() override { instance_.KeepFirst(this); }
    void Start() override;
    void OnDestroy() override { instance_.Forget(this); }
    void FixedUpdate() override;
    // "Action" is a per-frame press.
    void Update() override;

private:
    // The player character, or null while the current one is no Player (a stand-in in tests).
    vc::Player* CurrentPlayer() const;
    void ChooseNearestVehicle();
    // The get-in button's state; with `wait` (or just out of a vehicle) it changes only once the
    // wait is over.
    void SwitchGetInButton(bool show, bool wait);
    bool IsAbleToGetIn() const;
    void LeaveVehicle(bool isRagdoll, bool atAnySpeed);

    SlowUpdateProc slowUpdateProc;
    // Game time until which the get-in button keeps hidden.
    float getInButtonWaitEnd_ = -1.0f;
    std::array<Collider*, 32> overlaps_{};

    static inline SceneInstance<PlayerInteractionsManager> instance_;
};

}  // namespace vc
