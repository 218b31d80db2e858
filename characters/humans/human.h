#pragma once
// Human: the hurtable body of a person: an animated model swapped for a physical ragdoll when the
// person is knocked over or dies, damage and a knock-over from collisions and from being thrown too
// fast, footsteps and swim splashes, swimming at the water surface and drowning, the attack state the
// animation and the weapons read, and the loot dropped at death. The player is one (characters/player).
#include <vector>

#include "characters/damage/attack_state.h"
#include "characters/damage/hit_entity.h"
#include "characters/ragdolls/ragdoll_drowning.h"
#include "engine/audio/audio_clip.h"
#include "engine/prelude.h"
#include "framework/pool/i_initable.h"
#include "framework/slow_update_proc.h"
#include "weapons/weapon_types.h"

namespace engine {
class AudioSource;
class Rigidbody;
}  // namespace engine

namespace vc {

class AnimationController;
class Transformer;
class WeaponController;

class Human : public HitEntity, public IInitable {
public:
    static constexpr float OnBackCollisionRelativeForceCouter = 2.0f;
    static constexpr float OnBigDynamicCollisionForceCounter = 3.0f;
    static constexpr float AlarmShoutRange = 20.0f;
    static constexpr float MinVelocityToFall = 22.0f;
    static constexpr float CheckSpeedTime = 2.0f;
    static constexpr float lowInputMultiplier = 4.0f;
    static constexpr float MinPlayerHealthToHealthPack = 50.0f;

    // Resolved once from the layers "Character" and "BigDynamic".
    static inline int chatacterLayerNumber = -1;
    static inline int bigDynamicLayerNumber = -1;

    Human();
    Human(const Human& other);

    Ref<engine::AudioSource> AudioSource;
    std::vector<AudioClipPtr> footsteps;
    bool IsSwiming = false;
    bool IsDrowning = false;
    std::vector<AudioClipPtr> SwimSplashes;
    float SwimOffset = -1.6f;
    float SwimLerpMult = 5.0f;
    float DamagePerDrow = 10.0f;
    // Template of the wake-up component; unset, this human's ragdolls never get up.
    Ref<GameObject> RagdollWakeUper;
    // Seconds a final ragdoll stays before it is cleared; 0 keeps it.
    float DestroyTime = 0.0f;
    int LayerNumber = 12;
    Ref<GameObject> rootModel;
    bool IsTransformer = false;
    Ref<vc::Transformer> Transformer;
    float OnCollisionKnockingTreshold = 10.0f;

    // Knock-over invulnerability is counted: each holder switches it on and off once.
    bool RDCollInvul() const { return rdCollInvul; }
    void SetRDCollInvul(bool on);
    bool RDExpInvul() const { return rdExpInvul; }
    void SetRDExpInvul(bool on);
    bool RDFullInvul() const { return rdCollInvul && rdExpInvul; }
    void SetRDFullInvul(bool on);
    int RDCollInvulCount() const { return rdCollInvulCount; }

    // Leaving and returning to the pool.
    void Init() override;
    void DeInit() override;
    virtual Rigidbody* MainRigidbody();
    void Initialization(bool setUpHealth) override;
    void InitializationWithoutHPAndAnimator();

    void SetRootModel(GameObject* model) { rootModel = model; }
    GameObject* CurrentRagdoll() const { return currentRagdoll.get(); }
    GameObject* GetCurrentRagdoll() const { return currentRagdoll.get(); }
    RagdollDrowning* CurrentRagdollDrowning() const { return ragdollDrowning.get(); }
    Ref<GameObject> specificRagdoll;

    Transform* GetHips();
    static Transform* GetHipsTransform(GameObject* model);
    Transform* GetMetarig();
    Transform* GetRagdollHips() const;

    WeaponArchetype GetWeaponType() const;
    RangedWeaponType GetRangedWeaponType() const;
    bool ChangeTypeOfWeapon(WeaponArchetype archetype);
    bool CheckWeaponAmmoExist() const;
    void Aim(bool status);
    void Attack();
    void Attack(HitEntity* entity);
    void Attack(Vector3 direction);
    void CheckReloadOnWakeUp();

    AttackState& UpdateAttackState(bool attack);
    AttackState& CurrentAttackState() { return attackState; }

    void ClearCurrentRagdoll();

    virtual void Footsteps();
    virtual void Swim();
    virtual void OnDieSpecific();
    // The guarded forms, then the full one.
    virtual void ReplaceOnRagdoll(bool canWakeUp, bool isDrowning);
    virtual void ReplaceOnRagdoll(bool canWakeUp, Vector3 forceVector, bool isDrowning);
    virtual void ReplaceOnRagdoll(bool canWakeUp, GameObject*& initRagdoll, bool isDrowning);
    virtual void DropPickup();
    virtual void OnCollisionSpecific(const Collision& collision);
    virtual void VelocityCheck();

    void Drowning(float waterHight, float drowningDamageMult) override;
    void OnHit(DamageType damageType, HitEntity* owner, float damage, Vector3 hitPos, Vector3 hitVector,
               float defenceReduction) override;
    void OnDie(DamageType damageType) override;

    // Copies the pose of 'source' onto 'ragdoll' part by part, on the ragdoll's layer, every body
    // of it set moving.
    void CopyTransformRecurse(Transform& source, Transform& ragdoll);

    // The body got up from its ragdoll (its health already the ragdoll's): the ragdoll is cleared and
    // the character takes control back.
    void GotUpFromRagdoll();
    // The final ragdoll is cleared DestroyTime seconds from now (nothing when DestroyTime is 0); the
    // timer fires although this object is inactive while the ragdoll lies.
    void ArmRagdollClearAway();

    // Game time at which the final ragdoll is cleared; 0 none.
    float DestroyRagdollTime = 0.0f;

    AnimationController* animationController() const;
    vc::WeaponController* weapons() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;

    // The collision damage and knock-over, shared with the player's own contact rule.
    void CollisionDamage(const Collision& collision);
    void ClearRagdollWhenDue();
    // The player takes control back after getting up (camera, rotation, its own step).
    virtual void OnGotUp() {}

    Ref<GameObject> currentRagdoll;
    // Floats the current ragdoll at the water surface when the body drowned.
    Ref<RagdollDrowning> ragdollDrowning;
    Ref<AnimationController> animController;
    Ref<WeaponController> weaponController;
    bool rdCollInvul = false;
    int rdCollInvulCount = 0;
    float timeToClipEnd = 0.0f;
    int footstepIndex = 0;
    int SplashIndex = 0;
    SlowUpdateProc slowUpdateProc;
    Vector3 lastPosition;
    float checkSpeedTimer = 0.0f;
    Ref<Rigidbody> mainRigidbody;
    Ref<Transform> metarig;
    Ref<Transform> hips;
    AttackState attackState;
    bool rdExpInvul = false;
    int rdExpInvulCount = 0;

public:
    // Not driven by this device's player.
    bool Remote = false;

private:
    void ScriptsInitialization();
    void AudioInitialize();
    void MakeSlowUpdate();
};

}  // namespace vc
