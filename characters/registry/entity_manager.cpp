/*
 * Keeps hit entities in unordered vectors of references and stores each one's set and index on the
 * entity itself, so a membership test needs no search and a removal is a swap with the last entry.
 * Registration puts an entity among the living, a death moves it among the killed, and a later
 * registration moves it back; it is in at most one of the two. Distance queries, alarms and area
 * clearing scan the living vector and compare squared distances. References to destroyed objects
 * read as null, so the scans skip them until the vectors are compacted.
 */
#include "characters/registry/entity_manager.h"

#include <algorithm>
#include <limits>

#include "characters/level_manager.h"
#include "characters/player_manager.h"
#include "engine/core/routine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "framework/pool/pool_manager.h"
#include "world/npc/base_npc.h"
#include "world/status/base_status_npc.h"
#include "world/factions/factions_manager.h"
#include "world/npc/specific_npc_links.h"

namespace vc {

namespace {

// The pool event hands over only the object, so the alarm stamp is cleared on every hit entity
// found on it.
void ForgetCallersOn(GameObject* object) {
    if (object == nullptr) return;
    for (HitEntity* entity : object->GetComponents<HitEntity>())
        EntityManager::Instance().ForgetOverallCaller(entity);
}

// The body lies a moment before it is finished off and goes back to its pool.
Routine FinishOffAfterDelay(Ref<GameBehaviour> ragdoll) {
    co_await WaitForSeconds{EntityManager::RagdollClearDelay};
    // The body may be destroyed during the wait, so the reference is read again here instead of
    // keeping a raw pointer across the suspension.
    if (GameBehaviour* body = ragdoll.get(); body != nullptr && EntityManager::FinishOffRagdoll != nullptr)
        EntityManager::FinishOffRagdoll(body);
}

bool ActiveEntity(const Component* entity) {
    const GameObject* object = entity->gameObject();
    return object != nullptr && object->activeInHierarchy();
}

}  // namespace

// Made once on the first call and never deleted, so no destructor runs at exit and the address
// stays valid for the whole run.
EntityManager& EntityManager::Instance() {
    static EntityManager* instance = new EntityManager();
    return *instance;
}

EntityManager::EntityManager() {
    enemies.reserve(1024);
    killedEntities.reserve(1024);
    alarmLists_.resize(4);
    for (std::vector<BaseStatusNPC*>& list : alarmLists_) list.reserve(64);
}

// The entity must be in neither set when this is called, because its entry has room for one set
// and one index. The index is read before the append: in a set of 3 the new entity gets index 3.
void EntityManager::AddTo(std::vector<Ref<HitEntity>>& set, Slot which, HitEntity* entity) {
    HitEntity::RegistryEntry& entry = entity->registryEntry();
    entry.set = which;
    entry.index = static_cast<std::uint32_t>(set.size());
    set.emplace_back(entity);
}

// Removal in constant time that does not keep the order. Taking B out of [A, B, C, D] puts D in
// its place, giving [A, D, C], and D's stored index changes from 3 to 1.
void EntityManager::RemoveFrom(std::vector<Ref<HitEntity>>& set, HitEntity* entity) {
    HitEntity::RegistryEntry& entry = entity->registryEntry();
    const std::uint32_t index = entry.index;
    entry.set = Slot::None;
    // An index that no longer points at this entity must not remove somebody else's entry; the
    // entity is still marked as being in no set.
    if (index >= set.size() || set[index].get() != entity) return;
    if (index + 1 != set.size()) {
        set[index] = set.back();
        if (HitEntity* moved = set[index].get()) moved->registryEntry().index = index;
    }
    set.pop_back();
}

void EntityManager::Register(HitEntity* enemy) {
    if (enemy == nullptr) return;
    // The first registration in a newly loaded scene drops what the last scene left behind.
    if (const int scene = SceneManager::GetActiveScene().handle(); scene != sceneHandle_) {
        sceneHandle_ = scene;
        DropDestroyed();
    }
    const Slot slot = enemy->registryEntry().set;
    if (slot == Slot::Living) return;
    // An entity that comes back after a death leaves the killed set first, otherwise its single
    // index would be overwritten while the old entry remained.
    if (slot == Slot::Killed) RemoveFrom(killedEntities, enemy);
    AddTo(enemies, Slot::Living, enemy);
}

void EntityManager::RegisterPlayer(HitEntity* player) {
    // The player flag is separate from the living or killed slot, so a player can be in the
    // players list and in one of those sets at once. It also keeps duplicates out without a
    // search.
    if (player == nullptr || player->registryEntry().player) return;
    player->registryEntry().player = true;
    players.emplace_back(player);
}

HitEntity* EntityManager::Player() const {
    for (const Ref<HitEntity>& ref : players) {
        HitEntity* player = ref.get();
        if (player != nullptr && (IsLocalHuman == nullptr || IsLocalHuman(player))) return player;
    }
    return nullptr;
}

void EntityManager::RegisterLivingRagdoll(GameBehaviour* ragdoll) {
    if (ragdoll == nullptr) return;
    if (std::find(livingRagdolls.begin(), livingRagdolls.end(), ragdoll) == livingRagdolls.end())
        livingRagdolls.emplace_back(ragdoll);
}

void EntityManager::UnregisterRagdoll(GameBehaviour* ragdoll) {
    if (ragdoll == nullptr) return;
    std::erase(livingRagdolls, Ref<GameBehaviour>(ragdoll));
}

void EntityManager::OnDeath(HitEntity* enemy) {
    if (enemy == nullptr) return;
    const PlayerManager* players = PlayerManager::Instance();
    HitEntity* player = players != nullptr ? players->PlayerEntity() : nullptr;
    HitEntity* killer = enemy->LastHitOwner.get();
    if (player != nullptr && killer == player) {
        // A friendly kill by the player earns no experience, but the kill event below still fires
        // for it.
        if (FactionsManager::RelationsBetween(player->Faction, enemy->Faction) != Relations::Friendly) {
            if (LevelManager* levels = LevelManager::Instance())
                levels->AddExperience(static_cast<int>(enemy->ExperienceForAKill), true);
        }
        PlayerKillEvent.Invoke(enemy);
    }
    const Slot slot = enemy->registryEntry().set;
    if (slot == Slot::Killed) return;
    // An entity that was never registered has no living entry to remove and goes straight among
    // the killed.
    if (slot == Slot::Living) RemoveFrom(enemies, enemy);
    AddTo(killedEntities, Slot::Killed, enemy);
}

bool EntityManager::EntityWasKilled(const HitEntity* entity) const {
    return entity != nullptr && entity->registryEntry().set == Slot::Killed;
}

HitEntity* EntityManager::Find(Vector3 pos, float radius, std::string_view ignoreTag) const {
    HitEntity* best = nullptr;
    // The best squared distance starts at the radius and shrinks with each closer hit. With radius
    // 5 it starts at 25; an entity 3 away lowers it to 9, and one 4 away (16) is then passed over.
    // Of two at equal distance the earlier entry wins.
    float bestSqr = radius * radius;
    for (const Ref<HitEntity>& ref : enemies) {
        HitEntity* entity = ref.get();
        if (entity == nullptr || entity->gameObject()->CompareTag(ignoreTag)) continue;
        const float sqr = (entity->transform().position() - pos).SqrMagnitude();
        if (sqr < bestSqr) {
            bestSqr = sqr;
            best = entity;
        }
    }
    return best;
}

void EntityManager::FindAllClosestNPCs(Vector3 aroundPosition, float radius, bool onPlayerSignlineOnly,
                                       std::vector<BaseStatusNPC*>& out) const {
    CollectNPCs(aroundPosition, radius, onPlayerSignlineOnly, nullptr, nullptr, out);
}

void EntityManager::CollectNPCs(Vector3 aroundPosition, float radius, bool onPlayerSignlineOnly,
                                const HitEntity* disturber, const HitEntity* victim,
                                std::vector<BaseStatusNPC*>& out) const {
    out.clear();
    const PlayerManager* players = onPlayerSignlineOnly ? PlayerManager::Instance() : nullptr;
    // Without a player manager there is no sight line to test, so the result is empty, not
    // unfiltered.
    if (onPlayerSignlineOnly && players == nullptr) return;
    const bool reactingOnly = disturber != nullptr;
    const float radiusSqr = radius * radius;
    for (const Ref<HitEntity>& ref : enemies) {
        HitEntity* entity = ref.get();
        // This kind check is what makes the static_cast below valid.
        if (entity == nullptr || entity->entityKind() != HitEntity::EntityKind::StatusNPC) continue;
        if (entity->Faction == Faction::Player || !ActiveEntity(entity)) continue;
        if ((entity->transform().position() - aroundPosition).SqrMagnitude() > radiusSqr) continue;
        auto* npc = static_cast<BaseStatusNPC*>(entity);
        if (reactingOnly && (npc == disturber || (!Heeds(*npc) && !FriendOfVictim(*npc, victim)))) continue;
        // The sight test comes last, so only candidates that passed the cheaper tests pay for it.
        if (onPlayerSignlineOnly && !players->OnPlayerSignline(*entity, radius)) continue;
        out.push_back(npc);
    }
}

// An NPC without a root or links counts as no coward, but still reacts if it belongs to the
// police.
bool EntityManager::Heeds(const BaseStatusNPC& npc) {
    const vc::BaseNPC* root = npc.BaseNPC.get();
    const SpecificNPCLinks* links = root != nullptr ? root->SpecificNpcLinks.get() : nullptr;
    const bool coward = links != nullptr && links->SmartActionType == ActionType::Coward;
    return coward || npc.Faction == Faction::Police;
}

bool EntityManager::FriendOfVictim(const BaseStatusNPC& npc, const HitEntity* victim) {
    // The victim is not counted as its own friend. Without a victim nobody passes, which leaves
    // cowards and police as the only listeners.
    return victim != nullptr && &npc != victim &&
           FactionsManager::RelationsBetween(npc.Faction, victim->Faction) == Relations::Friendly;
}

std::vector<BaseStatusNPC*> EntityManager::FindAllClosestNPCs(Vector3 aroundPosition, float radius,
                                                              bool onPlayerSignlineOnly) const {
    std::vector<BaseStatusNPC*> out;
    FindAllClosestNPCs(aroundPosition, radius, onPlayerSignlineOnly, out);
    return out;
}

// Tells only the victim, and only if it is an NPC; the reload time of the overall alarm neither
// limits this nor is started by it.
void EntityManager::SingleAlarm(HitEntity* disturber, HitEntity* victim) {
    if (disturber == nullptr || victim == nullptr) return;
    if (victim->entityKind() != HitEntity::EntityKind::StatusNPC) return;
    static_cast<BaseStatusNPC*>(victim)->OnStatusAlarm(disturber);
}

void EntityManager::OverallAlarm(HitEntity* disturber, HitEntity* victim, Vector3 position, float range) {
    if (disturber == nullptr) return;
    HitEntity::RegistryEntry& entry = disturber->registryEntry();
    const float now = Time::time();
    if (!entry.alarmStamped) {
        entry.alarmStamped = true;
        // Backdating the stamp lets the first alarm through. At time 30 it becomes 28, and 30 < 28
        // + 2 is false; once 30 is stored below, a call at 31 is dropped and one at 32 passes.
        entry.lastOverallAlarm = now - CallOverallReloadTime;
        if (!entry.poolEventSet) {
            // The stamp goes when the disturber's object goes back to its pool. No capture, so
            // registering allocates nothing.
            try {
                entry.poolEventSet =
                    PoolManager::Instance()->AddBeforeReturnEvent(disturber->gameObject(), &ForgetCallersOn);
            } catch (const NotInitializedError&) {
                // No pool in this scene: the stamp stays with the entity.
            }
        }
    }
    if (now < entry.lastOverallAlarm + CallOverallReloadTime) return;

    if (alarmDepth_ >= static_cast<int>(alarmLists_.size())) alarmLists_.emplace_back();
    std::vector<BaseStatusNPC*>& npcs = alarmLists_[static_cast<std::size_t>(alarmDepth_)];
    ++alarmDepth_;
    // Those who would not react are left out before their sight rays are cast.
    CollectNPCs(position, range, true, disturber, victim, npcs);
    for (BaseStatusNPC* npc : npcs) {
        if (npc == disturber) continue;
        if (Heeds(*npc)) npc->OnStatusAlarm(disturber);
        // An NPC that meets both tests hears the alarm twice.
        if (FriendOfVictim(*npc, victim)) npc->OnStatusAlarm(disturber);
    }
    --alarmDepth_;
    // The wait starts even when no NPC was near enough to hear the alarm.
    disturber->registryEntry().lastOverallAlarm = now;
}

void EntityManager::ForgetOverallCaller(HitEntity* disturber) {
    if (disturber == nullptr) return;
    // With both flags cleared, the next alarm counts as a first one: the stamp is backdated and
    // the pool event registered again. The old time can stay, since it is overwritten then.
    disturber->registryEntry().alarmStamped = false;
    disturber->registryEntry().poolEventSet = false;
}

void EntityManager::ReturnToPoolAllEnemiesAroundPoint(Vector3 point, float radius) {
    // Works on a copy, so the loop stays valid if returning an object changes the registry.
    const std::vector<Ref<HitEntity>> living = enemies;
    const float radiusSqr = radius * radius;
    for (const Ref<HitEntity>& ref : living) {
        HitEntity* entity = ref.get();
        if (entity == nullptr || !ActiveEntity(entity)) continue;
        if ((entity->transform().position() - point).SqrMagnitude() > radiusSqr) continue;
        PoolManager* pool = nullptr;
        try {
            pool = PoolManager::Instance();
        } catch (const NotInitializedError&) {
            // Leaves only the loop, so the ragdolls below are still cleared when there is no pool.
            break;
        }
        if (entity->entityKind() == HitEntity::EntityKind::StatusNPC) {
            pool->ReturnToPool(static_cast<Component*>(entity));
        } else if (entity->entityKind() == HitEntity::EntityKind::VehicleStatus) {
            // For a vehicle the parent of the status object goes back, not the status object
            // itself; one without a parent is left alone.
            if (Transform* parent = entity->transform().parent()) pool->ReturnToPool(parent->gameObject());
        }
    }
    ReturnAllLivingRagdollsAroundPoint(point, radius);
}

void EntityManager::ReturnAllLivingRagdollsAroundPoint(Vector3 point, float radius) {
    const std::vector<Ref<GameBehaviour>> ragdolls = livingRagdolls;
    const float radiusSqr = radius * radius;
    for (const Ref<GameBehaviour>& ref : ragdolls) {
        GameBehaviour* ragdoll = ref.get();
        if (ragdoll == nullptr || !ActiveEntity(ragdoll)) continue;
        if ((ragdoll->transform().position() - point).SqrMagnitude() > radiusSqr) continue;
        // The delay runs as a coroutine on the ragdoll itself, and this call returns before any
        // body is finished off. The bodies are not taken off the list here.
        ragdoll->StartCoroutine(FinishOffAfterDelay(Ref<GameBehaviour>(ragdoll)));
    }
}

void EntityManager::DropDestroyed() {
    auto compact = [](std::vector<Ref<HitEntity>>& set) {
        std::erase_if(set, [](const Ref<HitEntity>& ref) { return ref.get() == nullptr; });
        // Erasing shifts the later entries, so the stored indices are written anew: in [A,
        // destroyed, C], C moves from 2 to 1. RemoveFrom relies on them. Players and ragdolls
        // store no index and need only the erase.
        for (std::size_t i = 0; i < set.size(); ++i)
            set[i]->registryEntry().index = static_cast<std::uint32_t>(i);
    };
    compact(enemies);
    compact(killedEntities);
    std::erase_if(players, [](const Ref<HitEntity>& ref) { return ref.get() == nullptr; });
    std::erase_if(livingRagdolls, [](const Ref<GameBehaviour>& ref) { return ref.get() == nullptr; });
}

}  // namespace vc
