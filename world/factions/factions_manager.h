#pragma once
// FactionsManager: the scene's judge of who stands how to whom. It answers every targeting, alarm and
// kill question, keeps the player's standings in the relation tables, turns attacks on people the
// police protect into crimes, lets the police standing recover after 20 s without one, and saves the
// standings ("PlayerRelationsFactions", "PlayerRelationsValues"; never Police or Civilian).
//
// Callers in code that may run without a manager (weapons, the entity registry, unit scenes) use the
// static RelationsBetween: the manager's GetRelations when there is one, else NoneFaction on either
// side is Neutral, a faction with itself Friendly, and everything else Neutral.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/prelude.h"
#include "framework/scene_instance.h"
#include "framework/slow_update_proc.h"
#include "world/factions/faction.h"

namespace vc {

class GameEvent;
class HitEntity;
class RelationManager;

class FactionsManager : public GameBehaviour {
public:
    static constexpr std::string_view PlayerRelationsFactionsArrayName = "PlayerRelationsFactions";
    static constexpr std::string_view PlayerRelationsValuesArrayName = "PlayerRelationsValues";
    // Seconds without a crime before the police standing recovers, and the gain per 1 s tick.
    static constexpr float PolliceAttentionTime = 20.0f;
    static constexpr float PoliceRelationWarmingValue = 0.5f;
    static constexpr float SlowUpdatePeriod = 1.0f;

    // Set before the component wakes; an empty one is made then when none is set.
    std::shared_ptr<RelationManager> m_RelationManager;
    // Raised on every standing change; may be empty.
    std::shared_ptr<GameEvent> m_RelationChangeEvent;

    // The manager that woke last; NotInitializedError "FactionsManager is not initialized" without one.
    static FactionsManager* Instance();
    static FactionsManager* InstanceOrNull();

    // The rule for callers that guard against a missing manager (see the top of this header).
    static Relations RelationsBetween(Faction entityFaction, Faction targetFaction);

    // NoneFaction on either side Neutral, the same faction Friendly, the player's standing when either
    // side is the Player, else the pair table.
    Relations GetRelations(Faction entityFaction, Faction targetFaction);
    Relations GetPlayerRelations(Faction faction);
    float GetPlayerRelationsValue(Faction faction);
    // The standing over 10: -1 at Hostile, 1 at Friendly.
    float GetPlayerRelationNormalized(Faction faction);
    Relations GetNPCRelations(Faction firstFac, Faction secondFac);
    void ChangePlayerRelations(Faction faction, float value);
    void ChangePlayerRelations(Faction faction, Relations newRelations);
    // The change for every faction Friendly with rootFaction in the live pair table (once per record).
    void ChangeFriendlyFactionsRelation(Faction rootFaction, float amount);
    void ChangeFriendlyFactionsRelation(Faction rootFaction, Relations newRelations);
    // -1 to Police and its friends unless Police is already Hostile; always restarts the quiet spell.
    void CommitedACrime();
    // A crime once per victim the police protect, until the victim goes back to its pool.
    void PlayerAttackHuman(HitEntity* victim);
    void RelationChanged();
    void SavePlayerRelations();
    // Unreadable saved elements are logged by key and index and leave their defaults.
    void LoadPlayerRelations();
    // Deletes both saved arrays; the live standings of a running scene stay.
    static void ClearPlayerRelations();
    // trunc(|police standing| * 0.5).
    static int WantedStars(float policeValue);

    float LastCrimeTime() const { return lastCrimeTime; }
    bool IsCountedVictim(const HitEntity* victim) const;

protected:
    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    template <class Change>
    void ForEachFriendOf(Faction rootFaction, const Change& change);
    void SlowUpdate();
    void ForgetVictimsUnder(GameObject* pooledObject);

    std::vector<Ref<HitEntity>> victimsList;
    SlowUpdateProc slowUpdateProc;
    float lastCrimeTime = 0.0f;

    static inline SceneInstance<FactionsManager> instance;
};

}  // namespace vc
