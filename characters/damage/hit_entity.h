#pragma once
// HitEntity: everything that can be hurt. It holds the faction, the health, the defence table and the
// record of the last hit, and it is the one door through which damage enters (OnHit) and through
// which a death is reported (OnDie: the entity registry, then DiedEvent, then the game-event sink).
// Subclasses (humans, the player, NPC statuses, driver statuses, ragdolls, vehicles) override the
// virtual steps they need.
#include <cstdint>

#include "characters/damage/character_stat.h"
#include "characters/damage/damage_type.h"
#include "characters/damage/defence.h"
#include "engine/prelude.h"
#include "framework/save/weapon_name_list.h"
#include "world/factions/faction.h"

namespace engine {
class Collider;
}

namespace vc {

class EntityManager;

class HitEntity : public GameBehaviour {
public:
    using HealthChagedEvent = Event<HitEntity*>;
    using AliveStateChagedEvent = Event<>;
    using ApplyDamage = Event<float, HitEntity*>;

    // Where the hit effects come from (the weapons' blood and sparks); unset shows nothing.
    static inline void (*HitEffectEmitter)(HitEffectType effect, Vector3 position) = nullptr;

    // A copy (a template's clone) is registered nowhere, has no alarm stamp and no handlers.
    HitEntity() = default;
    HitEntity(const HitEntity&) = default;
    HitEntity& operator=(const HitEntity&) = delete;

    vc::Faction Faction = vc::Faction::NoneFaction;
    Ref<Collider> MainCollider;
    HitEffectType HitEffect = HitEffectType::Blood;
    bool Immortal = false;
    Vector3 LastHitVector;
    float LastDamage = 0.0f;
    Ref<HitEntity> LastHitOwner;
    DamageType LastDamageType = DamageType::Instant;
    bool IsInWater = false;
    CharacterStat Health{"Health", 100.0f, 0.0f};
    bool Dead = false;
    WeaponNameList KilledByAbillity = WeaponNameList::None;
    vc::Defence Defence;
    float ExperienceForAKill = 100.0f;
    Vector3 NpcShootVectorOffset;
    HealthChagedEvent OnHitEvent;
    AliveStateChagedEvent DiedEvent;
    AliveStateChagedEvent ResurrectedEvent;

    bool IsDead() const { return Dead; }
    // damage >= Health.Current, without the defence table.
    bool DeadByDamage(float damage) const { return damage >= Health.Current; }
    // The aim offset in world axes: right * x + up * y + forward * z of NpcShootVectorOffset.
    Vector3 NPCShootVectorOffset() const;
    void SetNPCShootVectorOffset(Vector3 offset) { NpcShootVectorOffset = offset; }

    int AddDamageEvent(ApplyDamage::Handler handler) { return DamageEvent.Add(std::move(handler)); }
    bool RemoveDamageEvent(int id) { return DamageEvent.Remove(id); }

    // Drops every DiedEvent handler, makes the entity alive, optionally refills its health and
    // registers it.
    virtual void Initialization(bool setUpHealth);
    virtual void Drowning(float waterHeight, float drowningDamageCounter);
    virtual void Resurrect();
    // An Instant hit of twice the current health: it goes through the defence table and Immortal.
    virtual void Die();
    virtual void Die(HitEntity* lastHitOwner);
    // The damage rule. A non-finite damage is logged and ignored; a hit never heals.
    virtual void OnHit(DamageType damageType, HitEntity* owner, float damage, Vector3 hitPos,
                       Vector3 hitVector, float defenceReduction);
    virtual void SpecifficEffect(Vector3 hitPos);
    // Health from a pickup; false in every case.
    virtual bool OnHealthPickUp(float hp);
    virtual void OnDieEventCaller();
    virtual void OnDie(DamageType damageType);

    // The kind the registry sorts by, set by the subclass's constructor.
    enum class EntityKind : std::uint8_t { Other, StatusNPC, VehicleStatus };
    EntityKind entityKind() const { return kind_; }

protected:
    void Awake() override;
    void SetEntityKind(EntityKind kind) { kind_ = kind; }

private:
    friend class EntityManager;
    // What the entity registry keeps on the entity (the slot of its set and the alarm stamp).
    struct RegistryEntry {
        RegistryEntry() = default;
        RegistryEntry(const RegistryEntry&) {}
        RegistryEntry& operator=(const RegistryEntry&) = delete;
        enum class Set : std::uint8_t { None, Living, Killed };
        Set set = Set::None;
        std::uint32_t index = 0;
        bool player = false;
        bool alarmStamped = false;
        bool poolEventSet = false;
        float lastOverallAlarm = 0.0f;
    };

    RegistryEntry& registryEntry() { return registry_; }
    const RegistryEntry& registryEntry() const { return registry_; }

    ApplyDamage DamageEvent;
    RegistryEntry registry_;
    EntityKind kind_ = EntityKind::Other;
};

}  // namespace vc
