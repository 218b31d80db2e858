#pragma once
// PlayerInteractionsManager: the player facade of the game scene and everything that puts the player
// into a vehicle and takes him out again. Other parts of the game reach the player through it (the
// player, his position, whether he drives, the teleport). On foot it keeps the vehicles near the
// player, picks the one the get-in button acts on ten times a second and shows the buttons with the
// kind's icon; the get-in starts the walk to the door (or binds at once), the binding slides the
// player onto the door point and seats him; the exits, the death at the wheel and the instant entry
// and exit of the car-robot and the hero switch undo it. "Action" gets in on foot and out in a
// vehicle.
#include <array>
#include <vector>

#include "characters/damage/hit_entity.h"
#include "characters/sprites_for_get_in_button.h"
#include "engine/prelude.h"
#include "framework/controls/vehicle_type.h"
#include "framework/scene_instance.h"
#include "framework/slow_update_proc.h"

namespace engine {
class Image;
}  // namespace engine

namespace vc {

class AnimationController;
class DrivableVehicle;
class Player;

class PlayerInteractionsManager : public GameBehaviour {
public:
    // The first one awake; null once it is destroyed (no scene search: many per-step callers run in
    // scenes without one).
    static PlayerInteractionsManager* Instance() { return instance_; }

    // While driving the vehicle driven; after an exit the one last left; on foot the one the
    // get-in button acts on.
    Ref<DrivableVehicle> LastDrivableVehicle;
    // Rate per second of the final slide onto the door point.
    float MovePlayerToVehicleSpeed = 10.0f;
    // Slerp factor per frame toward the door point's rotation (1 turns at once).
    float RotatePlayerToVehicleSpeed = 1.0f;
    // The final slide runs.
    bool MovePlayerToVehicle = false;
    // The buttons (set by the scene). The metro's is shown by the sensor, the props' by the ride props.
    Ref<GameObject> GetInVehicleButton, GetOutVehicleButton, GetInMetroButton, GetInPropsButton;
    SpritesForGetInButton GetInSprites;
    // The get-in button's icon.
    Ref<Image> GetInButtonImage;
    // The character's own skeleton root, the bone the seat tweak moves, the vehicle's rider skeleton
    // and the rider pose the bicycle's tweak follows.
    Ref<Transform> skeletonOfCharacter, characterHips, skeletonInVehicle, driverHips;
    float tweakTimer = 0.0f, tweakTimeOut = 0.0f;
    // The vehicle had a living NPC driver when the player got in (he pulls the driver out).
    bool forceEnter = false;
    // Vehicles carving an obstacle for the walk to the door; the candidates the sensor met, in
    // arrival order, without duplicates.
    std::vector<Ref<DrivableVehicle>> vehiclesWithObstacles, nearestVehicles;

    // Set by every exit; cleared once the delayed buttons apply.
    bool outFromCar = false;
    // Whether the get-in button shows once its wait is over.
    bool currentStateForGetInButton = false;
    // The player is bound to a vehicle.
    bool inVehicle = false;
    // The player sits in a closed vehicle.
    bool sitInVehicle = false;

    // The player's transform (the camera and the effects read where the player is).
    Ref<Transform> Player;
    // The small trigger carrying CharacterSource: in the driven vehicle's seat while the player drives,
    // off under this object while he is on foot. Made at the first drive.
    Ref<GameObject> SeatSource;
    static constexpr float SeatSourceRadius = 0.5f;
    // The driven vehicle's driver seat while inVehicle (set by the vehicle binding).
    Ref<HitEntity> DriverSeat;

    static constexpr float DropFromSpeedCar = 15.0f, DropFromSpeedMoto = 7.0f, DropFromSpeedFastMoto = 20.0f,
                           waitingTimeForVehicleButtons = 5.0f, distanceForDisableGetIn = 6.0f,
                           JumpOutFromCarAnimationLenght = 1.05f, JumpOutFromMotoAnimationLenght = 0.2f,
                           JumpOutFromHelicopterAnimationLenght = 2.7f, GetInMotorcycleAnimationLength = 2.0f;
    static constexpr float ChooseVehiclePeriod = 0.1f;
    // The teleport's wait between tries while the player is busy (s of game time).
    static constexpr float TeleportRetryPeriod = 0.25f;
    // A get-in press made while the player is still landing counts when he stands within this (s).
    static constexpr float GetInPressHoldTime = 1.0f;
    // The car's seat tweak runs this long (s).
    static constexpr float CarTweakTimeOut = 3.0f;

    // The current player character: PlayerManager's.
    template <class P = vc::Player>
    P* GetPlayer() const {
        return static_cast<P*>(PlayerEntity());
    }
    HitEntity* PlayerEntity() const;
    vc::AnimationController* animationController() const;
    Transform* SkeletonOfCharacter() const { return skeletonOfCharacter.get(); }
    Transform* CharacterHips() const { return characterHips.get(); }
    Transform* SkeletonInVehicle() const { return skeletonInVehicle.get(); }
    Transform* DriverHips() const { return driverHips.get(); }

    // The driven vehicle's seat while driving, the player's ragdoll hips while he lies as a ragdoll,
    // else the player's position; the transform's when there is no player character.
    Vector3 GetPlayerPosition() const;
    // A vehicle with a bound controller is driven by the player.
    bool IsDrivingAVehicle() const;
    bool IsPlayerInMetro() const;
    // False while a massacre task runs or the current weapon recharges.
    bool InteractionsAllowed() const;

    // False without a player; else the running teleport stops and a new one starts. It waits while
    // the player is in a vehicle, getting in or out, or lies as a ragdoll.
    bool TeleportPlayerToPosition(Vector3 position, Quaternion rotation);
    bool TeleportPlayerToPosition(Vector3 position);
    bool TeleportPlayerToPosition(const Transform& target);

    // The candidate list the sensor feeds.
    void NewNearestVehicle(DrivableVehicle* vehicle);
    void ClearNearestVehicle();
    // Vehicles that carve an obstacle for the walk to the door.
    void AddObstacle(DrivableVehicle* vehicle);
    void RemoveObstacles();

    // The buttons' visibility; with `wait`, just out of a vehicle, or skating, they change only after
    // waitingTimeForVehicleButtons, and each call replaces what is still waiting.
    void SwitchInOutVehicleButtons(bool vehicleIn, bool vehicleOut, bool wait);
    void SwitchSpriteOnGetInButton(VehicleType vehicleType);
    // The player's vehicle was destroyed under him: he counts as out, the buttons wait.
    void ResetGetInOutButtons();

    // The get-in button's action: starts getting into LastDrivableVehicle by its kind.
    void GetIntoVehicle();
    // Binds the player to LastDrivableVehicle (the end of the walk to the door, the tank's and mech's
    // entry).
    void InteractionWithVehicle();
    // Entries and exits without walk or animation (the car-robot, the hero switch).
    DrivableVehicle* InstantEnterVehicle(DrivableVehicle* vehicle, bool isTransformer);
    // The vehicle left, or null when the player's parent holds none.
    DrivableVehicle* InstantExitVehicle(bool isTransformer);
    // The get-out button's action; bicycle and motorbike falls pass true (out as a ragdoll).
    void GetOutFromVehicle(bool isRaggdol);
    bool IsAbleToInteractWithVehicle() const;
    // LastDrivableVehicle is set, no car seat tweak runs (a motorbike's may), the player is bound and
    // no final slide runs.
    bool IsPossibleGetOut() const;
    bool IsReplaceOnRagdollAfterAnimation() const;

    // The seat pose.
    void ResetCharacterHipsPlace();
    void TweakingSkeleton(Transform* character, Transform* sample, float tic);
    void StopTweakingSkeleton();
    void SwitchSkeletons(bool on, bool isAnimatorRebind);
    void MoveCharacterToSitPosition(Transform* character, Transform* sample, float tic) {
        (void)character;
        (void)sample;
        (void)tic;
    }

    // The player died at the wheel: DiedInCar is raised; then, while inVehicle, the death sequence
    // starts and the body leaves the vehicle.
    Event<> DiedInCar;
    void DieInCar();

protected:
    void Awake() override { instance_.KeepFirst(this); }
    void Start() override;
    void OnDestroy() override { instance_.Forget(this); }
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;

private:
    // The player character, or null while the current one is no Player (a stand-in in tests).
    vc::Player* CurrentPlayer() const;
    void ChooseNearestVehicle();
    // The vehicles within distanceForDisableGetIn are looked up each tick: the proximity sensor reaches
    // only as far as his arms.
    void OverlapNearestVehicles();
    void ApplyDelayedButtons();
    void ShowButtons(bool vehicleIn, bool vehicleOut);
    // The door point of `index`; a missing one falls back to point 0 with an error naming the vehicle.
    // Null when the vehicle has no door point at all.
    Transform* DoorPoint(const DrivableVehicle& vehicle, std::size_t index) const;
    // Where the final slide ends: the pulled driver's door 3, a motorbike's door on the player's side,
    // else door 0.
    Transform* SlideTarget(const DrivableVehicle& vehicle, Vector3 from) const;
    // The vehicle's rider skeleton bone `name`; null (logged) when missing.
    Transform* RiderSkeleton(DrivableVehicle& vehicle, const char* name) const;
    // `dying`: the death at the wheel takes him out its own way, at any speed.
    void LeaveVehicle(bool isRaggdol, bool dying);
    void FinalSlide();
    void SeatTweakTimer();
    void RegisterSeat(DrivableVehicle& vehicle);
    void LogSitInCar(const DrivableVehicle& vehicle) const;
    // The quest sensors follow where he is: seated, the seat marker rides in the vehicle's seat and his
    // on-foot sensor is off; unseated, the marker is off and, unless `dying` (his death handles the
    // body), the sensor is on again.
    void SeatQuestSensors(DrivableVehicle& driven);
    void UnseatQuestSensors(bool dying);
    void SetRadio(const DrivableVehicle& vehicle, bool on) const;
    Routine TeleportRoutine(Vector3 position, Quaternion rotation);

    SlowUpdateProc slowUpdateProc;
    // The buttons' pending change: the game time it applies, and the get-out button's state then.
    float buttonsDueTime_ = -1.0f;
    bool pendingOut_ = false;
    // When "Action" asked to get in and still waits for him to stand; negative when none waits.
    float getInPressTime_ = -1.0f;
    Coroutine teleportRoutine_;
    Ref<Transform> slideTarget_;
    std::array<Collider*, 32> overlaps_{};

    static inline SceneInstance<PlayerInteractionsManager> instance_;
};

}  // namespace vc
