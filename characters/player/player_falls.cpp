// Player: landings, collisions, the ragdoll, death and resurrection.
#include <algorithm>
#include <cmath>

#include "camera/camera_manager.h"
#include "camera/effects/camera_effect.h"
#include "camera/effects/camera_effects.h"
#include "camera/effects/effect_manager.h"
#include "camera/effects/fall.h"
#include "camera/modes/camera_mode.h"
#include "camera/modes/modes.h"
#include "characters/death/player_die_manager.h"
#include "characters/locomotion/animation_controller.h"
#include "characters/player/player.h"
#include "characters/player_interactions_manager.h"
#include "characters/ragdolls/ragdoll_status.h"
#include "characters/ragdolls/ragdoll_wake_uper.h"
#include "characters/sensors/surface_sensor.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "framework/controls/controls.h"
#include "framework/flow/game_manager.h"
#include "weapons/weapon_controller.h"
#include "world/status/driver_status.h"

namespace vc {
namespace {

// The fall effect only plays once the level has settled.
constexpr float kFallEffectAfterLoad = 5.0f;
// OnFallImpactSuperhero returns at once before this much level time, so an early touchdown neither
// plays the effect nor reaches LandingExplosion.
constexpr float kSuperheroLandingAfterLoad = 2.0f;

// Does nothing when there is no effect manager or it carries no Fall component. ImpactVelocity is
// written before Play so that the effect starts with this landing's speed, not the previous one's.
void PlayFallEffect(float impactVelocity) {
    EffectManager* effects = EffectManager::Instance();
    if (effects == nullptr) return;
    if (auto* fall = effects->GetComponent<Fall>()) {
        fall->ImpactVelocity = impactVelocity;
        fall->Play();
    }
}

}  // namespace

// Only the vertical speed counts, and its sign is dropped. At or below the threshold, or in water,
// the landing costs no health and causes no ragdoll.
void Player::OnFallImpact(Vector3 velocityVector) {
    const float v = std::fabs(velocityVector.y);
    if (v > FallVelocityTreshhold && !IsInWater) {
        const Rigidbody* body = rigidbody.get() != nullptr ? rigidbody.get() : GetComponent<Rigidbody>();
        const float mass = body != nullptr ? body->mass() : 75.0f;
        // Damage grows with the square of the excess speed: landing at 14 with mass 75 gives 4 * 4
        // * 75 / 75 = 16, landing at 18 gives 64, and doubling the mass doubles either. A missing
        // body counts as mass 75, which makes the mass factor one.
        const float over = v - FallVelocityTreshhold;
        OnHit(DamageType::Collision, nullptr, over * over * mass / 75.0f, transform().position(),
              transform().up(), 0.0f);
        // A fall that killed leaves the body to its death: a ragdoll that can get up would raise it.
        if (!Dead && !RDCollInvul()) ReplaceOnRagdoll(true, false);
    }
    // This stands outside the damage test, so soft landings and landings in water also play the
    // effect, with their own speed.
    if (Time::timeSinceLevelLoad() > kFallEffectAfterLoad) PlayFallEffect(v);
}

// Unlike OnFallImpact, this landing deals no damage and starts no ragdoll.
void Player::OnFallImpactSuperhero(Vector3 velocityVector) {
    if (Time::timeSinceLevelLoad() < kSuperheroLandingAfterLoad) return;
    const Vector3 weighted{velocityVector.x * TriggerSpeedMults.x, velocityVector.y * TriggerSpeedMults.y,
                           velocityVector.z * TriggerSpeedMults.z};
    // With the default multipliers (0, 1, 0) only the vertical part survives: (6, -8, 0) weighs 8
    // and passes the default TriggerSpeed of 5, while (9, -3, 0) weighs 3 and is ignored.
    const float s = weighted.Magnitude();
    if (s < TriggerSpeed || IsInWater) return;
    PlayFallEffect(s);
    LandingExplosion();
}

void Player::LandingExplosion() {
    // Explosions come with the weapons' later work; the landing only shakes the camera so far.
    if (!UseSuperLandingExplosion || LandingExplosionPrefab.get() == nullptr) return;
}

// Filters contacts before CollisionDamage sees them. A contact without a collider gets layer -1,
// which equals smallDynamicLayerNumber until that is assigned, and is then ignored too.
void Player::OnCollisionEnter(const Collision& collision) {
    const Collider* other = collision.collider;
    const int layer = other != nullptr ? other->gameObject()->layer() : -1;
    if (layer == smallDynamicLayerNumber || IsSwiming) return;
    const AnimationController* controller = animController.get();
    // With superhero landings on, only contacts with the big dynamic layer get past this point, so
    // hitting ground or walls does not hurt through this path.
    if (controller != nullptr && controller->useSuperheroLandings && layer != bigDynamicLayerNumber &&
        layer != smallDynamicLayerNumber)
        return;
    if (RagdollWakeUper.get() == nullptr || IsInWater) return;
    CollisionDamage(collision);
}

void Player::OnCollisionSpecific(const Collision& collision) {
    (void)collision;
    const AnimationController* controller = animController.get();
    if (IsTransformer || (controller != nullptr && !controller->NeedCollisionCheckInCurrentState())) return;
    if (!Dead && !RDCollInvul()) ReplaceOnRagdoll(true, false);
    // Tested apart from the swap above, so a player who is already dead but has a ragdoll still
    // gets the camera moved to its hips.
    if (!RDCollInvul() && currentRagdoll.get() != nullptr) {
        if (CameraManager* cameras = CameraManager::Instance()) cameras->SetCameraTarget(GetRagdollHips());
    }
}

void Player::VelocityCheck() {
    const AnimationController* controller = animController.get();
    if (controller == nullptr || !controller->NeedSpeedCheckInCurrentState()) return;
    Human::VelocityCheck();
}

// Sprint shake and move state are cleared before the base class swaps the body. The two-argument
// calls in this file pick Human's overload, which the using-declaration in the class keeps
// visible.
void Player::ReplaceOnRagdoll(bool canWakeUp, GameObject*& initRagdoll, bool isDrowning) {
    SetSprintShake(false);
    // Flying on after a knock-over comes with the flight.
    ResetMoveState();
    Human::ReplaceOnRagdoll(canWakeUp, initRagdoll, isDrowning);
}

void Player::OnGotUp() {
    if (CameraManager* cameras = CameraManager::Instance()) {
        CameraMode* start = cameras->ActivateModeOnStart.get();
        if (start != nullptr && start != cameras->GetCurrentCameraMode()) cameras->SetMode(start, false);
        cameras->SetCameraTarget(&transform());
        // The current mode is fetched again after the possible SetMode, so the default
        // configuration goes to the mode now in use.
        if (CameraMode* current = cameras->GetCurrentCameraMode()) current->SetCameraConfigMode("Default");
    }
    ResetRotation();
    SetEnabled(true);
}

// Health is held in up to three places: the player's own always changes, the driver status and the
// ragdoll only while active in the hierarchy.
void Player::AddHealth(float amount) {
    Health.Change(amount);
    if (DriverStatus* driver = InitiatedDriverStatus.get();
        driver != nullptr && driver->gameObject()->activeInHierarchy())
        driver->Health.Change(amount);
    if (GameObject* ragdoll = currentRagdoll.get(); ragdoll != nullptr && ragdoll->activeInHierarchy()) {
        // The sum is kept within 0 and MaxHealth: 90 of 100 plus 25 ends at 100.
        if (RagdollStatus* status = ragdoll->GetComponentInChildren<RagdollStatus>())
            status->CurrentHealth = std::clamp(status->CurrentHealth + amount, 0.0f, status->MaxHealth);
    }
}

bool Player::CheckIsPlayerWeapon(const Weapon* weapon) {
    const vc::WeaponController* weapons = WeaponController();
    return weapons != nullptr && weapons->CheckIsThisWeaponControllerWeapon(weapon);
}

void Player::ShowWeapon() {
    if (vc::WeaponController* weapons = WeaponController()) weapons->ShowWeapon();
}

// Keeps the heading and drops pitch and roll: (30, 90, 10) becomes (0, 90, 0), so the player
// stands upright.
void Player::ResetRotation() {
    const Vector3 euler = transform().rotation().EulerAngles();
    transform().SetRotation(Quaternion::Euler(0.0f, euler.y, 0.0f));
}

void Player::BakeRootModelOnPose(GameObject* newPose) {
    if (newPose != nullptr && rootModel.get() != nullptr)
        CopyTransformRecurse(newPose->transform(), rootModel->transform());
}

void Player::LostCurrentWeapon() {
    if (GameManager::ShowDebugs) Log::Info("Need implement this function in weapon controlle");
}

void Player::ResetRagdoll() {
    GameObject* ragdoll = currentRagdoll.get();
    vc::RagdollWakeUper* wakeUper =
        ragdoll != nullptr ? ragdoll->GetComponentInChildren<vc::RagdollWakeUper>() : nullptr;
    if (wakeUper != nullptr) wakeUper->DeInitRagdoll(Dead, false, true);
}

// The guard against dying twice is here; OnDieAction itself has none, so calling that directly
// with false repeats the death steps.
void Player::OnDie(DamageType damageType) {
    (void)damageType;
    if (!Dead) OnDieAction(false);
}

void Player::OnDieAction(bool notDie) {
    if (notDie) return;
    // Set before either branch, so an OnDie call arriving during the death steps stops at its
    // guard.
    Dead = true;
    PlayerInteractionsManager* interactions = playerInteractionsManager.get();
    if (interactions != nullptr && interactions->inVehicle) {
        interactions->DieInCar();
    } else {
        // The human's death steps; the base death does nothing for an entity already dead.
        Human::OnDie(LastDamageType);
        if (PlayerDieManager* dieManager = PlayerDieManager::Instance()) dieManager->OnPlayerDie();
    }
}

// Without a ragdoll, one is made that cannot wake up, marked as drowning if the player was
// swimming. An existing one is kept and its wake-up component is shut down instead.
void Player::OnDieSpecific() {
    GameObject* ragdoll = currentRagdoll.get();
    if (ragdoll == nullptr) {
        ReplaceOnRagdoll(false, IsSwiming);
        return;
    }
    if (vc::RagdollWakeUper* wakeUper = ragdoll->GetComponentInChildren<vc::RagdollWakeUper>())
        wakeUper->DeInitRagdoll(true, false, false);
}

void Player::Resurrect() {
    HitEntity::Resurrect();
    ClearCurrentRagdoll();
    StopAllCoroutines();
    EndWalkToCar();
    gameObject()->SetActive(true);
    // Detaches the player from whatever it was parented to, so it no longer moves with that
    // object.
    transform().SetParent(nullptr);
    if (Collider* c = collider.get()) c->SetEnabled(true);
    if (Rigidbody* body = rigidbody.get()) {
        // Made dynamic first, then stopped, so no speed from before the death carries over.
        body->SetIsKinematic(false);
        body->SetVelocity(Vector3::zero());
    }
    SetEnabled(true);
    Dead = false;
    Health.Setup();
    stats.stamina.Setup();
    CheckReloadOnWakeUp();
    AnimationController* controller = animController.get();
    if (controller != nullptr) {
        if (Animator* animator = controller->MainAnimator.get()) {
            // Rebound: the animator starts over from its default state and parameters, so a body
            // back from a run or a death does not stride on. Its bones stay bound: the model is the
            // same, and binding now would take the last pose for the rest pose.
            animator->SetEnabled(false);
            animator->SetEnabled(true);
        }
        controller->SetEnabled(true);
        controller->Reset();
    }
    if (CameraManager* cameras = CameraManager::Instance()) {
        cameras->SetCameraTarget(&transform());
        // The reset may change the current mode, so the default configuration is applied only
        // afterwards, to the mode it leaves active.
        cameras->ResetCameraMode();
        if (CameraMode* current = cameras->GetCurrentCameraMode()) current->SetCameraConfigMode("Default");
    }
    ResetMoveState();
    Controls::SetControlsSubPanel(ControlsType::Character, 0);
    if (controller != nullptr) {
        if (SurfaceSensor* sensor = controller->SurfaceSensor.get()) sensor->Reset();
    }
}

}  // namespace vc
