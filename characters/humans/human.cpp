/*
 * Runs a person's body and swaps it between two forms: the animated object and a physical ragdoll.
 * Damage, hard collisions and excessive horizontal speed feed into ReplaceOnRagdoll, which poses
 * the ragdoll from the live model, deactivates this object, and then either prepares a wake-up
 * component or arms a delayed clearing. The shared currentRagdoll reference ties the two forms
 * together until GotUpFromRagdoll or ClearCurrentRagdoll lets it go. Initialization has to run
 * before the weapon methods have any effect, because they use controllers cached there and quietly
 * do nothing, or return a default, while those are null.
 */
#include "characters/humans/human.h"

#include <algorithm>
#include <cmath>

#include "camera/camera_manager.h"
#include "camera/modes/camera_mode.h"
#include "camera/modes/modes.h"
#include "characters/death/player_die_manager.h"
#include "characters/locomotion/animation_controller.h"
#include "characters/player_manager.h"
#include "characters/ragdolls/ragdoll_status.h"
#include "characters/ragdolls/ragdoll_wake_uper.h"
#include "characters/registry/entity_manager.h"
#include "characters/sensors/surface_sensor.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "framework/pool/pool_manager.h"
#include "vehicles/vehicle_status.h"
#include "weapons/melee_weapon.h"
#include "weapons/weapon_controller.h"
#include "world/pick_up_manager.h"

namespace vc {
namespace {

constexpr const char* kHipsPath = "metarig/mixamorig:Hips";

// The scene's pool, or none (a scene without one keeps its ragdolls and wake-up components as they are).
PoolManager* ScenePool() {
    try {
        return PoolManager::Instance();
    } catch (const NotInitializedError&) {
        return nullptr;
    }
}

// The walk starts at the parent, so a PoolManager on the object itself does not count.
bool InsidePool(const Transform& transform) {
    for (const Transform* t = transform.parent(); t != nullptr; t = t->parent()) {
        if (t->GetComponent<PoolManager>() != nullptr) return true;
    }
    return false;
}

void SetBodiesKinematic(GameObject& root, bool kinematic) {
    for (Rigidbody* body : root.GetComponentsInChildren<Rigidbody>(true)) body->SetIsKinematic(kinematic);
}

// Ragdolls come in two layouts: hips directly under the root, or under "metarig" as in the
// animated model. The direct one is tried first.
Transform* RagdollHipsOf(GameObject* ragdoll) {
    if (ragdoll == nullptr) return nullptr;
    if (Transform* hips = ragdoll->transform().Find("mixamorig:Hips")) return hips;
    return ragdoll->transform().Find(kHipsPath);
}

}  // namespace

Human::Human() = default;

// The ticker's callback is bound to its own object: a copy makes its own on creation.
Human::Human(const Human& other)
    : HitEntity(other),
      AudioSource(other.AudioSource),
      footsteps(other.footsteps),
      SwimSplashes(other.SwimSplashes),
      SwimOffset(other.SwimOffset),
      SwimLerpMult(other.SwimLerpMult),
      DamagePerDrow(other.DamagePerDrow),
      RagdollWakeUper(other.RagdollWakeUper),
      DestroyTime(other.DestroyTime),
      LayerNumber(other.LayerNumber),
      rootModel(other.rootModel),
      IsTransformer(other.IsTransformer),
      Transformer(other.Transformer),
      OnCollisionKnockingTreshold(other.OnCollisionKnockingTreshold),
      specificRagdoll(),
      animController(other.animController),
      weaponController(other.weaponController),
      mainRigidbody(other.mainRigidbody),
      Remote(other.Remote) {}

AnimationController* Human::animationController() const {
    return animController.get();
}

vc::WeaponController* Human::weapons() const {
    return weaponController.get();
}

void Human::SetRDCollInvul(bool on) {
    // Overlapping holders are counted: two switched on give 2, and one switched off leaves 1,
    // still invulnerable. A surplus switch-off stops at 0, so it cannot cancel a later holder.
    rdCollInvulCount = on ? rdCollInvulCount + 1 : std::max(0, rdCollInvulCount - 1);
    rdCollInvul = rdCollInvulCount > 0;
}

void Human::SetRDExpInvul(bool on) {
    rdExpInvulCount = on ? rdExpInvulCount + 1 : std::max(0, rdExpInvulCount - 1);
    rdExpInvul = rdExpInvulCount > 0;
}

void Human::SetRDFullInvul(bool on) {
    // Moves both counters by one, so a holder of just one kind of invulnerability keeps it when a
    // full holder lets go.
    SetRDCollInvul(on);
    SetRDExpInvul(on);
}

void Human::Init() {
    // A pooled body starts a new life here: health is set up again, and subscribers of the former
    // life are dropped before it registers.
    Health.Setup();
    DiedEvent.Clear();
    Dead = false;
    EntityManager::Instance().Register(this);
}

void Human::DeInit() {
    ClearCurrentRagdoll();
}

Rigidbody* Human::MainRigidbody() {
    if (mainRigidbody.get() == nullptr) mainRigidbody = GetComponent<Rigidbody>();
    return mainRigidbody.get();
}

void Human::Initialization(bool setUpHealth) {
    HitEntity::Initialization(setUpHealth);
    // A model assigned beforehand is kept. Otherwise the Animator on this object is passed over,
    // and the last other one found supplies the model.
    if (rootModel.get() == nullptr) {
        Animator* own = GetComponent<Animator>();
        for (Animator* animator : GetComponentsInChildren<Animator>(true)) {
            if (animator != own) rootModel = animator->gameObject();
        }
    }
    ScriptsInitialization();
    AudioInitialize();
}

void Human::InitializationWithoutHPAndAnimator() {
    // Refreshes the cached controllers only; health, the model and the audio source stay as they
    // are.
    ScriptsInitialization();
}

void Human::ScriptsInitialization() {
    animController = GetComponent<AnimationController>();
    weaponController = GetComponent<WeaponController>();
}

void Human::AudioInitialize() {
    // An assigned source wins, then one already on the object; a new one is added as a last resort
    // so that Footsteps has something to play through.
    if (AudioSource.get() != nullptr) return;
    AudioSource = GetComponent<engine::AudioSource>();
    if (AudioSource.get() == nullptr) AudioSource = gameObject()->AddComponent<engine::AudioSource>();
}

Transform* Human::GetHips() {
    // Looked up on first use and then kept; while the result is null, each call searches again.
    if (hips.get() == nullptr) hips = GetHipsTransform(rootModel.get());
    return hips.get();
}

Transform* Human::GetHipsTransform(GameObject* model) {
    return model != nullptr ? model->transform().Find(kHipsPath) : nullptr;
}

Transform* Human::GetMetarig() {
    if (metarig.get() == nullptr && rootModel.get() != nullptr)
        metarig = rootModel->transform().Find("metarig");
    return metarig.get();
}

Transform* Human::GetRagdollHips() const {
    return RagdollHipsOf(currentRagdoll.get());
}

WeaponArchetype Human::GetWeaponType() const {
    const WeaponController* controller = weaponController.get();
    const Weapon* weapon = controller != nullptr ? controller->currentWeapon.get() : nullptr;
    // A person with no weapon or no controller counts as a melee fighter.
    return weapon != nullptr ? weapon->Archetype : WeaponArchetype::Melee;
}

RangedWeaponType Human::GetRangedWeaponType() const {
    const WeaponController* controller = weaponController.get();
    const auto* ranged =
        controller != nullptr ? dynamic_cast<const RangedWeapon*>(controller->currentWeapon.get()) : nullptr;
    return ranged != nullptr ? ranged->RangedWeaponType : RangedWeaponType::None;
}

bool Human::ChangeTypeOfWeapon(WeaponArchetype archetype) {
    WeaponController* controller = weaponController.get();
    return controller != nullptr && controller->ActivateWeaponByType(archetype);
}

bool Human::CheckWeaponAmmoExist() const {
    const WeaponController* controller = weaponController.get();
    const auto* ranged =
        controller != nullptr ? dynamic_cast<const RangedWeapon*>(controller->currentWeapon.get()) : nullptr;
    // False only for a ranged weapon that has run out; melee weapons and empty hands need no
    // ammunition and give true.
    return ranged == nullptr || ranged->AmmoCount() > 0;
}

void Human::Aim(bool status) {
    WeaponController* controller = weaponController.get();
    if (controller == nullptr) return;
    if (status)
        controller->Aim();
    else
        controller->Hold();
}

void Human::Attack() {
    if (WeaponController* controller = weaponController.get()) controller->Attack();
}

void Human::Attack(HitEntity* entity) {
    if (WeaponController* controller = weaponController.get()) controller->Attack(entity);
}

void Human::Attack(Vector3 direction) {
    if (WeaponController* controller = weaponController.get()) controller->Attack(direction);
}

void Human::CheckReloadOnWakeUp() {
    if (WeaponController* controller = weaponController.get()) controller->CheckReloadOnWakeUp();
}

// Rebuilds the one stored state and returns a reference to it, the same object CurrentAttackState
// gives. The next call overwrites it, so a caller that needs the old values must copy them.
AttackState& Human::UpdateAttackState(bool attack) {
    attackState.Aim = false;
    attackState.CanAttack = false;
    attackState.MeleeAttackState = MeleeAttackState::None;
    attackState.RangedAttackState = RangedAttackState::None;
    attackState.RangedWeaponType = RangedWeaponType::None;
    attackState.MeleeWeaponType = MeleeWeaponType::Hand;
    WeaponController* controller = weaponController.get();
    Weapon* weapon = controller != nullptr ? controller->currentWeapon.get() : nullptr;
    auto* ranged = dynamic_cast<RangedWeapon*>(weapon);
    // Set before the early return, so the ranged type is known even when no attack is requested.
    if (ranged != nullptr) attackState.RangedWeaponType = ranged->RangedWeaponType;
    if (!attack) return attackState;
    if (ranged != nullptr) {
        attackState.Aim = true;
        attackState.RangedAttackState = ranged->GetRangedAttackState();
        // Firing is allowed only in the Shoot state; in the others the person keeps aiming without
        // attacking.
        attackState.CanAttack = attackState.RangedAttackState == RangedAttackState::Shoot;
    } else if (auto* melee = dynamic_cast<MeleeWeapon*>(weapon)) {
        attackState.MeleeWeaponType = melee->MeleeType;
        // During the cooldown the person holds the aiming stance but cannot strike. Once it is
        // over, the weapon picks the strike, and a result of None or Idle leaves both Aim and
        // CanAttack false.
        if (melee->IsOnCooldown()) {
            attackState.MeleeAttackState = MeleeAttackState::Idle;
            attackState.Aim = true;
        } else {
            attackState.MeleeAttackState = melee->GetMeleeAttackState();
            if (attackState.MeleeAttackState != MeleeAttackState::None &&
                attackState.MeleeAttackState != MeleeAttackState::Idle) {
                attackState.Aim = true;
                attackState.CanAttack = true;
            }
        }
    }
    return attackState;
}

void Human::ClearCurrentRagdoll() {
    GameObject* ragdoll = currentRagdoll.get();
    if (ragdoll == nullptr) return;
    // Freezes the bodies before the ragdoll is put away; CopyTransformRecurse sets them moving
    // again at the next use.
    SetBodiesKinematic(*ragdoll, true);
    // A special ragdoll goes back to the pool, and the reference is reset so the next knock-over
    // does not pick it again. Without one, the ragdoll is just deactivated.
    if (specificRagdoll.get() != nullptr) {
        if (PoolManager* pool = ScenePool()) pool->ReturnToPool(ragdoll);
        specificRagdoll.Reset();
    } else {
        ragdoll->SetActive(false);
    }
    // This component was added to the ragdoll, not to this object. Left there, it would go on
    // acting on a ragdoll that is used again.
    if (RagdollDrowning* drowning = ragdollDrowning.get()) Object::Destroy(drowning);
    ragdollDrowning.Reset();
    currentRagdoll.Reset();
    // A call still pending for this ragdoll would otherwise clear a later one too early.
    CancelInvoke("ClearRagdollWhenDue");
    DestroyRagdollTime = 0.0f;
}

void Human::Footsteps() {
    AnimationController* controller = animController.get();
    SurfaceSensor* sensor = controller != nullptr ? controller->SurfaceSensor.get() : nullptr;
    if (sensor == nullptr || !(sensor->AboveGround() || sensor->InWater())) return;
    // Pace is twice the stronger input, so full input gives 2. At 0.6 or below it is divided by 4:
    // input 0.25 gives 0.5, then 0.125. The cut-off at 0.1 silences anything slower.
    float pace = 2.0f * std::max(std::fabs(controller->forwardAmount), std::fabs(controller->strafeAmount));
    if (pace <= 0.6f) pace /= lowInputMultiplier;
    if (pace <= 0.1f) return;
    engine::AudioSource* source = AudioSource.get();
    if (source == nullptr) return;
    if (!source->isPlaying() && !footsteps.empty()) {
        // Keeps the index valid if the list of clips has become shorter since the last step.
        footstepIndex = std::min(footstepIndex, static_cast<int>(footsteps.size()) - 1);
        source->clip = footsteps[static_cast<std::size_t>(footstepIndex)];
        source->Play();
        timeToClipEnd = source->clip != nullptr ? source->clip->length() : 0.0f;
        return;
    }
    // The timer runs at the pace, not in real seconds: a 0.5 second clip leads to the next step
    // after 0.25 seconds at pace 2, but after 4 seconds at pace 0.125.
    timeToClipEnd -= pace * Time::deltaTime();
    if (timeToClipEnd > 0.0f || footsteps.empty()) return;
    footstepIndex = (footstepIndex + 1) % static_cast<int>(footsteps.size());
    if (!SwimSplashes.empty()) SplashIndex = (SplashIndex + 1) % static_cast<int>(SwimSplashes.size());
    const AudioClipPtr& step = footsteps[static_cast<std::size_t>(footstepIndex)];
    // The footstep clip sets the interval in water too, where a splash is heard in its place.
    timeToClipEnd = step != nullptr ? step->length() : 0.0f;
    if (IsInWater) {
        if (!SwimSplashes.empty()) source->PlayOneShot(SwimSplashes[static_cast<std::size_t>(SplashIndex)]);
    } else {
        source->PlayOneShot(step);
    }
}

void Human::Swim() {
    AnimationController* controller = animController.get();
    SurfaceSensor* sensor = controller != nullptr ? controller->SurfaceSensor.get() : nullptr;
    if (sensor != nullptr) {
        Vector3 position = transform().position();
        const float target = sensor->CurrWaterSurfaceHeight() + SwimOffset;
        // Closes part of the gap at each call. With the defaults, a surface at 10 gives a target
        // of 8.4; from 6.4 and a 0.02 second step the factor is 0.1, so the height becomes 6.6.
        // The clamp stops a long frame from overshooting.
        position.y =
            Mathf::Lerp(position.y, target, std::clamp(SwimLerpMult * Time::deltaTime(), 0.0f, 1.0f));
        transform().SetPosition(position);
    }
    WeaponController* weapons = weaponController.get();
    const Weapon* weapon = weapons != nullptr ? weapons->currentWeapon.get() : nullptr;
    // Swimmers use bare fists. The name check avoids activating them again on every call.
    if (weapon != nullptr && weapon->name() != "Fists") weapons->ActivateFists();
}

void Human::OnDieSpecific() {
    // Someone who dies while already knocked over keeps the ragdoll that is lying there.
    if (currentRagdoll.get() == nullptr) ReplaceOnRagdoll(false, IsInWater);
    if (PoolManager* pool = ScenePool()) pool->ReturnToPool(gameObject());
}

void Human::ReplaceOnRagdoll(bool canWakeUp, bool isDrowning) {
    // A transformer is never knocked over temporarily; only the final swap goes through.
    if (IsTransformer && canWakeUp) return;
    GameObject* ragdoll = nullptr;
    ReplaceOnRagdoll(canWakeUp, ragdoll, isDrowning);
}

void Human::ReplaceOnRagdoll(bool canWakeUp, Vector3 forceVector, bool isDrowning) {
    if (IsTransformer && canWakeUp) return;
    GameObject* ragdoll = nullptr;
    ReplaceOnRagdoll(canWakeUp, ragdoll, isDrowning);
    if (Transform* ragdollHips = RagdollHipsOf(ragdoll)) {
        // VelocityChange ignores mass, so forceVector is the speed added to the hips, whatever the
        // body weighs.
        if (Rigidbody* body = ragdollHips->GetComponent<Rigidbody>())
            body->AddForce(forceVector, ForceMode::VelocityChange);
    }
}

void Human::ReplaceOnRagdoll(bool canWakeUp, GameObject*& initRagdoll, bool isDrowning) {
    // A final swap may choose a ragdoll by the last damage type, so LastDamageType has to be set
    // before this call. A knock-over does not look one up.
    if (!canWakeUp && !IsTransformer) {
        if (PlayerDieManager* dieManager = PlayerDieManager::Instance())
            specificRagdoll = dieManager->GetSpecificRagdoll(LastDamageType);
    }
    // A ragdoll already in use is posed again rather than a second one being fetched.
    GameObject* ragdoll = currentRagdoll.get();
    if (ragdoll == nullptr) {
        if (GameObject* special = specificRagdoll.get()) {
            if (PoolManager* pool = ScenePool()) ragdoll = pool->GetFromPool(special);
        } else if (PlayerManager* players = PlayerManager::instance()) {
            ragdoll = players->PlayerRagdoll();
        }
    }
    initRagdoll = ragdoll;
    // The caller's reference is already written, possibly as null. With no ragdoll the animated
    // object stays active and nothing else changes.
    if (ragdoll == nullptr) return;

    // Kept inactive while the pose is written, so physics does not act on a half-placed body.
    ragdoll->SetActive(false);
    // The half-unit lift lasts only when there is no rootModel; otherwise the copy below
    // overwrites the root's position with the model's.
    ragdoll->transform().SetPosition(transform().position() + Vector3::up() * 0.5f);
    ragdoll->transform().SetRotation(transform().rotation());
    if (GameObject* model = rootModel.get()) CopyTransformRecurse(model->transform(), ragdoll->transform());
    ragdoll->SetActive(true);
    ragdoll->transform().SetParent(transform().parent());
    currentRagdoll = ragdoll;

    gameObject()->SetActive(false);
    // Clears the speed from before the fall so the body does not carry it on when it gets up.
    if (Rigidbody* body = MainRigidbody()) body->SetVelocity(Vector3::zero());
    AnimationController* controller = animController.get();
    if (controller != nullptr) controller->Reset();

    if (isDrowning) {
        const SurfaceSensor* sensor = controller != nullptr ? controller->SurfaceSensor.get() : nullptr;
        Transform* metarigOfRagdoll = ragdoll->transform().Find("metarig");
        ragdollDrowning = ragdoll->AddComponent<RagdollDrowning>();
        ragdollDrowning->Init(
            metarigOfRagdoll != nullptr ? metarigOfRagdoll->Find("mixamorig:Hips") : nullptr,
            sensor != nullptr ? sensor->CurrWaterSurfaceHeight() : WaterSensor::defaultSurfaceHeight);
    }

    const bool isPlayer = CompareTag("Player");
    // For the player alone the camera follows the ragdoll's hips, since the animated object is now
    // inactive. A final fall switches to the Dead mode; a temporary one keeps the current mode and
    // changes only its configuration.
    if (isPlayer) {
        if (CameraManager* cameras = CameraManager::Instance()) {
            cameras->SetCameraTarget(RagdollHipsOf(ragdoll));
            if (!canWakeUp) {
                cameras->SetMode(Modes::Type::Dead, false);
            } else if (CameraMode* current = cameras->GetCurrentCameraMode()) {
                current->SetCameraConfigMode("Ragdoll");
            }
        }
    }
    // A final ragdoll gets a clearing timer and no wake-up component.
    if (!canWakeUp) {
        ArmRagdollClearAway();
        return;
    }

    GameObject* wakeUpTemplate = RagdollWakeUper.get();
    if (wakeUpTemplate == nullptr) return;
    Transform* ragdollHips = RagdollHipsOf(ragdoll);
    // A component already riding in the ragdoll is used again. Otherwise one is taken from the
    // pool and attached to the hips, so it moves with the body.
    vc::RagdollWakeUper* wakeUper = ragdoll->GetComponentInChildren<vc::RagdollWakeUper>(true);
    if (wakeUper == nullptr && ragdollHips != nullptr) {
        if (PoolManager* pool = ScenePool()) {
            GameObject* taken = pool->GetFromPool(wakeUpTemplate, ragdollHips->position());
            taken->transform().SetParent(ragdollHips);
            taken->transform().SetLocalPosition(Vector3::zero());
            wakeUper = taken->GetComponent<vc::RagdollWakeUper>();
        }
    }
    // The ragdoll carries on with this character's health, defence and faction, so being knocked
    // over does not restore health.
    if (wakeUper != nullptr) wakeUper->Init(gameObject(), Health.Max, Health.Current, Defence, Faction);
}

void Human::GotUpFromRagdoll() {
    // The ragdoll goes before the character is activated, so the two bodies do not occupy the same
    // spot together. OnGotUp then runs on an active object.
    ClearCurrentRagdoll();
    gameObject()->SetActive(true);
    OnGotUp();
    if (AnimationController* controller = animController.get()) controller->ResetCollisionNormal();
    CheckReloadOnWakeUp();
}

void Human::ArmRagdollClearAway() {
    if (DestroyTime <= 0.0f) return;
    // With a time of 100 and DestroyTime 5, the ragdoll is due at 105. FixedUpdate checks this
    // value while the object is active; the delayed call covers the time it is inactive.
    DestroyRagdollTime = Time::time() + DestroyTime;
    // Delayed calls go on while the object is inactive; the physics step does not.
    CancelInvoke("ClearRagdollWhenDue");
    Invoke("ClearRagdollWhenDue", DestroyTime);
}

void Human::ClearRagdollWhenDue() {
    // Zero means the ragdoll has already been cleared by the other route.
    if (DestroyRagdollTime <= 0.0f) return;
    ClearCurrentRagdoll();
    DestroyRagdollTime = 0.0f;
}

void Human::CopyTransformRecurse(Transform& source, Transform& ragdoll) {
    // World positions are set from parent to child, because moving a parent afterwards would shift
    // the children already placed.
    ragdoll.SetPosition(source.position());
    ragdoll.SetRotation(source.rotation());
    ragdoll.SetLocalScale(source.localScale());
    ragdoll.gameObject()->set_layer(LayerNumber);
    for (Rigidbody* body : ragdoll.gameObject()->GetComponentsInChildren<Rigidbody>(true))
        body->SetIsKinematic(false);
    for (int i = 0; i < ragdoll.childCount(); ++i) {
        Transform* child = ragdoll.GetChild(i);
        // Parts are matched by name at each level. One without a match keeps its own pose, and so
        // does everything beneath it.
        if (Transform* match = source.Find(child->name())) CopyTransformRecurse(*match, *child);
    }
}

void Human::DropPickup() {
    PickUpManager* pickups = PickUpManager::Instance();
    if (pickups == nullptr) return;
    const Vector3 position = transform().position();
    const Vector3 forward = transform().forward();
    // Money lands one unit behind the body and the second pickup one unit in front, so they do not
    // overlap.
    pickups->GenerateMoneyOnPoint(position - forward);
    const HitEntity* player = EntityManager::Instance().Player();
    // A player at 50 health or less gets a health pack in place of ammunition. Otherwise bullets
    // drop only if the dead person held a ranged weapon, and they match its ammunition type.
    if (player != nullptr && player->Health.Current <= MinPlayerHealthToHealthPack) {
        pickups->GenerateHealthPackOnPoint(position + forward, PickUpManager::HealthPackType::Random);
        return;
    }
    const WeaponController* controller = weaponController.get();
    const auto* ranged =
        controller != nullptr ? dynamic_cast<const RangedWeapon*>(controller->currentWeapon.get()) : nullptr;
    if (ranged != nullptr)
        pickups->GenerateBulletsOnPoint(position + forward, static_cast<int>(ranged->AmmoType));
}

void Human::OnCollisionSpecific(const Collision& collision) {
    (void)collision;
    // The hit reported just before may have killed the person and placed a final ragdoll; the Dead
    // check prevents a wake-up swap on top of it.
    if (!Dead && !rdCollInvul) ReplaceOnRagdoll(true, false);
}

void Human::VelocityCheck() {
    const Vector3 previous = lastPosition;
    const Vector3 current = transform().position();
    // Stored before any return, so the first measurement after the waiting time covers one
    // interval and not the whole wait.
    lastPosition = current;
    const float elapsed = slowUpdateProc.DeltaTime();
    if (checkSpeedTimer > 0.0f) {
        checkSpeedTimer -= elapsed;
        return;
    }
    if (elapsed <= 0.0f) return;
    // Height is left out, so a plain vertical fall does not count. Moving 24 along x and 7 along z
    // in one second gives a speed of 25, above the limit of 22, and knocks the person over.
    const float speed =
        Vector3::Distance({previous.x, 0.0f, previous.z}, {current.x, 0.0f, current.z}) / elapsed;
    if (speed > MinVelocityToFall && !rdCollInvul) ReplaceOnRagdoll(true, false);
}

void Human::Drowning(float waterHight, float drowningDamageMult) {
    (void)waterHight;
    if (Dead) return;
    // Damage is spread over time: 10 per second with a multiplier of 1 is 0.2 for a 0.02 second
    // step. With no owner, no alarm is raised.
    OnHit(DamageType::Water, nullptr, DamagePerDrow * drowningDamageMult * Time::deltaTime(), Vector3::zero(),
          Vector3::zero(), 0.0f);
}

void Human::OnHit(DamageType damageType, HitEntity* owner, float damage, Vector3 hitPos, Vector3 hitVector,
                  float defenceReduction) {
    HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
    // Only a hit with a known source raises the alarm, and it does so even when the hit was fatal.
    if (owner != nullptr)
        EntityManager::Instance().OverallAlarm(owner, this, transform().position(), AlarmShoutRange);
}

void Human::OnDie(DamageType damageType) {
    HitEntity::OnDie(damageType);
    // A body already lying in the pool leaves no loot and no ragdoll.
    if (InsidePool(transform())) return;
    DropPickup();
    OnDieSpecific();
}

void Human::MakeSlowUpdate() {
    slowUpdateProc = SlowUpdateProc([this] { VelocityCheck(); }, 1.0f);
}

void Human::Awake() {
    HitEntity::Awake();
    // Shared by all humans and free of captured state, so setting it again in each Awake changes
    // nothing. An entity that is not a Human, or is null, counts as local.
    EntityManager::IsLocalHuman = [](const HitEntity* player) {
        const auto* human = dynamic_cast<const Human*>(player);
        return human == nullptr || !human->Remote;
    };
    MakeSlowUpdate();
    lastPosition = transform().position();
    if (chatacterLayerNumber < 0) chatacterLayerNumber = LayerMask::NameToLayer("Character");
    if (bigDynamicLayerNumber < 0) bigDynamicLayerNumber = LayerMask::NameToLayer("BigDynamic");
    // Invoke finds its target by this name, so the string must match the one used when arming and
    // cancelling.
    RegisterInvocable("ClearRagdollWhenDue", &Human::ClearRagdollWhenDue);
    // A wake-up component riding inside a ragdoll template comes with each ragdoll; only one that
    // stands alone is pooled.
    GameObject* wakeUpTemplate = RagdollWakeUper.get();
    if (wakeUpTemplate != nullptr && wakeUpTemplate->transform().parent() == nullptr) {
        if (PoolManager* pool = ScenePool()) pool->InitPoolingPrefab(wakeUpTemplate, 2);
    }
}

void Human::OnEnable() {
    // Movement made while the object was inactive must not look like speed, so measuring restarts
    // here and the speed check waits two seconds.
    lastPosition = transform().position();
    checkSpeedTimer = CheckSpeedTime;
    if (animController.get() == nullptr) animController = GetComponent<AnimationController>();
}

void Human::FixedUpdate() {
    slowUpdateProc.ProceedOnFixedUpdate();
    const AnimationController* controller = animController.get();
    const SurfaceSensor* sensor = controller != nullptr ? controller->SurfaceSensor.get() : nullptr;
    // Refreshed at each physics step and read by Footsteps, OnDieSpecific and OnCollisionEnter.
    // Without a sensor the person counts as being on dry land.
    IsInWater = sensor != nullptr && sensor->InWater();
    if (DestroyRagdollTime > 0.0f && Time::time() >= DestroyRagdollTime) ClearRagdollWhenDue();
}

void Human::OnCollisionEnter(const Collision& collision) {
    // Contacts cause no damage here in water, or for a person without a wake-up template.
    if (RagdollWakeUper.get() == nullptr || IsInWater) return;
    CollisionDamage(collision);
}

void Human::CollisionDamage(const Collision& collision) {
    if (collision.contacts.empty()) return;
    const ContactPoint& contact = collision.contacts.front();
    float impact = Vector3::Dot(collision.relativeVelocity, contact.normal);
    const GameObject* other =
        contact.otherCollider != nullptr ? contact.otherCollider->gameObject() : nullptr;
    // The multipliers stack: an impact of 2 from a BigDynamic object becomes 6, and 12 if the
    // relative velocity also points along the person's forward direction. That passes the default
    // threshold of 10, while the bare 2 would be ignored.
    if (other != nullptr && other->layer() == bigDynamicLayerNumber && !CompareTag("Player"))
        impact *= OnBigDynamicCollisionForceCounter;
    if (Vector3::Dot(transform().forward(), collision.relativeVelocity.Normalized()) > 0.2f)
        impact *= OnBackCollisionRelativeForceCouter;
    // Below the threshold there is neither damage nor a knock-over; the sign is ignored because it
    // depends on the direction of the contact normal.
    if (std::fabs(impact) < OnCollisionKnockingTreshold) return;
    HitEntity* owner = nullptr;
    if (contact.otherCollider != nullptr) {
        // A collision with a vehicle is charged to its driver, which lets OnHit raise the alarm
        // against them.
        if (VehicleStatus* status = contact.otherCollider->GetComponent<VehicleStatus>())
            owner = status->GetVehicleDriver();
    }
    // The damage is the impact's size: a signed one would heal a body hit from the other side.
    OnHit(DamageType::Collision, owner, std::fabs(impact), contact.point, contact.normal.Normalized(), 0.0f);
    // Comes after the damage so that Dead already reflects this hit.
    OnCollisionSpecific(collision);
}

}  // namespace vc
