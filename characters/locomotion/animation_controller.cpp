/*
 * Runs the character's step as a chain of stages over shared members. Move copies the input record
 * and the body's velocity, lets the stages alter the velocity, the animation state and the ground
 * flag, and writes the velocity back to the body at the end, so the order of the stages matters.
 * FixedUpdate works beside it, counting physics steps, switching gravity and hiding the sprint
 * effect when its time comes. Vehicle entries and exits run on delayed calls by name, with
 * isGetinOutState marking a hold that ExitAnimEnd closes. Initialization has to come first, since
 * it finds the parts and hashes the animator parameters.
 */
#include "characters/locomotion/animation_controller.h"

#include <cmath>

#include "camera/camera_manager.h"
#include "characters/damage/attack_state.h"
#include "characters/locomotion/shootin_ik_handler.h"
#include "characters/player/player.h"
#include "characters/sensors/surface_sensor.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/camera.h"
#include "vehicles/drivable_vehicle.h"
#include "vehicles/motorcicle_hands_position_controller.h"
#include "weapons/weapon_controller.h"

namespace vc {
namespace {

// Exact float comparison is enough, because SetFriction assigns these same settings and only needs
// to know whether the collider already has them.
bool SameMaterial(const PhysicMaterial& a, const PhysicMaterial& b) {
    return a.dynamicFriction == b.dynamicFriction && a.staticFriction == b.staticFriction &&
           a.bounciness == b.bounciness;
}

bool IsZero(Vector3 v) {
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}

// The yaw alone: a body that tipped over on a kerb stands up again.
Quaternion YawOnly(Quaternion q) {
    return Quaternion::Euler(0.0f, q.EulerAngles().y, 0.0f);
}

}  // namespace

const char* AnimStateName(AnimState state) {
    // There is no default case, so a compiler with enum warnings on can point out a state added
    // without a name.
    switch (state) {
        case AnimState::Move:
            return "Move";
        case AnimState::MoveAim:
            return "MoveAim";
        case AnimState::Crouch:
            return "Crouch";
        case AnimState::Death:
            return "Death";
        case AnimState::Obstacle:
            return "Obstacle";
        case AnimState::Jump:
            return "Jump";
        case AnimState::WallClimb:
            return "WallClimb";
        case AnimState::GetInOutVehicle:
            return "GetInOutVehicle";
        case AnimState::Fly:
            return "Fly";
        case AnimState::FlyAim:
            return "FlyAim";
    }
    return "?";
}

int AnimationController::RayHitComparer::Compare(const RaycastHit& a, const RaycastHit& b) const {
    if (a.distance < b.distance) return -1;
    if (a.distance > b.distance) return 1;
    return 0;
}

AnimationController::AnimationController() {
    // Invoke finds its target by these strings, so a name passed to it has to match one registered
    // here letter for letter.
    RegisterInvocable("SprintEffectFalseDelay", &AnimationController::SprintEffectFalseDelay);
    RegisterInvocable("Smash", &AnimationController::Smash);
    RegisterInvocable("ExitAnimEnd", &AnimationController::ExitAnimEnd);
    RegisterInvocable("DelayTweak", &AnimationController::DelayTweak);
    RegisterInvocable("StartTweak", &AnimationController::StartTweak);
    RegisterInvocable("SetBikeHands", &AnimationController::SetBikeHands);
    RegisterInvocable("OutOfTheDoor", &AnimationController::OutOfTheDoor);
    RegisterInvocable("OutOfTheHelicopter", &AnimationController::OutOfTheHelicopter);
}

void AnimationController::Awake() {
    instance_.KeepFirst(this);
}

void AnimationController::OnDestroy() {
    instance_.Forget(this);
}

// --- set-up ---

void AnimationController::Initialization() {
    // The lookup goes first: SetUpAnimator may replace the animator found here, and
    // UpdatePlayerStats depends on player and isPlayer.
    InicializeWithoutDestroyChildAnimator();
    SetUpAnimator();
    if (Camera* camera = CameraManager::DrivenCamera()) cameraTransform = &camera->transform();
    SimpleObjectsLH = LayerMask::NameToLayer("SimpleStaticObject");
    ComplexObjectsLH = LayerMask::NameToLayer("ComplexStaticObject");
    SmallDynamicLH = LayerMask::NameToLayer("SmallDynamic");
}

void AnimationController::InicializeWithoutDestroyChildAnimator() {
    rbody = GetComponent<Rigidbody>();
    // ResetDrag restores this value. Running the lookup again while the drag is altered would
    // store the altered drag as the default.
    if (Rigidbody* body = rbody.get()) defaultDrag = body->drag();
    coll = GetComponent<Collider>();
    weaponController = GetComponent<WeaponController>();
    if (weaponController == nullptr) weaponController = GetComponentInChildren<WeaponController>();
    player = GetComponentInParent<Player>();
    isPlayer = player != nullptr;
    // A sensor or animator assigned beforehand is kept; the children are searched only when the
    // reference is empty.
    if (SurfaceSensor == nullptr) SurfaceSensor = GetComponentInChildren<vc::SurfaceSensor>();
    if (MainAnimator == nullptr) MainAnimator = GetComponentInChildren<Animator>();
    capsule = dynamic_cast<CapsuleCollider*>(coll.get());
    if (CapsuleCollider* c = capsule.get()) {
        // ScaleCapsule derives its target heights from this one, so it has to be read while the
        // capsule has its standing height. The centre goes half the height up, which puts the
        // capsule's lower end at the object's origin: height 1.8 gives a centre at 0.9.
        originalHeight = c->height();
        c->SetCenter(Vector3::up() * (c->height() * half));
    } else {
        // Set-up goes on after this, but capsule stays null and CheckRequirements then turns each
        // Move away.
        Log::Error({coll != nullptr ? coll->name() : std::string_view(),
                    " collider cannot be cast to CapsuleCollider"});
    }
    rayHitComparer = RayHitComparer{};
    GenerateAnimatorHashes();
}

void AnimationController::SetUpAnimator() {
    // The animator on this object wins; one found among the children stays when there is none here.
    if (Animator* own = GetComponent<Animator>()) MainAnimator = own;
    UpdatePlayerStats();
}

void AnimationController::SetAnimator(Animator* animator) {
    MainAnimator = animator;
}

void AnimationController::UpdatePlayerStats() {
    if (!isPlayer) return;
    if (const Player* p = player.get()) {
        meleeWeaponAttackSpeedMultipler = p->stats.GetPlayerStat(StatsList::MeleeWeaponAttackSpeed);
    }
}

// Until this has run the ids are 0. The strings have to match the parameter names in the
// animator's own set-up.
void AnimationController::GenerateAnimatorHashes() {
    Hashes& h = hash_;
    h.Forward = Animator::StringToHash("Forward");
    h.Turn = Animator::StringToHash("Turn");
    h.Strafe = Animator::StringToHash("Strafe");
    h.StrafeDir = Animator::StringToHash("StrafeDir");
    h.Crouch = Animator::StringToHash("Crouch");
    h.OnGround = Animator::StringToHash("OnGround");
    h.Jump = Animator::StringToHash("Jump");
    h.JumpLeg = Animator::StringToHash("JumpLeg");
    h.Sprint = Animator::StringToHash("Sprint");
    h.Stamina = Animator::StringToHash("Stamina");
    h.IsMoving = Animator::StringToHash("IsMoving");
    h.IsOnWater = Animator::StringToHash("IsOnWater");
    h.GroundedSpeedMultiplier = Animator::StringToHash("GroundedSpeedMultiplier");
    h.Reset = Animator::StringToHash("Reset");
    h.Die = Animator::StringToHash("Die");
    h.DoMelee = Animator::StringToHash("DoMelee");
    h.Melee = Animator::StringToHash("Melee");
    h.MeleeWeaponType = Animator::StringToHash("MeleeWeaponType");
    h.MeleeWeaponAttackSpeed = Animator::StringToHash("MeleeWeaponAttackSpeed");
    h.RangedWeaponShoot = Animator::StringToHash("RangedWeaponShoot");
    h.RangedWeaponRecharge = Animator::StringToHash("RangedWeaponRecharge");
    h.RangedWeaponType = Animator::StringToHash("RangedWeaponType");
    h.UseSuperheroLandings = Animator::StringToHash("UseSuperheroLandings");
    h.NearWall = Animator::StringToHash("NearWall");
    h.ClimbLow = Animator::StringToHash("ClimbLow");
    h.ClimbMedium = Animator::StringToHash("ClimbMedium");
    h.ClimbHigh = Animator::StringToHash("ClimbHigh");
    h.Flying = Animator::StringToHash("Flying");
    h.Gliding = Animator::StringToHash("Gliding");
    h.IsFlying = Animator::StringToHash("IsFlying");
    h.ShootRopeFly = Animator::StringToHash("ShootRopeFly");
    h.ShootRopeDrag = Animator::StringToHash("ShootRopeDrag");
    h.RopeFail = Animator::StringToHash("RopeFail");
    h.GetIn = Animator::StringToHash("GetIn");
    h.GetOut = Animator::StringToHash("GetOut");
    h.JumpOut = Animator::StringToHash("JumpOut");
    h.ForceGet = Animator::StringToHash("ForceGet");
    h.CharacterLeftFromVehicle = Animator::StringToHash("CharacterLeftFromVehicle");
    h.DeadInCar = Animator::StringToHash("DeadInCar");
    h.VehicleType = Animator::StringToHash("VehicleType");
    h.StartInCar = Animator::StringToHash("StartInCar");
    doSmashHash_ = Animator::StringToHash("DoSmash");
}

// --- per step ---

bool AnimationController::CheckRequirements(const Input& move) {
    // Each missing part is told once; the step waits until the character is whole.
    auto missing = [this](std::uint8_t bit, std::string_view what) {
        // Each kind of missing part has its own bit, so a missing capsule (1) does not silence a
        // later report of a missing attack state (4); reported_ is then 5.
        if ((reported_ & bit) == 0) {
            reported_ |= bit;
            Log::Error({name(), ": AnimationController.Move needs ", what});
        }
        return false;
    };
    if (capsule == nullptr || rbody == nullptr)
        return missing(kMissingCapsule, "a capsule collider and a rigid body");
    if (!isPlayer || player == nullptr) return missing(kMissingPlayer, "a Player above it");
    if (move.AttackState == nullptr) return missing(kMissingAttackState, "an attack state in its input");
    return true;
}

void AnimationController::Move(const Input& move) {
    if (MainAnimator == nullptr) return;
    if (!CheckRequirements(move)) return;
    // ConvertMoveInput scales the vectors of this copy in place, which leaves an outside caller's
    // record unscaled. The attack state is copied as a pointer only, and Reset writes through it
    // later, so it has to outlive its use here.
    input = move;
    if (isPlayer) ManageSuperFlying();
    UpdateAnimState();
    if (!isSuperFlying) CheckForObstacles();

    lookPos = input.lookPos;
    // The stages work on this copy. A velocity set on the body by something else during the step
    // is overwritten when the copy is written back at the end.
    velocity = rbody->velocity();

    ConvertMoveInput();
    TurnTowardsCameraForward();
    ScaleCapsule();
    ApplyExtraTurnRotation();
    AnimOnGroundCheck();
    SetFriction();
    SetSkateBoardMoving();

    const bool playerFlies = isPlayer && isSuperFlying;
    // A swimmer gets neither velocity method: the first test excludes him, and
    // ShouldStickToTheGround is false in the water.
    if (!AnimOnGround && !Swimming()) {
        if (!playerFlies) HandleAirborneVelocities();
    } else if (ShouldStickToTheGround()) {
        if (!playerFlies) HandleGroundedVelocities();
    }

    if (isPlayer) {
        if (EnableClimbWalls && !isSuperFlying) WallClimbCheck();
        if ((useRope || (isSuperFlying && UseRopeWhileFlying)) &&
            !(animState == AnimState::Fly && input.sprint)) {
            HandleRopeStage();
        }
    }

    UpdateAnimator();

    if (input.sprint && AboveGround()) {
        // The factor goes to the body alone, on all three axes; velocity keeps the unscaled value
        // until the next step reads the body again. Clearing the hide time cancels a hide left
        // over from an earlier pause in sprinting.
        rbody->SetVelocity(velocity * 1.1f);
        sprintEffectHideAt_ = -1.0f;
        if (GameObject* effect = sprintEffect.get()) effect->SetActive(true);
    } else {
        rbody->SetVelocity(velocity);
        // The earliest hide asked for wins: the effect stays 1.5 s after the last sprinting step.
        if (sprintEffectHideAt_ < 0.0f) sprintEffectHideAt_ = Time::time() + 1.5f;
    }
}

void AnimationController::SprintEffectFalseDelay() {
    // A negative time means that no hide is due, which stops FixedUpdate from calling this on
    // every following step.
    sprintEffectHideAt_ = -1.0f;
    if (GameObject* effect = sprintEffect.get()) effect->SetActive(false);
}

void AnimationController::UpdateAnimState() {
    // The resting state is brought in line with flight first, because the switch below reads it
    // through RestingState. When flight has ended, a character in Fly with no death or aim request
    // is thus back in Move within this same step.
    if (defAnimState == AnimState::Fly && !isSuperFlying) {
        defAnimState = AnimState::Move;
    } else if (defAnimState == AnimState::Move && isSuperFlying) {
        defAnimState = AnimState::Fly;
    }
    switch (animState) {
        case AnimState::Move:
        case AnimState::MoveAim:
        case AnimState::Crouch:
        case AnimState::Fly:
        case AnimState::FlyAim: {
            const bool flying = animState == AnimState::Fly || animState == AnimState::FlyAim;
            // The order of the tests is the priority: death, then crouching, then aiming. With
            // crouch and Aim both set, a character on foot crouches, while a flying one skips the
            // crouch test and ends in FlyAim.
            if (input.die) {
                animState = AnimState::Death;
            } else if (input.crouch && !flying) {
                animState = AnimState::Crouch;
            } else if (input.AttackState->Aim) {
                animState = flying ? AnimState::FlyAim : AnimState::MoveAim;
            } else {
                animState = RestingState();
            }
            break;
        }
        case AnimState::Death:
            if (input.reset) animState = RestingState();
            break;
        case AnimState::Jump:
            if (isSuperFlying) animState = AnimState::Fly;
            break;
        // Obstacle, WallClimb and GetInOutVehicle ignore the input here; they last until some
        // other step sets the state.
        default:
            break;
    }
}

void AnimationController::ConvertMoveInput() {
    // Full input is kept for sprinting. At the default 0.8 a stick pushed fully forward gives 0.8
    // when walking and 1 when sprinting, and the jump speed taken from camMove shrinks with it.
    if (!input.sprint) {
        input.camMove *= moveToSprintMultiplier;
        input.inputMove *= moveToSprintMultiplier;
    }
    const Vector3 local = transform().InverseTransformDirection(input.camMove);
    // Aiming or hovering, the character strafes by the raw stick and does not turn towards the
    // move. Otherwise the world move is taken in local axes and the turn is its angle in radians:
    // a move of 0.8 straight to the right gives forward 0, strafe 0.8 and turn about 1.57. With no
    // move the angle is 0.
    if (input.AttackState->Aim || (isSuperFlying && !input.sprint)) {
        forwardAmount = input.inputMove.y;
        turnAmount = 0.0f;
        strafeAmount = input.inputMove.x;
    } else {
        forwardAmount = local.z;
        turnAmount = std::atan2(local.x, local.z);
        strafeAmount = local.x;
    }
}

void AnimationController::TurnTowardsCameraForward() {
    // Only a character with almost no forward movement is turned towards the look point; a moving
    // one already turns by its input.
    if (Mathf::Abs(forwardAmount) >= 0.01f) return;
    const Vector3 toLook = transform().InverseTransformDirection(lookPos - transform().position());
    const float angle = std::atan2(toLook.x, toLook.z) * Mathf::Rad2Deg;
    // With the default settings a look point 90 degrees aside changes nothing, while one at 120
    // degrees adds 120 * 2 * 0.001 = 0.24 to the turn. At the standing turn speed of 180 that
    // makes about 43 degrees per second.
    if (Mathf::Abs(angle) > advancedSettings.autoTurnThresholdAngle) {
        turnAmount += angle * advancedSettings.autoTurnSpeed * 0.001f;
    }
}

void AnimationController::ScaleCapsule() {
    CapsuleCollider& c = *capsule;
    float factor = 1.0f;
    // AnimOnGround still holds the value from before this step's ground check, which runs later in
    // Move.
    if (animState == AnimState::Crouch && AnimOnGround) {
        factor = advancedSettings.crouchHeightFactor;
    } else if (animState == AnimState::Fly || animState == AnimState::FlyAim) {
        factor = advancedSettings.FlyHeightFactor;
    }
    const float dt = Time::deltaTime();
    const float target = factor * originalHeight;
    // The height changes at 4 units per second and the centre at 2, half as fast, so the lower end
    // stays at the feet throughout. A standing height of 2 shrinks to 1.2 for a crouch in 0.2 s,
    // while the centre sinks from 1 to 0.6 in the same time.
    if (Mathf::Abs(c.height() - target) > 0.01f)
        c.SetHeight(Mathf::MoveTowards(c.height(), target, 4.0f * dt));
    const Vector3 centre = Vector3::up() * (target * half);
    // Squared lengths are compared: 1e-10 means a distance of 1e-5, below which the collider is
    // left untouched.
    if ((c.center() - centre).SqrMagnitude() >= 1e-10f)
        c.SetCenter(Vector3::MoveTowards(c.center(), centre, 2.0f * dt));
}

void AnimationController::ApplyExtraTurnRotation() {
    // The aiming states are left out, so turnAmount does not rotate the character in MoveAim or
    // FlyAim.
    if (animState != AnimState::Move && animState != AnimState::Crouch && animState != AnimState::Fly) return;
    const AdvancedSettings& s = advancedSettings;
    // The forward amount blends the two speeds: 0.5 gives 270 with the defaults. The result is
    // multiplied by turnAmount, so a sharper turn also rotates faster.
    const float turnSpeed = Mathf::Lerp(s.stationaryTurnSpeed, s.movingTurnSpeed, forwardAmount);
    transform().Rotate({0.0f, turnAmount * turnSpeed * Time::deltaTime(), 0.0f});
}

void AnimationController::AnimOnGroundCheck() {
    if (animState == AnimState::Obstacle) return;
    Rigidbody& body = *rbody;
    if (Swimming() && !ropeIsActive) {
        UseGravity(false);
        animState = AnimState::Move;
    }
    // Saved before the flag is cleared below; a landing is recognised as not grounded before and
    // grounded now.
    const bool wasGrounded = AnimOnGround;
    bool sense = true;
    // With the default jumpPower of 12 the limit is 6: a jump starts at 12, and the ground is
    // sensed again once the rise has slowed below 6. Sensing sooner could still find the ground
    // under the feet and end the Jump state at once.
    if (velocity.y < jumpPower * half) {
        AnimOnGround = false;
        if (!isSuperFlying && !Swimming()) UseGravity(true);
    } else if (isSuperFlying) {
        AnimOnGround = false;
    } else {
        // Still rising from a jump: the ground under the feet is not sensed during the take-off.
        sense = false;
    }

    if (sense) {
        AnimOnGround = AboveGround();
        if (AnimOnGround && ShouldStickToTheGround() && !isSuperFlying) {
            const float dt = Time::deltaTime();
            // The height is corrected only when the character is not rising and nothing stands
            // within 0.7 ahead.
            if (velocity.y <= 0.0f && !Physics::Raycast(transform().position(), transform().forward(), 0.7f,
                                                        advancedSettings.GroundLayerMask)) {
                // The sensor needs no null test here, since AnimOnGround was just taken from
                // AboveGround, which is false without one.
                const float groundHeight = SurfaceSensor->CurrGroundSurfaceHeight();
                const Vector3 position = body.position();
                // Speed along the facing direction sets how fast the height follows. Standing or
                // moving backwards still gives 0.1, and a gap above 0.2 raises the speed to at
                // least groundStickyEffect. At speed 3, a step of 0.02 s and the default effect of
                // 1, the body moves up to 0.06 towards the ground height.
                float speed = Mathf::Max(0.1f, Vector3::Dot(velocity, body.transform().forward()));
                if (Mathf::Abs(position.y - groundHeight) > 0.2f) {
                    speed = Mathf::Max(speed, advancedSettings.groundStickyEffect);
                }
                const Vector3 me = transform().position();
                const Vector3 target{me.x, groundHeight, me.z};
                body.transform().SetPositionAndRotation(
                    Vector3::MoveTowards(position, target, speed * dt * advancedSettings.groundStickyEffect),
                    YawOnly(body.rotation()));
                if (isPlayer) transform().SetRotation(YawOnly(transform().rotation()));
            }
            SetGliding(false);
            UseGravity(false);
        }
        // This follows the height correction, which a jumper skips. Move then sees the resting
        // state and treats the landing step as grounded.
        if (AnimOnGround && animState == AnimState::Jump) animState = RestingState();
    }

    if (!AnimOnGround) {
        // Refreshed on each airborne step, so the delay in CanJump counts from the landing and not
        // from the take-off.
        lastAirTime = Time::time();
    } else if (!wasGrounded && !isSuperFlying && OnFallImpactCallback.Count() > 0) {
        // The callback gets the velocity sampled before this step, because contact with the ground
        // may already have slowed the body. The sideways speed is cleared only when there is a
        // listener.
        OnFallImpactCallback.Invoke(prevFallVelocity);
        velocity.x = 0.0f;
        velocity.z = 0.0f;
    }

    // FixedUpdate raises the counter, so a sample is taken about every fifth physics step, or
    // every 0.1 s at a step of 0.02 s. Sampling after the landing test keeps the landing velocity
    // out of the callback's value.
    if (FUCounts >= 5) {
        prevFallVelocity = transform().InverseTransformDirection(velocity);
        FUCounts = 0;
    }
}

bool AnimationController::ShouldStickToTheGround() const {
    // Jump has to be excluded, or the ground correction and the zeroed vertical speed would hold
    // the character down as he takes off.
    return animState != AnimState::Jump && animState != AnimState::WallClimb && animState != AnimState::Fly &&
           animState != AnimState::FlyAim && !ropeIsActive && !Swimming();
}

void AnimationController::SetFriction() {
    // Set-up casts capsule from this collider, and Move has already checked capsule.
    Collider& c = *coll;
    // High friction keeps a standing character from sliding; in motion or in the air the friction
    // is zero, so that the body does not cling to what it touches.
    if (AnimOnGround && !isSuperFlying && IsZero(input.camMove)) {
        if (!SameMaterial(c.material(), advancedSettings.highFrictionMaterial)) {
            c.SetMaterial(advancedSettings.highFrictionMaterial);
        }
        return;
    }
    if (!SameMaterial(c.material(), advancedSettings.zeroFrictionMaterial)) {
        c.SetMaterial(advancedSettings.zeroFrictionMaterial);
    }
    // Yaw stays free while the body cannot tip over. A standing character returns above, so
    // changed constraints are restored only once he moves or leaves the ground.
    constexpr std::uint32_t upright =
        RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ;
    if (rbody->constraints() != upright) rbody->SetConstraints(upright);
}

void AnimationController::HandleGroundedVelocities() {
    // The ground correction handles the height, so a leftover vertical speed would work against
    // it.
    velocity.y = 0.0f;
    if (IsZero(input.camMove)) {
        velocity.x = 0.0f;
        velocity.z = 0.0f;
    }
    if (input.jump && CanJump()) {
        // Listeners run before the state changes and still find the character grounded.
        JumpEvent.Invoke();
        // Cleared by hand because the ground check leaves the flag alone while the jump rises.
        AnimOnGround = false;
        animState = AnimState::Jump;
        // The move was already scaled by ConvertMoveInput: with the defaults a full walking move
        // jumps at 0.8 * 6 = 4.8 sideways, a sprinting one at 6.
        velocity = {input.camMove.x * airSpeed, jumpPower, input.camMove.z * airSpeed};
    }
}

bool AnimationController::CanJump() const {
    if (!(Time::time() > lastAirTime + advancedSettings.jumpRepeatDelayTime)) return false;
    if (!MainAnimator->GetCurrentAnimatorStateInfo(BaseLayer).IsName("Grounded")) return false;
    const Vector3 up = transform().up();
    // The ray starts 0.2 below the top of the bounds and is 0.7 long, so an upright character
    // needs 0.5 of free room above him.
    const Vector3 top = capsule->bounds().max() - up * 0.2f;
    if (Physics::Raycast(top, up, 0.7f, advancedSettings.GroundLayerMask)) return false;
    // Crouching and aiming characters cannot jump, even when the earlier tests pass.
    return animState == AnimState::Move || animState == AnimState::Jump ||
           animState == AnimState::WallClimb || animState == AnimState::GetInOutVehicle;
}

void AnimationController::HandleAirborneVelocities() {
    Rigidbody& body = *rbody;
    if (!ropeIsActive && animState != AnimState::WallClimb) UseGravity(true);
    // The two modes exclude each other: with gravity multipliers on, the input does not steer the
    // fall. Otherwise the sideways speed closes part of the gap on each step, 4 % at a step of
    // 0.02 s and the default airControl of 2.
    if (useGravityMults) {
        gravityMultiplier = animState == AnimState::Move ? fallGravityMultiplier : jumpGravityMultiplier;
    } else {
        const float t = Mathf::Clamp01(Time::deltaTime() * airControl);
        velocity.x = Mathf::Lerp(velocity.x, input.camMove.x * airSpeed, t);
        velocity.z = Mathf::Lerp(velocity.z, input.camMove.z * airSpeed, t);
    }
    if (body.useGravity()) {
        const Vector3 g = Physics::gravity();
        // The engine already applies gravity once, so only the difference is added: a multiplier
        // of 1 adds nothing and 2 adds one more g. Multiplying by the mass makes the acceleration
        // independent of it.
        body.AddForce((g * gravityMultiplier - g) * MainBodyMass());
    }
    if (isPlayer) {
        velocity += body.transform().forward() * 0.1f;
        const float fall = body.velocity().y;
        // Falling faster than jumpToFallSpeed ends the jump in mid-air; from then on the fall
        // multiplier applies instead of the jump one.
        if (fall < -jumpToFallSpeed && animState == AnimState::Jump) animState = AnimState::Move;
        SetGliding(fall < -fallToGlideSpeed && EnoughHeightForGlide());
        if (velocity.y < -MaxFallSpeed) velocity.y = -MaxFallSpeed;
    }
}

void AnimationController::FixedUpdate() {
    ++FUCounts;
    const bool climbingWall = animState == AnimState::WallClimb && hasWall_;
    if (!AnimOnGround && !ropeIsActive && !climbingWall) {
        UseGravity(true);
    } else {
        UseGravity(!ropeFlying && !hasWall_);
    }
    SpecialThrows();
    if (sprintEffectHideAt_ >= 0.0f && Time::time() >= sprintEffectHideAt_) SprintEffectFalseDelay();
}

// --- reset and capsule ---

void AnimationController::Reset() {
    // The pointer comes from the last record and is null before the first accepted Move.
    if (vc::AttackState* attack = input.AttackState) attack->Aim = false;
    input.crouch = input.jump = input.die = input.shootRope = false;
    input.laser = input.flame = input.webthrow = input.ballonthrow = input.bubblethrow = false;
    AnimOnGround = true;
    // This may still be Fly. With isSuperFlying cleared below, UpdateAnimState inside Move turns
    // both this and the resting state back to Move.
    animState = defAnimState;
    hasWall_ = false;
    forwardAmount = turnAmount = strafeAmount = 0.0f;
    velocity = Vector3::zero();
    prevFallVelocity = Vector3::zero();
    // The Move below asks the sensor for the ground, so the sensor has to report it before that
    // call.
    if (vc::SurfaceSensor* sensor = SurfaceSensor.get()) sensor->SetAboveGround(true);
    isSuperFlying = false;
    Move(input);
}

void AnimationController::ResetDrag() {
    if (Rigidbody* body = rbody.get()) body->SetDrag(defaultDrag);
}

void AnimationController::SetCapsuleToVertical() {
    CapsuleCollider* c = capsule.get();
    // Direction 1 is the Y axis and 2 the Z axis. An upright capsule is left alone, which keeps
    // the centre that ScaleCapsule maintains.
    if (c == nullptr || c->direction() == 1) return;
    c->SetDirection(1);
    c->SetCenter({0.0f, 1.0f, 0.0f});
}

void AnimationController::SetCapsuleToHorizontal() {
    CapsuleCollider* c = capsule.get();
    if (c == nullptr) return;
    c->SetDirection(2);
    c->SetCenter({0.0f, 0.55f, 0.0f});
}

// --- vehicles ---

void AnimationController::GetInOutVehicle(int vehicleKind, bool isGettingIn, bool force, bool isLeft,
                                          bool jump, bool jumpInAir) {
    Animator* own = GetComponent<Animator>();
    if (own != nullptr) own->SetEnabled(true);
    Animator* a = MainAnimator.get();
    if (a == nullptr) a = own;
    if (a == nullptr) return;
    a->SetInteger(hash_.VehicleType, vehicleKind);
    a->SetBool(hash_.CharacterLeftFromVehicle, isLeft);
    a->SetBool(hash_.JumpOut, jump);
    // A request of the other way still waiting (an instant entry sets "GetIn" on a switched-off
    // animator) would turn the clip around.
    a->ResetTrigger(isGettingIn ? hash_.GetOut : hash_.GetIn);
    if (isGettingIn) {
        if (own != nullptr) own->SetTrigger("GetIn");
        a->SetBool(hash_.ForceGet, force);
        // The rider's hands go to the handlebar once he sits; a helicopter has none.
        if (vehicleKind != static_cast<int>(VehicleType::Copter)) Invoke("SetBikeHands", kBikeHandsDelay);
    } else {
        if (jump) {
            a->SetTrigger(hash_.GetOut);
            if (jumpInAir) a->SetBool(hash_.OnGround, false);
        }
        a->SetTrigger("GetOut");
        a->SetBool("out", true);
        if (auto* ik = GetComponentInChildren<ShootinIKHandler>()) ik->isOnBike = false;
        Invoke("OutOfTheDoor", kOutOfTheDoorDelay);
        a->SetBool(hash_.ForceGet, force);
        if (jump) Log::Info("Jump Vehicle");
    }
    // The hold lasts for most of the clip playing now; the one the trigger leads to starts later. A
    // jump out ends it itself once the jump is over: an end of its own would stand the player up in
    // mid-jump.
    if (jump) return;
    const float delay = HoldTime(*a);
    // An exit with a clip playing asks for ExitAnimEnd twice with the same delay. The first call
    // ends the hold and the second finds none and returns. For an entry the call matters only when
    // ExitAnimStart has begun a hold.
    if (a->GetCurrentAnimatorClipInfoCount(BaseLayer) > 0) Invoke("ExitAnimEnd", delay);
    if (!isGettingIn && a->gameObject()->activeInHierarchy()) {
        isGetinOutState = true;
        Invoke("ExitAnimEnd", delay);
    }
}

float AnimationController::HoldTime(const Animator& animator) const {
    // The count is tested first because there is no clip to read when none plays. The full clip
    // length is used, not what is left of it: 2 s gives a hold of 1.4 s.
    if (animator.GetCurrentAnimatorClipInfoCount(BaseLayer) == 0) return Time::deltaTime();
    return animator.GetCurrentAnimatorClipInfo(BaseLayer).length * ExitTimeMultipler;
}

void AnimationController::OutOfTheDoor() {
    if (Animator* a = MainAnimator.get()) {
        a->SetBool("out", false);
        a->SetBool("GetOutHeli", true);
    }
    // The delays add up: the door flag drops 1.5 s after the exit begins, and "GetOutHeli" stays
    // on from then until 5 s.
    Invoke("OutOfTheHelicopter", kOutOfTheHelicopterDelay);
}

void AnimationController::OutOfTheHelicopter() {
    if (Animator* a = MainAnimator.get()) a->SetBool("GetOutHeli", false);
}

void AnimationController::SetBikeHands() {
    // Only a motorbike carries the handlebar points; anything else leaves the hands as they are.
    Transform* parent = transform().parent();
    // The parent at this moment decides, 3.5 s after the entry was asked for, so a character
    // detached meanwhile gets no handlebar points.
    const MotorcicleHandsPositionController* hands =
        parent != nullptr ? parent->GetComponentInChildren<MotorcicleHandsPositionController>() : nullptr;
    ShootinIKHandler* ik = hands != nullptr ? GetComponentInChildren<ShootinIKHandler>() : nullptr;
    if (ik != nullptr) {
        ik->lefthandIkPoint = hands->leftIkPoint;
        ik->righthandIkPoint = hands->rightIkPoint;
        ik->isOnBike = true;
    }
    Log::Info("Sitting Finished");
}

void AnimationController::SetGetInTrigger(const DrivableVehicle& vehicle) {
    Animator* a = MainAnimator.get();
    if (a == nullptr) return;
    a->SetTrigger(hash_.GetIn);
    a->SetInteger(hash_.VehicleType, static_cast<int>(vehicle.GetVehicleType()));
}

void AnimationController::StartInCar(int vehicleKind, bool forced, bool driverDead) {
    Animator* a = MainAnimator.get();
    // Set before the animator is tested, because ExitAnimEnd does nothing without it. A character
    // with no animator is thus still released after one frame.
    isGetinOutState = true;
    if (a == nullptr) {
        Invoke("ExitAnimEnd", Time::deltaTime());
        return;
    }
    a->SetInteger(hash_.VehicleType, vehicleKind);
    a->SetBool(hash_.ForceGet, forced);
    a->SetBool(hash_.DeadInCar, driverDead);
    a->SetTrigger(hash_.StartInCar);
    Invoke("ExitAnimEnd", HoldTime(*a));
}

void AnimationController::ExitAnimStart() {
    // A get-in set while the animator was off must not play once the way out switches it on.
    if (Animator* a = MainAnimator.get()) a->ResetTrigger(hash_.GetIn);
    // A hold already under way is left as it is, though the waiting trigger above is cleared
    // either way.
    if (isGetinOutState) return;
    if (Player* p = GetComponent<Player>()) p->SetEnabled(false);
    isGetinOutState = true;
}

void AnimationController::ExitAnimEnd() {
    Player* p = player.get();
    // Several delayed calls may arrive for one hold; this test makes the later ones do nothing.
    // Without a player the hold stays set.
    if (!isGetinOutState || p == nullptr) return;
    p->SetEnabled(true);
    if (Collider* c = p->collider.get()) c->SetEnabled(true);
    p->ShowWeapon();
    // Releases the player from whatever carries him, such as the vehicle, except when
    // IsTransformer is set.
    if (!p->IsTransformer) p->transform().SetParent(nullptr);
    p->ResetRotation();
    isGetinOutState = false;
}

void AnimationController::ExitAnimEndDelay(float delay) {
    Invoke("ExitAnimEnd", delay);
}

void AnimationController::StartTweak() {
    Invoke("DelayTweak", kTweakDelay);
}

void AnimationController::DelayTweak() {
    tweakStart = true;
}

void AnimationController::NotAnimatedGetInOutVehicle(bool on, GameObject* hidden) {
    if (hidden != nullptr) hidden->SetActive(!on);
}

// --- queries ---

bool AnimationController::CanShootInCurrentState() const {
    // A character in a plain jump or fall cannot shoot; flight, water or ground is needed, with no
    // rope or wall climb.
    return !ropeIsActive && animState != AnimState::WallClimb &&
           (isSuperFlying || Swimming() || AnimOnGround);
}

bool AnimationController::NeedSpeedCheckInCurrentState() const {
    return !isSuperFlying && !useSuperheroLandings && !useRope && AnimOnGround && isGetinOutState;
}

bool AnimationController::NeedCollisionCheckInCurrentState() const {
    return !ropeIsActive && !isGliding && (!isSuperFlying || !RDCollInvulOnFly);
}

bool AnimationController::CanRotate() const {
    return animState == AnimState::Move || animState == AnimState::Fly || animState == AnimState::Crouch;
}

void AnimationController::PreventStandingInLowHeadroom() {
    if (input.crouch || capsule == nullptr || rbody == nullptr) return;
    // Half the capsule's radius keeps the sphere clear of walls at the side. With radius 0.4 and
    // height 1.8 its centre travels from 0.2 to 1.8, so it finds obstacles up to 2.0 above the
    // body's position.
    const float r = capsule->radius() * half;
    RaycastHit hit;
    if (Physics::SphereCast(rbody->position() + Vector3::up() * r, r, Vector3::up(), hit, originalHeight - r,
                            advancedSettings.GroundLayerMask)) {
        // UpdateAnimState drops this state on its next run without a crouch request, so the check
        // has to be repeated to keep the character down.
        animState = AnimState::Crouch;
    }
}

void AnimationController::UseGravity(bool on) {
    Rigidbody* body = rbody.get();
    if (body != nullptr && body->useGravity() != on) body->SetUseGravity(on);
}

bool AnimationController::Swimming() const {
    const Player* p = player.get();
    return p != nullptr && p->IsSwiming;
}

bool AnimationController::Drowning() const {
    const Player* p = player.get();
    return p != nullptr && p->IsDrowning;
}

bool AnimationController::AboveGround() const {
    // Without a sensor the character counts as airborne.
    const vc::SurfaceSensor* sensor = SurfaceSensor.get();
    return sensor != nullptr && sensor->AboveGround();
}

float AnimationController::MainBodyMass() const {
    Player* p = player.get();
    // The player's main body is preferred over this object's own. With neither, the mass is 0 and
    // the extra gravity force vanishes.
    const Rigidbody* body = p != nullptr && p->MainRigidbody() != nullptr ? p->MainRigidbody() : rbody.get();
    return body != nullptr ? body->mass() : 0.0f;
}

float AnimationController::StaminaFraction() const {
    const Player* p = player.get();
    // A maximum of 0 would divide by zero, so it reads as no stamina.
    if (p == nullptr || p->stats.stamina.Max == 0.0f) return 0.0f;
    return p->stats.stamina.Current / p->stats.stamina.Max;
}

}  // namespace vc
