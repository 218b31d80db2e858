#pragma once
// Player: the one character the user drives. Each physics step it reads the input record, decides its
// move state, spends and refills stamina, regenerates health, plays footsteps, takes damage for flying
// too high, swims and drowns, fills the attack state, and hands one input record to the locomotion
// controller's Move. It also lands from falls, is knocked into its ragdoll, gets in and out of
// vehicles, dies and is resurrected.
#include <optional>

#include "camera/input/input_filter.h"
#include "characters/humans/human.h"
#include "characters/stats/stats_manager.h"
#include "engine/core/event.h"
#include "framework/enum_member.h"

namespace engine {
class NavMeshAgent;
}

namespace vc {

class AnimationController;
class CharacterSensor;
class CameraEffect;
class CameraManager;
class CameraMode;
class DrivableVehicle;
class DriverStatus;
class InputManager;
class PlayerInteractionsManager;
class Weapon;
class WeaponController;

class Player : public Human {
public:
    enum class MoveState { Default = 0, Aim = 1, Crouch = 2, Sprint = 3, Fly = 4, FlySprint = 5, FlyAim = 6 };

    // Refilled from the input record each step.
    struct Inputs {
        bool crouch = false;
        Vector2 moveInput;
        bool sprint = false;
        bool reset = false;
        bool jump = false;
        bool shootRope = false;
        bool fly = false;
        bool laser = false;
        bool flame = false;
        bool webthrow = false;
        bool ballonthrow = false;
        bool bubblethrow = false;
    };

    using PlayerEnableDisableDelegate = Event<>;
    using PlayerGetInOutVehicle = Event<bool>;

    static constexpr float FallVelocityTreshhold = 10.0f;
    static constexpr float MoveToCarTimeout = 10.0f;
    static constexpr float BlocketMoveToCarSpeed = 7.0f;
    static constexpr float StaminaRefillDelayTimeout = 1.5f;
    static constexpr float RangeToStop = 15.0f;
    static constexpr float DistanceForDoor = 0.5f;

    static inline int smallDynamicLayerNumber = -1;

    Player();
    Player(const Player& other);

    // The player manager's current player.
    static Player* active();

    // The upgradable stats and the stamina (stats.stamina).
    StatsManager stats;
    Ref<engine::AudioSource> StaminaAduioSource;
    bool WalkByDefault = false;
    bool MoveToCar = false;
    Ref<Transform> CarToMove;
    // Walks the player to a vehicle door; switched off otherwise.
    Ref<NavMeshAgent> agent;
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;
    // The vehicle-proximity trigger among the children.
    Ref<vc::CharacterSensor> CharacterSensor;
    int BlockedLayerMask = 0;
    float StaminaPerSprint = 0.4f;
    float StaminaPerFlySprint = 0.4f;
    float StaminaPerSwim = 0.4f;
    float StaminaPerJump = 5.0f;
    float StaminaRefillDelay = 1.5f;
    // The flight ceiling and the damage per second above it (the flight's own tuning once it flies).
    float MaxHigh = 300.0f;
    float OverHighDamagePerTic = 10.0f;
    bool UseSuperLandingExplosion = false;
    Ref<GameObject> LandingExplosionPrefab;
    Vector3 LandingExplosionOffset{0.0f, 0.03f, 0.0f};
    float TriggerSpeed = 5.0f;
    Vector3 TriggerSpeedMults{0.0f, 1.0f, 0.0f};
    Ref<GameObject> DriverStatusPrefab;
    Ref<DriverStatus> InitiatedDriverStatus;
    Ref<GameObject> initiatedDriverStatusGO;
    std::vector<AudioClipPtr> FlySounds;
    PlayerEnableDisableDelegate PlayerDisableEvent;
    PlayerEnableDisableDelegate PlayerEnableEvent;
    Vector3 lookPos;
    Ref<Transform> cam;
    Vector3 camForward;
    Vector3 move;
    Ref<InputManager> inputManager;
    // Smooths the walk-to-vehicle direction; made at initialization.
    std::optional<InputFilter> velocityFilter;
    MoveState state = MoveState::Default;
    float MoveToCarTimer = 0.0f;
    Inputs inputs;
    Ref<CameraMode> mode;
    Ref<PlayerInteractionsManager> playerInteractionsManager;
    PlayerGetInOutVehicle PlayerGetInOutVehicleEvent;
    float moveStateSwitchTime = 0.0f;
    MoveState defMoveState = MoveState::Default;
    bool needToSwitchDefMoveState = false;
    bool nearWalls = false;
    bool FlyingSound = false;
    // Fire was requested this step (the locomotion controller reads it).
    bool isShooting = false;

    bool IsFlying() const { return defMoveState == MoveState::Fly; }
    bool ToHighToFly() const;
    bool IsSprinting() const { return state == MoveState::Sprint || state == MoveState::FlySprint; }
    Vector3 LookVector() const;
    vc::WeaponController* WeaponController();

    void UpdateStats(bool resetCurrent);
    void UpdateOnFallImpact();
    void ResetMoveState();
    bool CheckSwiming();
    bool CheckDrowning();
    void ChangeStaminaForJump();

    // Landing, from the locomotion controller's fall-impact callback (velocity in local axes).
    void OnFallImpact(Vector3 velocityVector);
    void OnFallImpactSuperhero(Vector3 velocityVector);
    void LandingExplosion();

    void GetInOutVehicle(bool isInOut, bool force, DrivableVehicle* vehicle, bool crash);
    void EnterToVehicleInstantly(DrivableVehicle* vehicle);
    void ForcedOutOfTheVehicle(Vector3 offset, DrivableVehicle* vehicle);
    void JumpOutFromVehicle(bool canWakeUp, float animationTimeLength, bool isReplaceOnRagdoll,
                            bool lookOnVehicleFirst, bool jumpInAir, bool revertYRotateOnFinish,
                            DrivableVehicle* vehicle);
    void ApplyOffset(Vector3 offset);
    // Getting in takes a driver status from the pool for the vehicle; getting out gives it back.
    void ProceedDriverStatus(DrivableVehicle* vehicle, bool isGettingIn, float delayedActivateTime);
    void DelayedDriverStatusActivator();
    void AddHealth(float amount);
    void AddAmmoForCurrentWeapon() {}
    bool CheckIsPlayerWeapon(const Weapon* weapon);
    void ShowWeapon();
    void ResetRotation();
    void BakeRootModelOnPose(GameObject* newPose);
    void LostCurrentWeapon();
    void ResetRagdoll();

    void Initialization(bool setUpHealth) override;
    void Resurrect() override;
    void OnDie(DamageType damageType) override;
    void OnDieAction(bool notDie);
    void Footsteps() override;
    void Swim() override;
    void OnDieSpecific() override;
    using Human::ReplaceOnRagdoll;
    void ReplaceOnRagdoll(bool canWakeUp, GameObject*& initRagdoll, bool isDrowning) override;
    void DropPickup() override {}
    void OnCollisionSpecific(const Collision& collision) override;
    void VelocityCheck() override;

protected:
    void OnGotUp() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    // The named parts of the physics step, in their order.
    void CheckHeightAndWater();
    void ReadInputs();
    void ProceedStamina();
    void ApplyWalkFactor();
    void FollowDeathAndReset(CameraManager* cameras);
    void ClearAttackWhileBusy(AttackState& attack) const;
    // The step's input record, handed to the locomotion controller.
    void MoveController(AnimationController& controller, AttackState& attack) const;
    // The door part of GetInOutVehicle: at once, or the clip at the door.
    void GetInOutOf(DrivableVehicle& vehicle, bool isInOut, bool force, bool crash);
    void MoveToCarFunction(Vector2 moveInput);
    // The walk to a vehicle is over: the agent stops.
    void EndWalkToCar();
    Vector3 SmoothVelocityVector(Vector3 v);
    void UpdateMoveState(bool aimButton);
    void SetCameraConfig(const char* name);
    void SetSprintShake(bool on);
    void SetDangerIndicator(bool show);

    Ref<CameraEffect> sprintShake_;
    bool dangerShown_ = false;
};

inline constexpr auto kPlayerMoveStateMembers = MakeEnumNames<Player::MoveState>({
    {"Default", Player::MoveState::Default},
    {"Aim", Player::MoveState::Aim},
    {"Crouch", Player::MoveState::Crouch},
    {"Sprint", Player::MoveState::Sprint},
    {"Fly", Player::MoveState::Fly},
    {"FlySprint", Player::MoveState::FlySprint},
    {"FlyAim", Player::MoveState::FlyAim},
});

}  // namespace vc
