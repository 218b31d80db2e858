#pragma once
// EntityManager: the one registry of damageable things. It knows which hit entities are alive, which
// were killed, which are players and which ragdolls lie in the world; it grants kill experience,
// raises the alarms around a disturbance and clears bodies around a point. A plain object made on
// first use and never cleared: queries skip destroyed entries, and the first registration after a
// scene load drops them.
#include <span>
#include <string_view>
#include <vector>

#include "characters/damage/hit_entity.h"
#include "engine/prelude.h"

namespace vc {

class BaseStatusNPC;

class EntityManager {
public:
    // Seconds between two overall alarms of one disturber.
    static constexpr float CallOverallReloadTime = 2.0f;

    using PlayerKill = Event<HitEntity*>;

    static EntityManager& Instance();

    // Seconds a ragdoll near a clearing still lies before it is finished off.
    static constexpr float RagdollClearDelay = 0.2f;
    // How a lying ragdoll is finished off and sent back to its pool (the ragdoll code sets it:
    // DeInitRagdoll(mainObjectDead, callOnDieEvent, not instantly)); unset, the clearing skips them.
    static inline void (*FinishOffRagdoll)(GameBehaviour* ragdoll) = nullptr;

    PlayerKill PlayerKillEvent;

    // Into the living set, out of the killed one.
    void Register(HitEntity* enemy);
    void RegisterPlayer(HitEntity* player);
    // The first registered player that still exists and is a local human (IsLocalHuman).
    HitEntity* Player() const;
    // The ragdolls lying in the world, by their status component.
    void RegisterLivingRagdoll(GameBehaviour* ragdoll);
    void UnregisterRagdoll(GameBehaviour* ragdoll);
    // The kill rule; HitEntity::OnDie calls it.
    void OnDeath(HitEntity* enemy);
    bool EntityWasKilled(const HitEntity* entity) const;

    // The nearest living entity strictly within radius whose object is not tagged ignoreTag.
    HitEntity* Find(Vector3 pos, float radius, std::string_view ignoreTag) const;
    // Every living, active NPC status of another faction than Player within radius (inclusive),
    // on the player's sight line when asked; written into out (cleared first), unsorted.
    void FindAllClosestNPCs(Vector3 aroundPosition, float radius, bool onPlayerSignlineOnly,
                            std::vector<BaseStatusNPC*>& out) const;
    std::vector<BaseStatusNPC*> FindAllClosestNPCs(Vector3 aroundPosition, float radius,
                                                   bool onPlayerSignlineOnly) const;

    void SingleAlarm(HitEntity* disturber, HitEntity* victim);
    // Alarms cowards, police and the victim's friends around a disturbance, at most once per
    // disturber every CallOverallReloadTime seconds.
    void OverallAlarm(HitEntity* disturber, HitEntity* victim, Vector3 position, float range);
    // Forgets the disturber's last alarm (its object went back to the pool).
    void ForgetOverallCaller(HitEntity* disturber);

    void ReturnToPoolAllEnemiesAroundPoint(Vector3 point, float radius);
    void ReturnAllLivingRagdollsAroundPoint(Vector3 point, float radius);

    // Drops the entries of destroyed entities (run once per loaded scene).
    void DropDestroyed();

    // For inspection and tests.
    std::span<const Ref<HitEntity>> Living() const { return enemies; }
    std::span<const Ref<HitEntity>> Killed() const { return killedEntities; }
    std::span<const Ref<GameBehaviour>> LivingRagdolls() const { return livingRagdolls; }

    // Whether a registered player is a human driven by this device (the humans set it); unset,
    // every registered player is.
    static inline bool (*IsLocalHuman)(const HitEntity* player) = nullptr;

private:
    using Slot = HitEntity::RegistryEntry::Set;

    EntityManager();
    // FindAllClosestNPCs; with a disturber, only the NPCs that react to it (see OverallAlarm).
    void CollectNPCs(Vector3 aroundPosition, float radius, bool onPlayerSignlineOnly,
                     const HitEntity* disturber, const HitEntity* victim,
                     std::vector<BaseStatusNPC*>& out) const;
    // Cowards and police react to any alarm.
    static bool Heeds(const BaseStatusNPC& npc);
    static bool FriendOfVictim(const BaseStatusNPC& npc, const HitEntity* victim);
    void AddTo(std::vector<Ref<HitEntity>>& set, Slot which, HitEntity* entity);
    void RemoveFrom(std::vector<Ref<HitEntity>>& set, HitEntity* entity);

    std::vector<Ref<HitEntity>> enemies;
    std::vector<Ref<HitEntity>> players;
    std::vector<Ref<HitEntity>> killedEntities;
    std::vector<Ref<GameBehaviour>> livingRagdolls;
    // One list per nested alarm, so an alarm raised from inside another keeps both lists.
    std::vector<std::vector<BaseStatusNPC*>> alarmLists_;
    int alarmDepth_ = 0;
    int sceneHandle_ = 0;
};

}  // namespace vc
