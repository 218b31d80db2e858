#pragma once
// AnimationController: turns one input record per physics step into the player character's
// rigid-body motion and animator parameters: the animation state, the ground check, turning,
// walking, running, sprinting, crouching, jumping, falling and landing. After the animator has
// evaluated a frame it applies the root motion to the body and points the head at the look point.
// The powers that move the body (climbing, the rope, flight, the throws, the vehicle animations)
// plug in at the hooks marked below; their flags stay off until they exist.
#include <cstdint>

#include "engine/physics/physic_material.h"
#include "engine/physics/physics.h"
#include "engine/prelude.h"
#include "framework/scene_instance.h"

namespace engine {
class Animator;
}

namespace vc {

class DrivableVehicle;
class Player;
class SurfaceSensor;
class WeaponController;
struct AttackState;

enum class AnimState {
    Move = 0,
    MoveAim = 1,
    Crouch = 2,
    Death = 3,
    Obstacle = 4,
    Jump = 5,
    WallClimb = 6,
    GetInOutVehicle = 7,
    Fly = 8,
    FlyAim = 9,
};

// The member name ("Move", "FlyAim", ...); "?" for a value outside the enum.
const char* AnimStateName(AnimState state);

class AnimationController : public GameBehaviour {
public:
    // What the character's driver asks for in one physics step; copied whole into the controller.
    struct Input {
        Vector3 camMove;    // world-space move, at most 1 long
        Vector3 inputMove;  // the raw stick: x sideways, y forward, z 0
        Vector3 lookPos;    // world point to look at
        bool crouch = false;
        bool jump = false;
        bool die = false;
        bool reset = false;
        bool smoothAimRotation = false;
        bool aimTurn = false;
        bool sprint = false;
        bool shootRope = false;
        bool fly = false;
        bool laser = false;
        bool flame = false;
        bool webthrow = false;
        bool ballonthrow = false;
        bool bubblethrow = false;
        // Required by Move: the character's attack state (not owned).
        vc::AttackState* AttackState = nullptr;
    };

    // Head, body and eye weights of the look-at, in the animator's order.
    struct LookAtWeights {
        float weight = 1.0f;
        float bodyWeight = 0.2f;
        float headWeight = 2.5f;
        float eyesWeight = 0.0f;
        float clampWeight = 0.5f;
    };

    struct AdvancedSettings {
        float stationaryTurnSpeed = 180.0f;
        float movingTurnSpeed = 360.0f;
        float headLookResponseSpeed = 2.0f;
        float crouchHeightFactor = 0.6f;
        float FlyHeightFactor = 1.2f;
        float crouchChangeSpeed = 4.0f;
        float autoTurnThresholdAngle = 100.0f;
        float autoTurnSpeed = 2.0f;
        PhysicMaterial zeroFrictionMaterial{0.0f, 0.0f, 0.0f};
        PhysicMaterial highFrictionMaterial{2.0f, 2.0f, 0.0f};
        float jumpRepeatDelayTime = 0.25f;
        float runCycleLegOffset = 0.2f;
        int GroundLayerMask = Physics::DefaultRaycastLayers;
        float groundStickyEffect = 1.0f;
        float climbVelocityLow = 1.0f;
        float climbVelocityMedium = 1.0f;
        float climbVelocityHigh = 1.0f;
        float wallClimbDistanceLow = 0.6f;
        float wallClimbDistanceMedium = 0.6f;
        float wallClimbDistanceHigh = 0.6f;
        LookAtWeights IdlelookAtWeights;
        LookAtWeights AimlookAtWeights;
        LookAtWeights FlyAimlookAtWeights;
        float DefaultSpeedMult = 1.0f;
        float UnderWaterSpeedMult = 0.5f;
    };

    // Orders ray hits nearest first (-1, 0 or 1 as a float comparison of the distances).
    struct RayHitComparer {
        int Compare(const RaycastHit& a, const RaycastHit& b) const;
        bool operator()(const RaycastHit& a, const RaycastHit& b) const { return Compare(a, b) < 0; }
    };

    static constexpr float MaxmaxHeightObstacle = 3.0f;
    static constexpr float ExitTimeMultipler = 0.7f;
    static constexpr int BaseLayer = 0;
    static constexpr float half = 0.5f;

    // The live controller: the first one made while none lives.
    static AnimationController* Instance() { return instance_; }

    AnimationController();

    // --- set-up ---
    // Looks up the parts, sets up the animator and the layer numbers; once per character model.
    void Initialization();
    void InicializeWithoutDestroyChildAnimator();
    void SetUpAnimator();
    void SetAnimator(Animator* animator);
    void UpdatePlayerStats();

    // --- per step ---
    // One locomotion step. Nothing without an animator; without a capsule, a Player above or an
    // attack state in the record it logs once and returns.
    void Move(const Input& move);
    // Back to the resting state on the ground (resurrection, ragdoll, an ability taken off).
    void Reset();
    void ResetDrag();
    void SetCapsuleToVertical();
    void SetCapsuleToHorizontal();
    // The sprint effect's delayed hide.
    void SprintEffectFalseDelay();

    // --- vehicles ---
    // The animated entry or exit: the vehicle parameters for the clips; an exit (or a jump out) holds
    // the character until 70 % of the playing clip has passed (one frame when none plays).
    void GetInOutVehicle(int vehicleKind, bool isGettingIn, bool force, bool isLeft, bool jump,
                         bool jumpInAir);
    // Trigger "GetIn" with the vehicle's kind, just before an instant entry switches the animator off.
    void SetGetInTrigger(const DrivableVehicle& vehicle);
    // Starts in a vehicle's seat: the hold ends after 70 % of the playing clip (a frame without one).
    void StartInCar(int vehicleKind, bool forced, bool driverDead);
    // Holds the character for a get-in/out or transformation clip: the Player is switched off.
    void ExitAnimStart();
    // Hands the character back to the Player; nothing unless a hold is under way.
    void ExitAnimEnd();
    void ExitAnimEndDelay(float delay);
    // The seat clip's event: the seat adjustment may start a second later.
    void StartTweak();
    void DelayTweak();
    // Hides the object while on, shows it when off.
    void NotAnimatedGetInOutVehicle(bool on, GameObject* hidden);
    // The climbing powers' contact normal (not built yet).
    void ResetCollisionNormal() {}

    // --- queries ---
    AnimState CurAnimState() const { return animState; }
    bool IsWallClimbing() const { return animState == AnimState::WallClimb; }
    bool IsGettingInOrOut() const { return isGetinOutState; }
    bool IsRopeFlying() const { return ropeIsActive; }
    bool CanStartSuperFly() const { return animState != AnimState::WallClimb && !ropeIsActive; }
    bool IsGliding() const { return isGliding; }
    void SetIsGliding(bool gliding) { isGliding = gliding; }
    bool FlyNearWalls() const { return flyNearWalls; }
    bool hasWall() const { return hasWall_; }
    void SetHasWall(bool wall) { hasWall_ = wall; }
    Vector2 SpeedMults() const { return {moveSpeedMultiplier, animSpeedMultiplier}; }
    void SetSpeedMults(Vector2 mults) {
        moveSpeedMultiplier = mults.x;
        animSpeedMultiplier = mults.y;
    }
    float AirSpeed() const { return airSpeed; }
    void SetAirSpeed(float speed) { airSpeed = speed; }
    Transform* lookTarget() const { return lookTarget_.get(); }
    void SetLookTarget(Transform* target) { lookTarget_ = target; }
    bool CanShootInCurrentState() const;
    bool NeedSpeedCheckInCurrentState() const;
    bool NeedCollisionCheckInCurrentState() const;
    bool IsAming() const { return isAiming; }
    float GetForwardAmount() const { return forwardAmount; }
    float GetStrafeAmount() const { return strafeAmount; }
    bool CanRotate() const;
    bool CanClimb() const { return false; }
    void PreventStandingInLowHeadroom();
    bool IsSuperFlying() const { return isSuperFlying; }

    // --- animator passes (the animator on this object calls them after each evaluation) ---
    void OnAnimatorMove() override;
    void OnAnimatorIK(int layerIndex) override;
    // The smash clip's event.
    void Smash();

    // --- callbacks ---
    // The landing velocity in the character's local axes.
    Event<Vector3> OnFallImpactCallback;
    Event<> JumpEvent;
    Event<> StartSuperFlyEvent;
    Event<> StopSuperFlyEvent;

    // --- tuning ---
    float jumpPower = 12.0f;
    float airSpeed = 6.0f;
    float airControl = 2.0f;
    float gravityMultiplier = 1.0f;
    bool useGravityMults = false;
    float jumpGravityMultiplier = 1.0f;
    float fallGravityMultiplier = 1.0f;
    float MaxFallSpeed = 110.0f;
    float jumpToFallSpeed = 3.0f;
    float moveToSprintMultiplier = 0.8f;
    int ObstaclesLayerMask = 0;
    Ref<GameObject> sprintEffect;
    bool DebugLog = false;
    AdvancedSettings advancedSettings;

    float moveSpeedMultiplier = 1.0f;
    float animSpeedMultiplier = 1.0f;
    bool useIKLook = true;
    bool isAiming = false;
    bool meleePerformed = false;
    Ref<GameObject> SmashPrefab;
    Vector3 SmashOffset{0.0f, 0.0f, 1.0f};

    // --- power flags (the ability items switch them; the powers are not built yet) ---
    bool UseSuperFly = false;
    bool useRope = false;
    bool UseRopeWhileFlying = false;
    bool useSuperheroLandings = false;
    bool EnableClimbWalls = false;
    bool RDCollInvulOnFly = false;
    float fallToGlideSpeed = 10.0f;

    // --- run-time state (the player reads these) ---
    Ref<Animator> MainAnimator;
    Ref<vc::SurfaceSensor> SurfaceSensor;
    Ref<Rigidbody> rbody;
    Ref<Collider> coll;
    Ref<CapsuleCollider> capsule;
    float originalHeight = 0.0f;
    float defaultDrag = 1.0f;
    Ref<WeaponController> weaponController;
    Ref<Player> player;
    bool isPlayer = false;
    Ref<Transform> cameraTransform;
    Input input;
    float forwardAmount = 0.0f;
    float turnAmount = 0.0f;
    float strafeAmount = 0.0f;
    float turnAnimMult = 1.0f;
    Vector3 lookPos;
    AnimState animState = AnimState::Move;
    AnimState defAnimState = AnimState::Move;
    bool AnimOnGround = false;
    Vector3 velocity;
    float lastAirTime = 0.0f;
    Vector3 prevFallVelocity;
    int FUCounts = 0;
    float meleeWeaponAttackSpeedMultipler = 1.0f;
    float fistsAttackSpeedMultipler = 1.0f;
    bool isGetinOutState = false;
    bool tweakStart = false;
    int SimpleObjectsLH = -1;
    int ComplexObjectsLH = -1;
    int SmallDynamicLH = -1;
    RayHitComparer rayHitComparer;

    // State of the powers still to come (read by the steps above; never set yet).
    bool isSuperFlying = false;
    bool isGliding = false;
    bool flyNearWalls = false;
    bool ropeIsActive = false;
    bool ropeFlying = false;  // the rope stage is FlyStarting or Flying

protected:
    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;

private:
    enum : std::uint8_t {
        kMissingCapsule = 1,
        kMissingPlayer = 2,
        kMissingAttackState = 4,
    };

    bool CheckRequirements(const Input& move);
    void GenerateAnimatorHashes();
    void UpdateAnimState();
    void ConvertMoveInput();
    void TurnTowardsCameraForward();
    void ScaleCapsule();
    void ApplyExtraTurnRotation();
    void AnimOnGroundCheck();
    bool ShouldStickToTheGround() const;
    void SetFriction();
    void HandleGroundedVelocities();
    void HandleAirborneVelocities();
    bool CanJump() const;
    void UpdateAnimator();
    void UpdateMelee();
    bool HasRobotInFront() const;
    void SetGliding(bool gliding) { isGliding = gliding; }
    // Touches the body only when the setting changes.
    void UseGravity(bool on);
    bool Swimming() const;
    bool Drowning() const;
    bool AboveGround() const;
    float MainBodyMass() const;
    // The player's stamina, Current / Max.
    float StaminaFraction() const;
    AnimState RestingState() const { return defAnimState; }

    // Hooks of the powers still to come: they do nothing yet.
    void ManageSuperFlying() {}
    void CheckForObstacles() {}
    void SetSkateBoardMoving() {}
    void WallClimbCheck() {}
    void HandleRopeStage() {}
    void SpecialThrows() {}
    bool EnoughHeightForGlide() const { return false; }

    // The get-in/out timings: the rider's hands, the door clip's "out" and the helicopter's step down.
    static constexpr float kBikeHandsDelay = 3.5f;
    static constexpr float kOutOfTheDoorDelay = 1.5f;
    static constexpr float kOutOfTheHelicopterDelay = 3.5f;
    static constexpr float kTweakDelay = 1.0f;
    // ExitTimeMultipler of the base layer's playing clip; one frame when it plays none.
    float HoldTime(const Animator& animator) const;
    void SetBikeHands();
    void OutOfTheDoor();
    void OutOfTheHelicopter();

    static inline SceneInstance<AnimationController> instance_;

    Ref<Transform> lookTarget_;
    bool hasWall_ = false;
    // Climb trigger waiting for the next parameter update (an id; 0 for none).
    int pendingClimbTrigger_ = 0;
    // When the sprint effect goes out; negative while none is due.
    float sprintEffectHideAt_ = -1.0f;
    std::uint8_t reported_ = 0;

    struct Hashes {
        int Forward = 0, Turn = 0, Strafe = 0, StrafeDir = 0, Crouch = 0, OnGround = 0, Jump = 0, JumpLeg = 0,
            Sprint = 0, Stamina = 0, IsMoving = 0, IsOnWater = 0, GroundedSpeedMultiplier = 0, Reset = 0,
            Die = 0, DoMelee = 0, Melee = 0, MeleeWeaponType = 0, MeleeWeaponAttackSpeed = 0,
            RangedWeaponShoot = 0, RangedWeaponRecharge = 0, RangedWeaponType = 0, UseSuperheroLandings = 0,
            NearWall = 0, ClimbLow = 0, ClimbMedium = 0, ClimbHigh = 0, Flying = 0, Gliding = 0, IsFlying = 0,
            ShootRopeFly = 0, ShootRopeDrag = 0, RopeFail = 0, GetIn = 0, GetOut = 0, JumpOut = 0,
            ForceGet = 0, CharacterLeftFromVehicle = 0, DeadInCar = 0, VehicleType = 0, StartInCar = 0;
    } hash_;
    // Set by name in the animator's table, kept beside the others.
    int doSmashHash_ = 0;
};

}  // namespace vc
