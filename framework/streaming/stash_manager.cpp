/*
 * Works in two stages joined by ObjectsToManage: UpdateObjects builds the list without duplicates,
 * and Start files its entries by sector in objectsMap, sets their first state and empties it.
 * After that the sector manager's two events drive SetSectorsActive. Objects are filed by their
 * position at Start and never refiled, so the scheme suits objects that stay put.
 */
#include "framework/streaming/stash_manager.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "engine/core/log.h"
#include "framework/streaming/sector_manager.h"

namespace vc {

// The list is static and shared by all managers; registering a kind again changes neither its
// content nor its order.
void StashManager::AddSceneKind(Collect collect) {
    if (std::find(sceneKinds_.begin(), sceneKinds_.end(), collect) == sceneKinds_.end())
        sceneKinds_.push_back(collect);
}

StashManager::StashManager(const StashManager& other)
    : GameBehaviour(other), RootCity(other.RootCity), ObjectsToManage(other.ObjectsToManage) {}

StashManager* StashManager::Instance() {
    if (StashManager* current = instance.get()) return current;
    // The result is not stored, so the search is repeated on each call until a manager has woken.
    return Object::FindObjectOfType<StashManager>();
}

void StashManager::Awake() {
    instance.KeepFirst(this);
}

void StashManager::OnDestroy() {
    instance.Forget(this);
}

void StashManager::Start() {
    SectorManager* sectors = nullptr;
    try {
        sectors = SectorManager::Instance();
    } catch (const NotInitializedError& error) {
        Log::Error(std::string("StashManager: ") + error.what() + "; the managed objects stay as they are");
        return;
    }
    // This call sets the sector manager up if its own Start has not run yet. The snapshot is
    // needed because the first active block is never announced through the events.
    const std::vector<int> active = sectors->GetAllActiveSectors();
    for (const Ref<GameObject>& entry : ObjectsToManage) {
        GameObject* object = entry.get();
        if (object == nullptr) continue;
        const int sector = sectors->GetSector(object->transform().position());
        // Objects outside the grid go under -1. The active list never contains -1, so they are
        // switched off here, and no notification switches them on.
        objectsMap[sector].push_back(entry);
        object->SetActive(std::find(active.begin(), active.end(), sector) != active.end());
    }
    // The sector manager keeps its listeners for the whole scene: they must not outlive this manager.
    const Ref<StashManager> self(this);
    sectors->AddOnActivateListener([self](std::span<const int> s) {
        if (StashManager* stash = self.get()) stash->SectorsToUnstash(s);
    });
    sectors->AddOnDeactivateListener([self](std::span<const int> s) {
        if (StashManager* stash = self.get()) stash->SectorsToStash(s);
    });
    // objectsMap holds the references from here on. A later UpdateObjects would fill the list
    // again but file nothing, since only Start does that.
    ObjectsToManage.clear();
    ObjectsToManage.shrink_to_fit();
}

void StashManager::SectorsToUnstash(std::span<const int> sectors) {
    SetSectorsActive(sectors, true);
}

void StashManager::SectorsToStash(std::span<const int> sectors) {
    SetSectorsActive(sectors, false);
}

// References are resolved on each call because an object may have been destroyed since it was
// filed. Within one sector change the activated and deactivated lists share no sector, so no filed
// entry is switched both ways.
void StashManager::SetSectorsActive(std::span<const int> sectors, bool active) {
    for (int sector : sectors) {
        auto it = objectsMap.find(sector);
        if (it == objectsMap.end()) continue;
        for (const Ref<GameObject>& entry : it->second) {
            if (GameObject* object = entry.get()) object->SetActive(active);
        }
    }
}

const std::vector<Ref<GameObject>>* StashManager::ObjectsOf(int sector) const {
    auto it = objectsMap.find(sector);
    return it == objectsMap.end() ? nullptr : &it->second;
}

void StashManager::UpdateObjects() {
    std::vector<GameObject*> collected;
    int pseudoDynamicCount = 0;
    if (GameObject* root = RootCity.get()) {
        if (cityPropKind_ != nullptr) cityPropKind_(*root, collected);
        pseudoDynamicCount = static_cast<int>(collected.size());
    } else {
        Log::Warning("StashManager: no RootCity set, no pseudo-dynamic props are collected");
    }
    for (Collect collect : sceneKinds_) collect(collected);

    std::vector<Ref<GameObject>> managed;
    std::unordered_set<const GameObject*> known;
    for (const Ref<GameObject>& entry : ObjectsToManage) {
        if (GameObject* object = entry.get()) {
            managed.push_back(entry);
            // Seeding the set with the surviving entries keeps them from being appended again.
            // With A, a dead entry and C in the list, and C, D, D collected, the result is A, C, D
            // with one added.
            known.insert(object);
        }
    }
    int added = 0;
    for (GameObject* object : collected) {
        // An object with several collected components is managed once.
        if (!known.insert(object).second) continue;
        managed.emplace_back(object);
        ++added;
    }
    ObjectsToManage = std::move(managed);
    Log::Info("Added " + std::to_string(added) + "/" + std::to_string(pseudoDynamicCount) +
              " Managing objects found. \nManaging objects: " + std::to_string(ObjectsToManage.size()));
}

}  // namespace vc
