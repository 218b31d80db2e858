/*
 * Supplies what all weapons share: defaults, owner, cooldown test and sounds. Init applies the
 * defaults before it looks up the owner. Nothing here writes lastAttackTime, so the cooldown
 * depends on the attacking code to stamp it.
 */
#include "weapons/weapon.h"

#include "camera/camera_manager.h"
#include "characters/damage/hit_entity.h"
#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "framework/sound/point_sound_manager.h"

namespace vc {

namespace {
// A camera's own far clip, for a weapon started before any camera exists.
constexpr float kFarClipWithoutCamera = 1000.0f;
}  // namespace

void Weapon::Init() {
    EnsureStarted();
    weaponOwner_ = gameObject()->GetComponentInParent<HitEntity>(true);
}

HitEntity* Weapon::WeaponOwner() const {
    return weaponOwner_.get();
}

void Weapon::SetWeaponOwner(HitEntity* owner) {
    weaponOwner_ = owner;
}

bool Weapon::IsOnCooldown() const {
    // With a delay of 0.5 and an attack at 10.0 the weapon is free again at exactly 10.5. The
    // initial minus infinity makes the difference infinite, hence no cooldown.
    return Time::time() - lastAttackTime < AttackDelay;
}

void Weapon::PlaySound(AudioSource* source, const AudioClipPtr& clip) {
    if (source != nullptr && clip != nullptr) source->PlayOneShot(clip);
}

void Weapon::PlayAttackSound(AudioSource* source) {
    PlaySound(source, SoundAttack);
}

void Weapon::PlayHitSound(Vector3 position) {
    if (PointSoundManager* sounds = PointSoundManager::Instance())
        sounds->Play3DSoundOnPoint(position, SoundHit);
}

void Weapon::EnsureStarted() {
    if (startedUp_) return;
    // Set before the call, so a StartUp that reaches EnsureStarted again does not recurse.
    startedUp_ = true;
    StartUp();
}

void Weapon::StartUp() {
    if (AttackDistance <= 0.0f) {
        if (Archetype == WeaponArchetype::Melee) {
            AttackDistance = 1.0f;
        } else {
            const Camera* camera = CameraManager::DrivenCamera();
            AttackDistance = camera != nullptr ? camera->farClipPlane : kFarClipWithoutCamera;
        }
    }
    if (Damage <= 0.0f) Damage = 1.0f;
    // An unset delay means one attack per second, not an unlimited rate.
    if (AttackDelay <= 0.0f) AttackDelay = 1.0f;
}

}  // namespace vc
