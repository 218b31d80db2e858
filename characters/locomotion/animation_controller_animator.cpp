// The animator side of AnimationController: the per-step parameters, the root-motion pass and the
// look-at pass.
#include <cmath>

#include "characters/damage/attack_state.h"
#include "characters/damage/hit_entity.h"
#include "characters/locomotion/animation_controller.h"
#include "characters/player/player.h"
#include "engine/anim/animator.h"
#include "engine/core/time.h"
#include "framework/pool/pool_manager.h"
#include "weapons/target_manager.h"
#include "weapons/weapon_controller.h"

namespace vc {

// Copies the step's movement and combat state into the animator's parameters. It returns until the
// animator is initialized, and it needs input.AttackState set, because that pointer is read
// without a test.
void AnimationController::UpdateAnimator() {
    Animator* a = MainAnimator.get();
    if (a == nullptr || !a->isInitialized()) return;
    const Hashes& h = hash_;
    const AttackState& attack = *input.AttackState;
    const float dt = Time::deltaTime();
    const bool aim = attack.Aim;
    const bool swimming = Swimming();

    a->SetBool(h.Flying, ropeFlying);
    // In a plain jump or fall this is false, and OnAnimatorMove likewise leaves the body's
    // velocity alone there.
    a->applyRootMotion = AnimOnGround || isSuperFlying || swimming;
    a->SetBool(h.NearWall, hasWall_);
    a->SetBool(h.Gliding, isGliding);
    a->SetBool(h.UseSuperheroLandings, useSuperheroLandings);
    a->SetBool(h.Strafe, aim);
    a->SetFloat(h.StrafeDir, strafeAmount);
    a->SetFloat(h.Forward, forwardAmount, 0.1f, dt);
    a->SetFloat(h.Stamina, StaminaFraction() * 0.9f);
    a->SetBool(h.IsOnWater, swimming);
    a->SetBool(h.Sprint, input.sprint);
    a->SetBool(h.IsFlying, isSuperFlying);
    if (player->IsTransformer) {
        if (Drowning()) {
            // Replaces the IsOnWater value written above, so this block has to come after it.
            a->SetBool(h.IsOnWater, false);
            a->SetFloat(h.GroundedSpeedMultiplier, advancedSettings.UnderWaterSpeedMult);
        } else {
            a->SetFloat(h.GroundedSpeedMultiplier, advancedSettings.DefaultSpeedMult);
        }
    }
    // Forward has a dead zone of 0.1 either way but strafe has none: 0.05 forward alone does not
    // count as moving, while 0.05 of strafe does.
    a->SetBool(h.IsMoving, strafeAmount != 0.0f || forwardAmount < -0.1f || forwardAmount > 0.1f);
    if (!aim) {
        a->SetFloat(h.Turn, turnAmount * turnAnimMult, 0.1f, dt);
        a->SetBool(h.Crouch, animState == AnimState::Crouch);
    }
    // A trigger stays set until a transition uses it, so each block clears the opposite one. If
    // reset and die arrive in the same step, die runs second and wins.
    if (input.reset) {
        a->SetTrigger(h.Reset);
        a->ResetTrigger(h.Die);
    }
    if (input.die) {
        a->SetTrigger(h.Die);
        a->ResetTrigger(h.Reset);
    }
    a->SetBool(h.OnGround, AnimOnGround);
    if (!AnimOnGround && !swimming) a->SetFloat(h.Jump, velocity.y);
    // Zero means no climb is waiting; clearing the value after use makes the trigger fire once.
    if (pendingClimbTrigger_ != 0) {
        a->SetTrigger(pendingClimbTrigger_);
        pendingClimbTrigger_ = 0;
    }
    if (AnimOnGround) {
        // The leading leg flips at the middle of the run cycle, so a jump starts off the right foot.
        const float cycle = Mathf::Repeat(
            a->GetCurrentAnimatorStateInfo(BaseLayer).normalizedTime + advancedSettings.runCycleLegOffset,
            1.0f);
        a->SetFloat(h.JumpLeg, (cycle < half ? 1.0f : -1.0f) * forwardAmount);
    }
    // With no movement, or a multiplier below 1, speed is not written and keeps its earlier value.
    if (animSpeedMultiplier >= 1.0f && !(input.camMove == Vector3::zero())) {
        a->speed = AnimOnGround && !isSuperFlying ? animSpeedMultiplier : 1.0f;
    }
    // These two defaults must be set before UpdateMelee, which reverses both when it chooses the
    // smash.
    useIKLook = true;
    a->SetBool(doSmashHash_, false);
    UpdateMelee();
    a->SetBool(h.RangedWeaponShoot, attack.RangedAttackState == RangedAttackState::Shoot);
    a->SetInteger(h.RangedWeaponType, static_cast<int>(attack.RangedWeaponType));
    a->SetBool(h.RangedWeaponRecharge, attack.RangedAttackState == RangedAttackState::Recharge);
}

// Chooses between an ordinary melee hit and the smash, hiding the crosshair during either.
// MainAnimator is dereferenced at once, so this relies on UpdateAnimator having tested it.
void AnimationController::UpdateMelee() {
    Animator& a = *MainAnimator;
    const AttackState& attack = *input.AttackState;
    TargetManager* targets = TargetManager::Instance;
    if (attack.MeleeAttackState == MeleeAttackState::None) {
        // After an ordinary hit the first idle step clears DoMelee and the next one brings the
        // crosshair back, since the two sit in separate branches.
        if (meleePerformed) {
            a.SetBool(hash_.DoMelee, false);
            meleePerformed = false;
        } else if (targets != nullptr) {
            targets->HideCrosshair = false;
        }
        return;
    }
    // Without a SmashPrefab the attack is an ordinary one; with it, the smash is used when no
    // Player or Robot is found within 4 units ahead.
    if (SmashPrefab == nullptr || HasRobotInFront()) {
        meleePerformed = true;
        a.SetBool(hash_.DoMelee, true);
        a.SetFloat(hash_.MeleeWeaponAttackSpeed, meleeWeaponAttackSpeedMultipler);
        a.SetInteger(hash_.Melee, static_cast<int>(attack.MeleeAttackState));
        a.SetInteger(hash_.MeleeWeaponType, static_cast<int>(attack.MeleeWeaponType));
    } else {
        useIKLook = false;
        a.SetBool(hash_.DoMelee, false);
        a.SetBool(doSmashHash_, true);
    }
    if (targets != nullptr) targets->HideCrosshair = true;
}

bool AnimationController::HasRobotInFront() const {
    const HitEntity* self = GetComponentInParent<HitEntity>();
    // Just the length of the offset counts, applied straight up: (0.3, 1.2, 0.4) raises the ray by
    // 1.3.
    const float raise = self != nullptr ? self->NPCShootVectorOffset().Magnitude() : 0.0f;
    const TargetManager* targets = TargetManager::Instance;
    const int mask = targets != nullptr ? targets->ShootingLayerMask : Physics::DefaultRaycastLayers;
    RaycastHit hit;
    if (!Physics::Raycast(transform().position() + Vector3::up() * raise, transform().forward(), hit, 4.0f,
                          mask)) {
        return false;
    }
    // The ray reports its first hit, so a wall in the mask standing before a robot makes this
    // false.
    return hit.collider != nullptr &&
           (hit.collider->CompareTag("Player") || hit.collider->CompareTag("Robot"));
}

void AnimationController::OnAnimatorMove() {
    Animator* a = MainAnimator.get();
    Rigidbody* body = rbody.get();
    if (isGetinOutState || a == nullptr || body == nullptr || input.AttackState == nullptr) return;
    const float dt = Time::deltaTime();
    const Vector3 look = transform().InverseTransformDirection(lookPos - transform().position());
    if (animState == AnimState::WallClimb || animState == AnimState::Obstacle) {
        // Climbing moves the body itself (not built yet).
    } else {
        if (animState == AnimState::MoveAim) {
            // In local space this yaw is the turn still missing: a target at x 1, z 1 gives 45
            // degrees. With smoothing and a dt of 0.02 the step turns a fifth of it, 9 degrees.
            float yaw = std::atan2(look.x, look.z) * Mathf::Rad2Deg;
            if (input.smoothAimRotation) yaw *= dt * 10.0f;
            transform().Rotate({0.0f, yaw, 0.0f});
        }
        if (!isSuperFlying) {
            // The root turn on top of the body's present yaw, so an aim turn made above stays.
            transform().SetRotation(transform().rotation() * a->deltaRotation());
            // Dividing by dt turns a distance into a speed, hence the test for zero: 0.1 units in
            // 0.02 s is 5 units per second before moveSpeedMultiplier. The vertical velocity is
            // overwritten with 0.
            if ((AnimOnGround || Swimming()) && dt > 0.0f) {
                const Vector3 d = a->deltaPosition();
                body->SetVelocity(Vector3{d.x, 0.0f, d.z} * (moveSpeedMultiplier / dt));
            }
        }
    }
    isAiming = (animState == AnimState::MoveAim || animState == AnimState::FlyAim) &&
               input.AttackState->RangedAttackState != RangedAttackState::Recharge;
}

void AnimationController::OnAnimatorIK(int layerIndex) {
    (void)layerIndex;
    Animator* a = MainAnimator.get();
    // UpdateMelee clears useIKLook for a smash, so the look-at stays out of that animation.
    if (a == nullptr || !useIKLook || input.AttackState == nullptr) return;
    const AttackState& attack = *input.AttackState;
    const LookAtWeights* w = &advancedSettings.IdlelookAtWeights;
    Vector2 offset = Vector2::zero();
    if (attack.Aim || attack.CanAttack) {
        w = isSuperFlying ? &advancedSettings.FlyAimlookAtWeights : &advancedSettings.AimlookAtWeights;
        const WeaponController* weapons = weaponController.get();
        if (const Weapon* weapon = weapons != nullptr ? weapons->currentWeapon.get() : nullptr) {
            offset = weapon->AimOffset;
        }
    }
    a->SetLookAtWeight(w->weight, w->bodyWeight, w->headWeight, w->eyesWeight, w->clampWeight);
    // Overwrites the lookPos member, so the aim turn in OnAnimatorMove follows this target too
    // until lookPos is set again.
    if (Transform* target = lookTarget_.get()) lookPos = target->position();
    // The offset is in units of the look distance, so the shift keeps its angle.
    const float d = Vector3::Distance(transform().position(), lookPos);
    a->SetLookAtPosition(lookPos + transform().right() * (offset.x * d) + Vector3::up() * (offset.y * d));
}

void AnimationController::Smash() {
    GameObject* prefab = SmashPrefab.get();
    if (prefab == nullptr) return;
    PoolManager* pool = PoolManager::Instance();
    const Transform& t = transform();
    // SmashOffset runs along the character's own axes, so the spot turns with the character, while
    // the spawned object gets no rotation.
    const Vector3 at =
        t.position() + t.right() * SmashOffset.x + t.up() * SmashOffset.y + t.forward() * SmashOffset.z;
    // The explosion it carries starts itself; who set it off is told once explosions know it.
    pool->GetFromPool(prefab, at, Quaternion::identity());
}

}  // namespace vc
