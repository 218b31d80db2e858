/*
 * Turns the local player's input, stats and surroundings into one movement record per physics
 * step. FixedUpdate sets the order: harm from height and water, inputs, stamina, movement
 * direction, attack, move state, and last the record handed to AnimationController::Move. The
 * stages share inputs, move, state and the attack state, and later ones read what earlier ones
 * changed, so a sprint refused for lack of stamina is already gone when the move state is chosen.
 * Initialization fetches the components and connects the events that these stages rely on.
 */
#include "characters/player/player.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "camera/camera_manager.h"
#include "camera/effects/camera_effect.h"
#include "camera/effects/camera_effects.h"
#include "camera/effects/effect_manager.h"
#include "camera/input/input_manager.h"
#include "camera/modes/camera_mode.h"
#include "camera/modes/modes.h"
#include "characters/character_sensor.h"
#include "characters/death/player_die_manager.h"
#include "characters/locomotion/animation_controller.h"
#include "characters/player_interactions_manager.h"
#include "characters/player_manager.h"
#include "characters/registry/entity_manager.h"
#include "characters/sensors/surface_sensor.h"
#include "characters/stats/player_stat_displays.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/physics.h"
#include "framework/controls/controls.h"
#include "framework/sound/sound_manager.h"
#include "vehicles/drivable_vehicle.h"
#include "weapons/target_manager.h"
#include "weapons/weapon_controller.h"

namespace vc {
namespace {

constexpr float kLookDistance = 100.0f;
// Stamina below this share of its maximum breathes hard and blinks the bar.
constexpr float kLowStaminaShare = 0.15f;
constexpr float kSuperFlyToggleGap = 0.3f;
// How far the door may move before the walk to it is planned again (m).
constexpr float kReplanDistance = 0.25f;

// The camera tuning of each move state.
const char* ConfigOf(Player::MoveState state, const AttackState& attackState) {
    switch (state) {
        case Player::MoveState::Default:
            return "Default";
        case Player::MoveState::Crouch:
            return "Crouch";
        case Player::MoveState::Sprint:
            return "Sprint";
        case Player::MoveState::Fly:
            return "SuperFly";
        case Player::MoveState::FlySprint:
            return "SuperFlySprint";
        case Player::MoveState::Aim:
        case Player::MoveState::FlyAim:
            // Both aim states share their tuning, and the attack state decides which one: no
            // ranged attack state means the melee view.
            return attackState.RangedAttackState != RangedAttackState::None ? "Aim" : "MeleeAim";
    }
    return "Default";
}

bool Pressed(const InputManager* input, InputType type) {
    // With no InputManager a button counts as not pressed.
    return input != nullptr && input->GetInput<bool>(type, false);
}

}  // namespace

Player::Player() = default;

// Filters and events are not copied: a copy makes its own at initialization.
Player::Player(const Player& other)
    : Human(other),
      stats(other.stats),
      StaminaAduioSource(other.StaminaAduioSource),
      WalkByDefault(other.WalkByDefault),
      BlockedLayerMask(other.BlockedLayerMask),
      StaminaPerSprint(other.StaminaPerSprint),
      StaminaPerFlySprint(other.StaminaPerFlySprint),
      StaminaPerSwim(other.StaminaPerSwim),
      StaminaPerJump(other.StaminaPerJump),
      UseSuperLandingExplosion(other.UseSuperLandingExplosion),
      LandingExplosionPrefab(other.LandingExplosionPrefab),
      LandingExplosionOffset(other.LandingExplosionOffset),
      TriggerSpeed(other.TriggerSpeed),
      TriggerSpeedMults(other.TriggerSpeedMults),
      DriverStatusPrefab(other.DriverStatusPrefab),
      FlySounds(other.FlySounds) {}

Player* Player::active() {
    PlayerManager* players = PlayerManager::instance();
    return players != nullptr ? players->Player() : nullptr;
}

bool Player::ToHighToFly() const {
    // Height alone does no harm: standing on something taller than MaxHigh without flying gives
    // false.
    return IsFlying() && transform().position().y > MaxHigh;
}

// Gives a look direction that does not point behind the character. When the camera faces back at
// it, the backward part is mirrored: facing (0, 0, 1) with the camera looking along (0.6, 0,
// -0.8), d is -0.8 and the result is (0.6, 0, 0.8).
Vector3 Player::LookVector() const {
    const Vector3 p = transform().forward();
    const Transform* camera = cam.get();
    if (camera == nullptr) return p;
    const Vector3 f = camera->forward();
    const float d = Vector3::Dot(f, p);
    return d >= 0.0f ? f : f - p * (2.0f * d);
}

vc::WeaponController* Player::WeaponController() {
    // Looked up on first use and then kept; the result is still null if the object has no such
    // component, so callers test it.
    if (weaponController.get() == nullptr) weaponController = GetComponent<vc::WeaponController>();
    return weaponController.get();
}

// Passes the stat values on to health, defence, stamina, the animation controller and the weapons.
// Without resetCurrent the present health is kept against the new maximum, so an upgrade does not
// heal.
void Player::UpdateStats(bool resetCurrent) {
    const float h = stats.GetPlayerStat(StatsList::Health);
    Health.Setup(resetCurrent ? h : Health.Current, h);
    Health.RegenPerSecond = stats.GetPlayerStat(StatsList::HealthRegeneration);
    StaminaPerFlySprint = stats.GetPlayerStat(StatsList::SuperFlySprintStaminaCost);
    Defence.SetValue(DamageType::Bullet, stats.GetPlayerStat(StatsList::BulletsDefence));
    Defence.SetValue(DamageType::Energy, stats.GetPlayerStat(StatsList::EnergyDefence));
    Defence.SetValue(DamageType::Explosion, stats.GetPlayerStat(StatsList::ExplosionsDefence));
    stats.UpdateStats(resetCurrent);
    if (AnimationController* controller = animController.get()) controller->UpdatePlayerStats();
    if (vc::WeaponController* weapons = WeaponController()) weapons->UpdatePlayerStats();
}

void Player::UpdateOnFallImpact() {
    AnimationController* controller = animController.get();
    if (controller == nullptr) return;
    // Clearing first keeps repeated calls from stacking handlers, but it also drops handlers added
    // by others. The landing style is fixed at this moment, so a change of useSuperheroLandings
    // needs another call.
    controller->OnFallImpactCallback.Clear();
    if (controller->useSuperheroLandings) {
        controller->OnFallImpactCallback.Add([this](Vector3 v) { OnFallImpactSuperhero(v); });
    } else {
        controller->OnFallImpactCallback.Add([this](Vector3 v) { OnFallImpact(v); });
    }
}

void Player::ResetMoveState() {
    defMoveState = MoveState::Default;
    if (AnimationController* controller = animController.get()) controller->ResetDrag();
}

bool Player::CheckSwiming() {
    const AnimationController* controller = animController.get();
    const SurfaceSensor* sensor = controller != nullptr ? controller->SurfaceSensor.get() : nullptr;
    if (IsFlying() || IsTransformer || sensor == nullptr || !IsInWater) return false;
    // The depth over the character's position must exceed the size of SwimOffset, whatever its
    // sign: with -1.2 and the surface at 10, a height of 8.5 swims and 9 does not.
    if (sensor->CurrWaterSurfaceHeight() - transform().position().y <= std::fabs(SwimOffset)) return false;
    // The base class is named on purpose: a plain Swim() would pick Player::Swim, which calls this
    // method again without end.
    Human::Swim();
    return true;
}

// Applies water damage for this step and tells whether the player is drowning. It reads IsSwiming,
// so CheckSwiming has to run first in the step.
bool Player::CheckDrowning() {
    const AnimationController* controller = animController.get();
    const SurfaceSensor* sensor = controller != nullptr ? controller->SurfaceSensor.get() : nullptr;
    if (sensor == nullptr || !sensor->InWater() || IsFlying()) return false;
    const PlayerInteractionsManager* interactions = playerInteractionsManager.get();
    const bool inVehicle = interactions != nullptr && interactions->inVehicle;
    const bool noStamina = stats.stamina.Current <= 0.0f;
    // Being in water is not enough: it harms a transformer, someone in a vehicle, or a swimmer
    // whose stamina has run out.
    if (!(IsTransformer || inVehicle || (IsSwiming && noStamina))) return false;
    // Scaled by the step time, so DamagePerDrow is damage per second.
    OnHit(DamageType::Water, nullptr, DamagePerDrow * Time::deltaTime(), Vector3::zero(), Vector3::zero(),
          0.0f);
    return true;
}

void Player::ChangeStaminaForJump() {
    stats.stamina.SetAmount(-StaminaPerJump);
    // Restarting the delay holds back the refill in ProceedStamina after a jump.
    StaminaRefillDelay = StaminaRefillDelayTimeout;
}

void Player::Swim() {
    IsSwiming = CheckSwiming();
}

void Player::Initialization(bool setUpHealth) {
    // These hooks let PlayerManager work through a plain HitEntity; the cast gives null for
    // anything that is not a Player, and the hook then returns null or does nothing.
    PlayerManager::CurrentRagdollOf = [](HitEntity* entity) -> GameObject* {
        auto* player = dynamic_cast<Player*>(entity);
        return player != nullptr ? player->CurrentRagdoll() : nullptr;
    };
    PlayerManager::PlayerStatsUpdater = [](HitEntity* entity, bool resetCurrent) {
        if (auto* player = dynamic_cast<Player*>(entity)) player->UpdateStats(resetCurrent);
    };
    Human::Initialization(setUpHealth);
    stats.Init();
    if (PlayerStatDisplays* displays = PlayerStatDisplays::Instance()) {
        Health.StatDisplay = displays->Health;
        stats.stamina.StatDisplay = displays->Stamina;
    }
    UpdateStats(true);
    const float h = stats.GetPlayerStat(StatsList::Health);
    Health.Setup(h, h);
    Health.RegenPerSecond = stats.GetPlayerStat(StatsList::HealthRegeneration);
    EntityManager::Instance().RegisterPlayer(this);
    // Until the filter exists, SmoothVelocityVector returns its input unchanged.
    velocityFilter.emplace(10, 1.0f);
    if (rigidbody.get() == nullptr) rigidbody = GetComponent<Rigidbody>();
    if (collider.get() == nullptr) collider = GetComponent<Collider>();
    if (CharacterSensor.get() == nullptr) CharacterSensor = GetComponentInChildren<vc::CharacterSensor>();
    if (agent.get() == nullptr) agent = GetComponent<NavMeshAgent>();
    // The agent stays off outside a walk to a vehicle, where MoveToCarFunction switches it on, so
    // that it does not steer the character during normal control.
    if (NavMeshAgent* walker = agent.get())
        walker->SetEnabled(false);
    else
        Log::Error("Can't find agent");
    if (CameraManager* cameras = CameraManager::Instance()) {
        // If no camera is found, cam stays as it was; while it is empty, LookVector and
        // MoveToCarFunction use the character's own axes.
        if (Camera* camera = CameraManager::DrivenCamera()) cam = &camera->transform();
        (void)cameras;
    }
    inputManager = InputManager::Instance();
    if (vc::WeaponController* weapons = WeaponController()) {
        weapons->Initialization();
        weapons->Hold();
    }
    UpdateOnFallImpact();
    state = MoveState::Default;
    // The cost hangs on the controller's jump event and not on the button, so pressing jump
    // without the event costs nothing.
    if (AnimationController* controller = animController.get())
        controller->JumpEvent.Add([this] { ChangeStaminaForJump(); });
}

void Player::Start() {
    // A negative number marks a layer not looked up yet.
    if (smallDynamicLayerNumber < 0) smallDynamicLayerNumber = LayerMask::NameToLayer("SmallDynamic");
    playerInteractionsManager = PlayerInteractionsManager::Instance();
}

void Player::OnEnable() {
    Human::OnEnable();
    PlayerEnableEvent.Invoke();
    if (AnimationController* controller = animController.get()) controller->SetCapsuleToVertical();
}

void Player::OnDisable() {
    PlayerDisableEvent.Invoke();
}

void Player::ReadInputs() {
    InputManager* input = inputManager.get();
    // Tries again when the manager was missing earlier or has gone; if there is still none, the
    // inputs read as released and the stick as zero.
    if (input == nullptr) input = (inputManager = InputManager::Instance()).get();
    inputs.crouch = Pressed(input, InputType::Crouch);
    inputs.moveInput =
        input != nullptr ? input->GetInput<Vector2>(InputType::Move, Vector2::zero()) : Vector2::zero();
    inputs.sprint = Pressed(input, InputType::Sprint);
    inputs.reset = Pressed(input, InputType::Reset);
    inputs.jump = Pressed(input, InputType::Jump);
    inputs.shootRope = Pressed(input, InputType::ShootRope);
    inputs.fly = Pressed(input, InputType::Fly);
    inputs.laser = Pressed(input, InputType::Laser);
    inputs.flame = Pressed(input, InputType::Flame);
    inputs.webthrow = Pressed(input, InputType::Webthrow);
    inputs.ballonthrow = Pressed(input, InputType::Ballonthrow);
    inputs.bubblethrow = Pressed(input, InputType::Bubblethrow);
}

// Runs one physics step for the player. The order matters throughout, since each stage edits
// inputs, move or the attack state for the ones after it.
void Player::FixedUpdate() {
    AnimationController* controller = animController.get();
    Human::FixedUpdate();
    CheckHeightAndWater();
    // A remote player still gets the height and water checks above, but nothing driven by local
    // input.
    if (Remote) return;
    CameraManager* cameras = CameraManager::Instance();
    mode = cameras != nullptr ? cameras->GetCurrentCameraMode() : nullptr;
    ReadInputs();
    // Has to come between reading and using the inputs: it may cancel sprint or force the stick
    // forward before MoveToCarFunction reads it.
    ProceedStamina();
    Health.DoFixedUpdate();
    MoveToCarFunction(inputs.moveInput);
    Footsteps();
    ApplyWalkFactor();
    FollowDeathAndReset(cameras);
    // Attacking and aiming.
    const bool canShoot = controller != nullptr && controller->CanShootInCurrentState();
    // Without a controller canShoot is false, so there is no attack either.
    const bool attack = Pressed(inputManager.get(), InputType::Fire) && !Dead && canShoot;
    isShooting = attack;
    const bool grounded = controller != nullptr && controller->AnimOnGround;
    // Aiming needs a ranged weapon and either firm ground or fly mode, so it is refused in a plain
    // jump or fall.
    const bool aimButton = Pressed(inputManager.get(), InputType::Aim) && !Dead && !inputs.shootRope &&
                           (grounded || defMoveState == MoveState::Fly) &&
                           GetWeaponType() == WeaponArchetype::Ranged;
    if (TargetManager* targets = TargetManager::Instance; targets != nullptr && targets->UseAutoAim) {
        // The crosshair follows the auto-aim target between attacks and stops following while the
        // attack lasts.
        targets->MoveCrosshair = !attack && targets->AutoAimTarget.get() != nullptr;
        targets->ColorCrosshair = targets->MoveCrosshair;
    }
    // Taken by reference: the changes below reach the same object that MoveController hands to the
    // controller.
    AttackState& attackNow = UpdateAttackState(attack);
    vc::WeaponController* weapons = WeaponController();
    if (attackNow.CanAttack && weapons != nullptr) weapons->Attack();
    // Stamina-paid guns count their rounds from the stamina, which changes every step.
    if (weapons != nullptr) weapons->UpdateAmmoText();
    // The skeleton's root rests at identity.
    if (Transform* root = GetMetarig()) root->SetRotation(Quaternion::identity());
    UpdateMoveState(aimButton);
    const bool aiming = state == MoveState::Aim || state == MoveState::FlyAim;
    // Aim now reflects the chosen move state, not just the button, so it has to be written after
    // UpdateMoveState.
    attackNow.Aim = aiming;
    Aim(aiming);
    lookPos = transform().position() + LookVector() * kLookDistance;
    // Must follow the Aim assignment above, which would otherwise switch aiming back on for a
    // swimmer or driver.
    ClearAttackWhileBusy(attackNow);
    if (controller != nullptr) MoveController(*controller, attackNow);
}

void Player::CheckHeightAndWater() {
    if (ToHighToFly()) {
        // Scaled by the step time, so despite its name the amount is taken per second.
        OnHit(DamageType::Instant, nullptr, OverHighDamagePerTic * Time::deltaTime(), Vector3::zero(),
              Vector3::zero(), 0.0f);
        SetDangerIndicator(true);
    } else {
        SetDangerIndicator(false);
    }
    // Swimming is settled first because CheckDrowning reads IsSwiming.
    IsSwiming = CheckSwiming();
    IsDrowning = CheckDrowning();
}

void Player::ApplyWalkFactor() {
    // Just the excess is cut: a full diagonal of (1, 1), length 1.41, comes down to 1, while a
    // half-pushed stick keeps its smaller length.
    if (move.SqrMagnitude() > 1.0f) move = move.Normalized();
    const bool walk = Pressed(inputManager.get(), InputType::Walk);
    // The walk button reverses the default: with WalkByDefault the pace is 0.5 until it is held,
    // otherwise it is 1 until it is held.
    move *= WalkByDefault ? (walk ? 1.0f : 0.5f) : (walk ? 0.5f : 1.0f);
}

// Switches to the death camera while the player is dead and handles the reset button. Comparing
// with the current mode avoids setting the death mode again in each step.
void Player::FollowDeathAndReset(CameraManager* cameras) {
    if (Dead && cameras != nullptr) {
        if (CameraMode* dead = cameras->GetCameraModeByType(Modes::Type::Dead);
            dead != cameras->GetCurrentCameraMode())
            cameras->SetMode(Modes::Type::Dead, false);
    }
    if (inputs.reset) {
        if (cameras != nullptr) cameras->ResetCameraMode();
        Resurrect();
    }
}

// Walking to a vehicle, driving or swimming: no aiming and no attack.
void Player::ClearAttackWhileBusy(AttackState& attack) const {
    const PlayerInteractionsManager* interactions = playerInteractionsManager.get();
    const bool driving = interactions != nullptr && interactions->inVehicle;
    // A swimmer, a driver and someone walking to a vehicle are each enough on their own; otherwise
    // the attack state is left untouched.
    if (!MoveToCar && !driving && !IsSwiming) return;
    attack.Aim = false;
    attack.CanAttack = false;
    attack.MeleeAttackState = MeleeAttackState::None;
    attack.RangedAttackState = RangedAttackState::None;
}

void Player::MoveController(AnimationController& controller, AttackState& attack) const {
    AnimationController::Input record;
    record.camMove = move;
    record.inputMove = Vector3{inputs.moveInput.x, inputs.moveInput.y, 0.0f};
    record.lookPos = lookPos;
    record.crouch = state == MoveState::Crouch;
    // Jump and sprint are held back during the walk to a vehicle, whose direction comes from the
    // agent.
    record.jump = inputs.jump && !MoveToCar;
    record.die = Dead;
    record.reset = inputs.reset;
    record.smoothAimRotation = false;
    record.aimTurn = false;
    record.sprint = inputs.sprint && !MoveToCar;
    record.shootRope = inputs.shootRope;
    record.laser = inputs.laser;
    record.flame = inputs.flame;
    record.webthrow = inputs.webthrow;
    record.ballonthrow = inputs.ballonthrow;
    record.bubblethrow = inputs.bubblethrow;
    // Uses the lasting mode and not state, so the flag stays on through a sprint or an aim in
    // flight.
    record.fly = defMoveState == MoveState::Fly;
    // The record carries a pointer, so the attack state must outlive this call: the animator
    // passes read it through input.AttackState.
    record.AttackState = &attack;
    controller.Move(record);
}

// Drains or refills stamina, cancels a sprint that cannot be paid for, and runs the low-stamina
// warning. It works on inputs directly, so it belongs after ReadInputs and before the movement
// code.
void Player::ProceedStamina() {
    CharacterStat& stamina = stats.stamina;
    const AnimationController* controller = animController.get();
    const float forwardAmount = controller != nullptr ? controller->forwardAmount : 0.0f;
    const float cost = IsFlying() ? StaminaPerFlySprint : StaminaPerSprint;
    // Sprinting and jumping set the timer back to StaminaRefillDelayTimeout; refilling waits until
    // it has run down to zero.
    StaminaRefillDelay -= Time::deltaTime();
    if (StaminaRefillDelay <= 0.0f && !inputs.sprint && !inputs.jump && forwardAmount < 0.5f && !IsSwiming)
        stamina.DoFixedUpdate();
    if (IsSwiming) stamina.SetAmount(-StaminaPerSwim * Time::deltaTime());
    // The cost is per second yet is compared whole, which keeps a reserve: with a cost of 10 and 8
    // left the sprint is refused, though a step of 0.02 s would take just 0.2.
    if (inputs.sprint && cost > stamina.Current) {
        inputs.sprint = false;
        if (CharacterStatDisplay* display = stamina.StatDisplay.get()) display->OnChanged(cost);
    }
    // Holding sprint without moving forward costs nothing and does not delay the refill.
    if (inputs.sprint && forwardAmount > 0.0f) {
        stamina.SetAmount(-cost * Time::deltaTime());
        StaminaRefillDelay = StaminaRefillDelayTimeout;
    }
    // A sprint runs forward at full strength whatever the stick says. This also counts as stick
    // input in MoveToCarFunction, so sprinting ends a walk to a vehicle.
    if (inputs.sprint) inputs.moveInput.y = 1.0f;
    engine::AudioSource* breathing = StaminaAduioSource.get();
    // With a maximum of 100 the warning starts below 15. The isPlaying tests keep the sound from
    // restarting in each step.
    if (stamina.Current < stamina.Max * kLowStaminaShare) {
        if (breathing != nullptr && !breathing->isPlaying()) breathing->Play();
        // The bar blinks in its own colour.
        if (CharacterStatDisplay* display = stamina.StatDisplay.get()) display->OnChanged(0.0f);
    } else if (breathing != nullptr && breathing->isPlaying()) {
        breathing->Stop();
    }
}

// Fills move for this step, from the stick and camera in normal control or from the agent's path
// while MoveToCar is on. The walk ends by boarding, by stick input, by distance, or when there is
// nothing to walk to.
void Player::MoveToCarFunction(Vector2 moveInput) {
    NavMeshAgent* walker = agent.get();
    if (!MoveToCar) {
        const Transform* camera = cam.get();
        Vector3 forward = camera != nullptr ? camera->forward() : transform().forward();
        const Vector3 right = camera != nullptr ? camera->right() : transform().right();
        if (!IsFlying()) {
            // On foot the camera's pitch is removed and the length restored, so looking down does
            // not slow the walk; looking straight down gives zero. In flight the pitch stays, so
            // looking up climbs.
            forward.y = 0.0f;
            forward = forward.SqrMagnitude() > 1e-8f ? forward.Normalized() : Vector3::zero();
        }
        camForward = forward;
        move = camForward * moveInput.y + right * moveInput.x;
        MoveToCarTimer = 0.0f;
        if (walker != nullptr && walker->enabled()) walker->SetEnabled(false);
        return;
    }
    // Cleared first so that the early returns below leave the character standing.
    move = Vector3::zero();
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    DrivableVehicle* vehicle = interactions != nullptr ? interactions->LastDrivableVehicle.get() : nullptr;
    const Transform* door = CarToMove.get();
    // Without an agent, or nothing left to walk to, there is no walk.
    if (walker == nullptr || vehicle == nullptr || door == nullptr) {
        EndWalkToCar();
        return;
    }
    // Counts the time the vehicle has been nearly still. Once MoveToCarTimeout is reached the
    // player boards from wherever they are, provided interaction is allowed.
    MoveToCarTimer += Time::deltaTime();
    // Backing away counts as moving as much as driving off.
    if (std::fabs(vehicle->Speed()) > BlocketMoveToCarSpeed) {
        MoveToCarTimer = 0.0f;
    } else if (MoveToCarTimer >= MoveToCarTimeout && interactions->IsAbleToInteractWithVehicle()) {
        EndWalkToCar();
        interactions->InteractionWithVehicle();
        return;
    }
    const Vector3 position = transform().position();
    // The vehicle has got too far away, so the walk is given up.
    if (Vector3::Distance(position, vehicle->transform().position()) > RangeToStop) {
        EndWalkToCar();
        return;
    }
    // Touching the stick hands control back to the player; the new direction takes effect in the
    // next step, since move is still zero here.
    if (moveInput.x != 0.0f || moveInput.y != 0.0f) {
        EndWalkToCar();
        interactions->RemoveObstacles();
        return;
    }
    if (!walker->enabled()) walker->SetEnabled(true);
    // The path is planned again only when the door has moved off the one planned.
    const Vector3 target = door->position();
    if (!walker->hasPath() || (walker->destination() - target).SqrMagnitude() > kReplanDistance * kReplanDistance)
        walker->SetDestination(target);
    // DistanceForDoor is compared with a squared distance, so a value of 4 means within 2 units.
    if ((position - target).SqrMagnitude() <= DistanceForDoor && interactions->IsAbleToInteractWithVehicle()) {
        Vector3 offset = Vector3::zero();
        // A blocked door does not end the walk: it goes on until the door clears or the timeout
        // above boards without this test.
        if (!vehicle->IsDoorBlockedOffset(BlockedLayerMask, &transform(), offset, true)) {
            EndWalkToCar();
            interactions->InteractionWithVehicle();
            return;
        }
    }
    // Heads for the next corner of the path, not straight for the door, so obstacles are walked
    // around.
    move = SmoothVelocityVector(walker->steeringTarget() - position);
}

void Player::EndWalkToCar() {
    // With the flag off, the next step returns to stick control.
    MoveToCar = false;
    if (NavMeshAgent* walker = agent.get(); walker != nullptr && walker->enabled()) walker->SetEnabled(false);
}

Vector3 Player::SmoothVelocityVector(Vector3 v) {
    if (!velocityFilter) return v;
    // The filter holds two components, so x and z go in as a pair and height is dropped. The
    // averaged result is brought to length 1, or zero when there is next to no direction, so
    // distance to the corner does not affect pace.
    velocityFilter->AddSample(Vector2{v.x, v.z});
    const Vector2 value = velocityFilter->GetValue();
    const Vector3 result{value.x, 0.0f, value.y};
    return result.SqrMagnitude() > 1e-8f ? result.Normalized() : Vector3::zero();
}

// Picks the move state in order of priority: sprint, aim, crouch, the fly toggle, then the lasting
// mode in defMoveState. Camera tuning, control panel and sprint shake are then changed on
// transitions only.
void Player::UpdateMoveState(bool aimButton) {
    const MoveState prev = state;
    AnimationController* controller = animController.get();
    const bool grounded = controller != nullptr && controller->AnimOnGround;
    const AttackState& attackNow = attackState;
    if (inputs.sprint && !inputs.fly && !needToSwitchDefMoveState) {
        // A sprint in the air without flight falls back to Default.
        state = IsFlying() ? MoveState::FlySprint : grounded ? MoveState::Sprint : MoveState::Default;
    } else if ((attackNow.Aim || aimButton) && !needToSwitchDefMoveState) {
        state = IsFlying() ? MoveState::FlyAim : MoveState::Aim;
    } else if (inputs.crouch && !needToSwitchDefMoveState) {
        state = MoveState::Crouch;
    } else if (controller != nullptr && controller->UseSuperFly && inputs.fly &&
               controller->CanStartSuperFly()) {
        // Allows one toggle per 0.3 s, so a press lasting several steps does not flip the mode in
        // each of them.
        if (Time::time() - moveStateSwitchTime > kSuperFlyToggleGap) {
            if (defMoveState == MoveState::Fly)
                ResetMoveState();
            else
                defMoveState = MoveState::Fly;
            // The flag shuts out sprint, aim and crouch until the last branch has run. Pressing
            // fly sets defMoveState here while state stays as it was; the first step after release
            // copies it into state and clears the flag.
            needToSwitchDefMoveState = true;
            moveStateSwitchTime = Time::time();
        }
    } else {
        state = defMoveState;
        needToSwitchDefMoveState = false;
    }

    if (state == MoveState::Fly && prev != MoveState::Fly)
        Controls::SetControlsSubPanel(ControlsType::Character, 1);
    if (state == MoveState::Default && prev != MoveState::Default)
        Controls::SetControlsSubPanel(ControlsType::Character, 0);
    if (controller != nullptr && controller->FlyNearWalls() != nearWalls) {
        // Remembered so the camera is set when the value changes and not in each step. If state
        // changes in the same step, the block below sets its own tuning last and wins.
        nearWalls = controller->FlyNearWalls();
        SetCameraConfig(nearWalls                       ? "SuperFlyNearWalls"
                        : state == MoveState::FlySprint ? "SuperFlySprint"
                                                        : "SuperFly");
    }
    if (state != prev) {
        SetCameraConfig(ConfigOf(state, attackNow));
        if (state == MoveState::Sprint)
            SetSprintShake(true);
        else if (prev == MoveState::Sprint)
            SetSprintShake(false);
    }
}

void Player::SetCameraConfig(const char* name) {
    // mode is fetched anew at the start of FixedUpdate and may be null without a camera.
    if (CameraMode* current = mode.get()) current->SetCameraConfigMode(name);
}

void Player::SetSprintShake(bool on) {
    CameraEffect* shake = sprintShake_.get();
    // The effect is created at the first sprint and reused afterwards; switching off before that
    // creates nothing.
    if (shake == nullptr && on) {
        if (EffectManager* effects = EffectManager::Instance()) {
            shake = effects->Create(CameraEffects::Type::SprintShake);
            sprintShake_ = shake;
        }
    }
    if (shake == nullptr) return;
    if (on) {
        shake->Loop = true;
        shake->Play();
    } else if (shake->Playing()) {
        shake->Stop();
    }
}

void Player::SetDangerIndicator(bool show) {
    // Called in each physics step, so an unchanged state returns at once.
    if (show == dangerShown_) return;
    PlayerStatDisplays* hud = PlayerStatDisplays::Instance();
    if (hud == nullptr) return;
    // Recorded only once the HUD exists, so a warning raised earlier is tried again in the next
    // step.
    dangerShown_ = show;
    if (show && hud->ActivateDanger)
        hud->ActivateDanger("You are too hight. Сome down!");
    else if (!show && hud->DeactivateDanger)
        hud->DeactivateDanger();
}

// In flight the audio source plays a wind-like role driven by movement and height; on foot the
// work passes to Human::Footsteps.
void Player::Footsteps() {
    engine::AudioSource* source = AudioSource.get();
    if (IsFlying()) {
        const AnimationController* controller = animController.get();
        if (source == nullptr || controller == nullptr) return;
        // A new random clip is picked when the last one has ended, and an empty list is left out
        // because the modulo would divide by zero.
        if (!source->isPlaying() && !FlySounds.empty()) {
            source->clip = FlySounds[static_cast<std::size_t>(std::rand()) % FlySounds.size()];
            source->Play();
            FlyingSound = true;
        }
        const float m = std::max(std::fabs(controller->forwardAmount), std::fabs(controller->strafeAmount));
        // This comes to height divided by MaxHigh: at 100 of 200, h is 0.5. With m at 1 the pitch
        // is then 1.1875 and the volume 1.25 times the sound setting.
        const float h = MaxHigh != 0.0f ? 1.0f - (MaxHigh - transform().position().y) / MaxHigh : 0.0f;
        source->pitch = m + 0.75f * h * h;
        source->volume = (m + h * h) * SoundManager::instance().GetSoundValue();
        return;
    }
    // Runs once after flight, stopping the flight clip and restoring pitch and volume before the
    // footsteps take over.
    if (FlyingSound && source != nullptr) {
        source->Stop();
        source->pitch = 1.0f;
        source->volume = SoundManager::instance().GetSoundValue();
        FlyingSound = false;
    }
    Human::Footsteps();
}

}  // namespace vc
