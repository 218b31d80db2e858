/*
 * Answers how two factions stand to each other and changes the player's standings as crimes happen
 * and time passes. Questions first go through fixed rules, then to the player's standings or the
 * pair table in the shared RelationManager. Changes go through ChangePlayerRelations, which raises
 * the change event after each one. An attack on a protected victim lowers the police standing and
 * its friends' once per victim, and a slow tick driven from FixedUpdate raises them again after a
 * quiet spell. Awake must run before the standings are used, since it makes the tables when none
 * are set.
 */
#include "world/factions/factions_manager.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "characters/damage/hit_entity.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "framework/pool/pool_manager.h"
#include "framework/save/base_profile.h"
#include "world/factions/game_event.h"
#include "world/factions/relation_manager.h"

namespace vc {

namespace {

// The saved array with, per element, whether it could be read. An unreadable element is logged with
// its key and index; the caller leaves its standing at the default.
template <class T>
std::vector<std::optional<T>> ReadSavedArray(std::string_view key) {
    std::vector<std::optional<T>> out;
    // Never saved: nothing to read, and nothing to write either (ResolveArray would store a 0 length).
    if (!BaseProfile::HasKey(std::string(key) + std::string(BaseProfile::ArrayLengthInteline))) return out;
    // Only the length of this array is used; the elements are read again below, each by its own
    // key, so one bad entry does not cost the rest.
    const std::optional<std::vector<T>> stored = BaseProfile::ResolveArray<T>(key);
    if (!stored) return out;
    out.reserve(stored->size());
    for (std::size_t i = 0; i < stored->size(); ++i) {
        const std::string elementKey = std::string(key) + std::to_string(i);
        try {
            out.emplace_back(BaseProfile::GetValue<T>(elementKey));
        } catch (const std::exception&) {
            engine::Log::Error("FactionsManager: saved standing " + std::string(key) + " index " +
                               std::to_string(i) + " cannot be read; its default stands");
            // The empty slot keeps later elements at their own index, because factions and values
            // are matched by position.
            out.emplace_back(std::nullopt);
        }
    }
    return out;
}

// The rule's first steps, which need no tables: none on either side, then a faction with itself.
std::optional<Relations> WithoutTables(Faction entityFaction, Faction targetFaction) {
    // Checked before equality, so NoneFaction against NoneFaction is Neutral, not Friendly.
    if (entityFaction == Faction::NoneFaction || targetFaction == Faction::NoneFaction)
        return Relations::Neutral;
    if (entityFaction == targetFaction) return Relations::Friendly;
    return std::nullopt;
}

}  // namespace

FactionsManager* FactionsManager::Instance() {
    return SceneInstance<FactionsManager>::Require(instance.get(), "FactionsManager");
}

FactionsManager* FactionsManager::InstanceOrNull() {
    return instance.get();
}

Relations FactionsManager::RelationsBetween(Faction entityFaction, Faction targetFaction) {
    if (FactionsManager* manager = InstanceOrNull())
        return manager->GetRelations(entityFaction, targetFaction);
    return WithoutTables(entityFaction, targetFaction).value_or(Relations::Neutral);
}

void FactionsManager::Awake() {
    instance.Keep(this);
    // The tables must exist before LoadPlayerRelations below, which writes into them.
    if (!m_RelationManager) m_RelationManager = std::make_shared<RelationManager>();
    slowUpdateProc = SlowUpdateProc([this] { SlowUpdate(); }, SlowUpdatePeriod);
    LoadPlayerRelations();
}

void FactionsManager::FixedUpdate() {
    slowUpdateProc.ProceedOnFixedUpdate();
}

void FactionsManager::OnDestroy() {
    instance.Forget(this);
}

Relations FactionsManager::GetRelations(Faction entityFaction, Faction targetFaction) {
    // Player against Player is settled here as Friendly, so the player's own faction is not looked
    // up as a standing below.
    if (const std::optional<Relations> first = WithoutTables(entityFaction, targetFaction)) return *first;
    if (entityFaction == Faction::Player) return GetPlayerRelations(targetFaction);
    if (targetFaction == Faction::Player) return GetPlayerRelations(entityFaction);
    return GetNPCRelations(entityFaction, targetFaction);
}

Relations FactionsManager::GetPlayerRelations(Faction faction) {
    // A faction with no record gets one at 0 from this lookup, so even a question can lengthen the
    // player table.
    return m_RelationManager->GetPlayerRelations(faction).CurrentRelations();
}

float FactionsManager::GetPlayerRelationsValue(Faction faction) {
    return m_RelationManager->GetPlayerRelations(faction).RelationValue;
}

float FactionsManager::GetPlayerRelationNormalized(Faction faction) {
    // Not clamped: -5 gives -0.5, and -15 gives -1.5.
    return GetPlayerRelationsValue(faction) / PlayerRelations::FriendlyRelationsTreshold;
}

Relations FactionsManager::GetNPCRelations(Faction firstFac, Faction secondFac) {
    return m_RelationManager->GetNpcRelations(firstFac, secondFac);
}

void FactionsManager::ChangePlayerRelations(Faction faction, float value) {
    m_RelationManager->GetPlayerRelations(faction).ChangeRelationValue(value);
    // Raised per faction: a crime that touches the police and two friends raises the event three
    // times.
    RelationChanged();
}

void FactionsManager::ChangePlayerRelations(Faction faction, Relations newRelations) {
    // Jumps straight to the value that stands for the relation, whatever the standing was: Hostile
    // writes -10.
    m_RelationManager->GetPlayerRelations(faction).SetCurrentRelations(newRelations);
    RelationChanged();
}

template <class Change>
void FactionsManager::ForEachFriendOf(Faction rootFaction, const Change& change) {
    RelationManager& tables = *m_RelationManager;
    // By index: a change may append a standing, never a pair.
    for (int i = 0; i < tables.CountNPCRelations(); ++i) {
        const NpcRelations& pair = tables.GetNPCRelation(i);
        // A faction may be listed as friendly with itself; skipping that record keeps the root
        // from being changed a second time, since callers change it themselves.
        if (pair.TheirRelations != Relations::Friendly || pair.FirstFaction == pair.SecondFaction) continue;
        Faction other = Faction::NoneFaction;
        // Pairs are unordered, so the root may sit on either side and the friend is the opposite
        // one.
        if (pair.FirstFaction == rootFaction)
            other = pair.SecondFaction;
        else if (pair.SecondFaction == rootFaction)
            other = pair.FirstFaction;
        else
            continue;
        if (other != Faction::NoneFaction) change(other);
    }
}

void FactionsManager::ChangeFriendlyFactionsRelation(Faction rootFaction, float amount) {
    ForEachFriendOf(rootFaction, [this, amount](Faction other) { ChangePlayerRelations(other, amount); });
}

void FactionsManager::ChangeFriendlyFactionsRelation(Faction rootFaction, Relations newRelations) {
    ForEachFriendOf(rootFaction,
                    [this, newRelations](Faction other) { ChangePlayerRelations(other, newRelations); });
}

void FactionsManager::CommitedACrime() {
    // Stops the slide once Hostile: from 0, ten crimes without recovery reach -10 and the eleventh
    // subtracts nothing. Friends are then spared too, as they move only together with the police.
    if (GetPlayerRelations(Faction::Police) != Relations::Hostile) {
        ChangePlayerRelations(Faction::Police, -1.0f);
        ChangeFriendlyFactionsRelation(Faction::Police, -1.0f);
    }
    // Outside the check, so a crime while Hostile still delays recovery.
    lastCrimeTime = Time::time();
}

bool FactionsManager::IsCountedVictim(const HitEntity* victim) const {
    return victim != nullptr && std::any_of(victimsList.begin(), victimsList.end(),
                                            [victim](const Ref<HitEntity>& r) { return r.get() == victim; });
}

void FactionsManager::PlayerAttackHuman(HitEntity* victim) {
    if (victim == nullptr || IsCountedVictim(victim)) return;
    // Asks the pair table directly, without the same-faction rule of GetRelations: a police victim
    // counts only when the table holds a Friendly record of Police with itself.
    if (m_RelationManager->GetNpcRelations(victim->Faction, Faction::Police) != Relations::Friendly) return;
    // Drops references whose entity is gone, so the list does not keep growing with them.
    std::erase_if(victimsList, [](const Ref<HitEntity>& r) { return r.get() == nullptr; });
    // Listed before the crime raises the change event, so a listener that reports the same victim
    // again stops at the check above.
    victimsList.emplace_back(victim);
    CommitedACrime();

    // The victim counts again once its pooled object (it or the nearest pooled parent) goes back.
    PoolManager* pool = nullptr;
    try {
        pool = PoolManager::Instance();
    } catch (const NotInitializedError&) {
        return;  // no pool in this scene: the victim stays counted
    }
    // The callback may run after this manager is gone, so it holds a Ref and looks the manager up
    // then instead of using a bare pointer.
    const Ref<FactionsManager> self(this);
    // Climbs from the victim itself to the first object that came from a pool and hooks only that
    // one. With no pooled object on the way, nothing is hooked.
    for (Transform* t = &victim->transform(); t != nullptr; t = t->parent()) {
        GameObject* object = t->gameObject();
        if (pool->PrefabOf(object) == nullptr) continue;
        pool->AddBeforeReturnEvent(object, PoolManager::PoolEvent(this, [self](GameObject* returned) {
                                       if (FactionsManager* manager = self.get())
                                           manager->ForgetVictimsUnder(returned);
                                   }));
        break;
    }
}

void FactionsManager::ForgetVictimsUnder(GameObject* pooledObject) {
    if (pooledObject == nullptr) return;
    const Transform& root = pooledObject->transform();
    // The returned object may be a parent of several victims, so everything beneath it is
    // forgotten in one pass, along with references that have gone null.
    std::erase_if(victimsList, [&root](const Ref<HitEntity>& r) {
        HitEntity* victim = r.get();
        return victim == nullptr || victim->transform().IsChildOf(root);
    });
}

void FactionsManager::RelationChanged() {
    if (m_RelationChangeEvent) m_RelationChangeEvent->Raise();
}

void FactionsManager::SavePlayerRelations() {
    std::vector<int> factions;
    std::vector<float> values;
    m_RelationManager->SavePlayerRelations(factions, values);
    // Stays alive to the end of the function, so it spans both array writes.
    BaseProfile::FlushBatch batch;
    BaseProfile::StoreArray(factions, PlayerRelationsFactionsArrayName);
    BaseProfile::StoreArray(values, PlayerRelationsValuesArrayName);
}

void FactionsManager::LoadPlayerRelations() {
    const std::vector<std::optional<int>> savedFactions =
        ReadSavedArray<int>(PlayerRelationsFactionsArrayName);
    // Without saved factions the tables keep their current standings and no change event is
    // raised.
    if (savedFactions.empty()) return;
    const std::vector<std::optional<float>> savedValues =
        ReadSavedArray<float>(PlayerRelationsValuesArrayName);
    // Unreadable elements become values the tables skip: no faction, or no number.
    std::vector<int> factions;
    std::vector<float> values;
    factions.reserve(savedFactions.size());
    values.reserve(savedValues.size());
    for (const std::optional<int>& f : savedFactions) factions.push_back(f.value_or(-1));
    for (const std::optional<float>& v : savedValues) values.push_back(v.value_or(std::nanf("")));
    m_RelationManager->LoadPlayerRalationVariables(factions, values);
    // Views that woke first show the loaded standings.
    RelationChanged();
}

void FactionsManager::ClearPlayerRelations() {
    BaseProfile::ClearArray<int>(PlayerRelationsFactionsArrayName);
    BaseProfile::ClearArray<float>(PlayerRelationsValuesArrayName);
}

int FactionsManager::WantedStars(float policeValue) {
    // The cast cuts the fraction: -1.5 gives 0 stars, -5 gives 2 and -10 gives 5.
    return static_cast<int>(std::abs(policeValue) / PlayerRelations::OneStarWeight);
}

void FactionsManager::SlowUpdate() {
    // lastCrimeTime starts at 0, so recovery cannot begin until the clock itself has passed 20,
    // even when no crime was committed.
    if (Time::time() <= lastCrimeTime + PolliceAttentionTime) return;
    // Recovery ends at neutral and does not build friendship: -3 needs six ticks of 0.5 to reach
    // 0, and the next tick returns here.
    if (GetPlayerRelationsValue(Faction::Police) >= 0.0f) return;
    ChangePlayerRelations(Faction::Police, PoliceRelationWarmingValue);
    ChangeFriendlyFactionsRelation(Faction::Police, PoliceRelationWarmingValue);
}

}  // namespace vc
