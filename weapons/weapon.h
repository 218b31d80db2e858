#pragma once
// Weapon: the base of every weapon: what it is, how far and how hard it hits, how often it may attack,
// its sounds and its owner. A weapon never hurts anyone itself: it raises InflictDamageEvent and its
// holder turns that into the hit.
#include <limits>
#include <string>
#include <vector>

#include "characters/damage/damage_type.h"
#include "engine/audio/audio_clip.h"
#include "engine/prelude.h"
#include "weapons/weapon_types.h"

namespace engine {
class AudioSource;
}

namespace vc {

class HitEntity;

class Weapon : public GameBehaviour {
public:
    using AttackEvent = Event<Weapon*>;
    using DamageEvent = Event<Weapon*, HitEntity* /*owner*/, HitEntity* /*victim*/, Vector3 /*hitPos*/,
                              Vector3 /*hitVector*/, float /*defenceReduction*/>;

    bool DebugLog = false;
    WeaponArchetype Archetype = WeaponArchetype::Melee;
    WeaponTypes Type = WeaponTypes::None;
    AmmoTypes AmmoType = AmmoTypes::None;
    WeaponNameList WeaponNameInList = WeaponNameList::None;
    std::string Name;
    // 0 or less: the camera's far clip for guns and launchers, 1 m for melee (at start-up).
    float AttackDistance = 0.0f;
    float Damage = 0.0f;
    DamageType WeaponDamageType = DamageType::Bullet;
    float DefenceIgnorence = 0.0f;
    float AttackDelay = 0.0f;
    AudioClipPtr SoundAttack;
    AudioClipPtr SoundHit;
    // The slot icon's sprite.
    std::string image;
    std::vector<Ref<GameObject>> WeaponObjects;
    // Shifts the holder's look point sideways and up while aiming, in units of the look distance.
    Vector2 AimOffset;
    // Never attacked: no cooldown at the scene's start.
    float lastAttackTime = -std::numeric_limits<float>::infinity();
    AttackEvent PerformAttackEvent;
    DamageEvent InflictDamageEvent;

    // The nearest HitEntity on the weapon or up its parents becomes the owner.
    virtual void Init();
    virtual void DeInit() {}
    // Where the owner aims.
    virtual void Attack(HitEntity* owner) = 0;
    virtual void Attack(HitEntity* owner, Vector3 direction) = 0;
    virtual void Attack(HitEntity* owner, HitEntity* victim) = 0;

    HitEntity* WeaponOwner() const;
    void SetWeaponOwner(HitEntity* owner);
    // Less than AttackDelay of game time since the last attack.
    bool IsOnCooldown() const;
    void PlayAttackSound(engine::AudioSource* source);
    void PlayHitSound(Vector3 position);
    // The start-up step, once: on Start or on the first Init, whichever comes first, so a weapon taken
    // from the pool and used in the same frame has its defaults.
    void EnsureStarted();

protected:
    void Start() override { EnsureStarted(); }
    // The defaults of the tuning fields; subclasses add theirs after the base's.
    virtual void StartUp();
    static void PlaySound(engine::AudioSource* source, const AudioClipPtr& clip);

private:
    Ref<HitEntity> weaponOwner_;
    bool startedUp_ = false;
};

}  // namespace vc
