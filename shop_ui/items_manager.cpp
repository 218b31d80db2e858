/*
 * Keeps the map from item ID to item from which GetItem answers. Init fills it once from the
 * children through AddItem, which lets the first live item to claim an ID keep it. The entries are
 * references, so one can outlast its item and then reads as null.
 */
#include "shop_ui/items_manager.h"

#include <string>

#include "engine/core/log.h"
#include "shop_ui/game_item.h"

namespace vc {

ItemsManager* ItemsManager::Instance() {
    return instance_.GetOrFind();
}

void ItemsManager::Awake() {
    instance_.Keep(this);
}

void ItemsManager::OnDestroy() {
    instance_.Forget(this);
}

void ItemsManager::Init() {
    if (inited_) return;
    // Registers here as well, so Init does not depend on Awake having run.
    instance_.Keep(this);
    AssembleGameitems();
    // Set only after assembly, so IsInited still answers false while the items' Init hooks run.
    inited_ = true;
}

void ItemsManager::AssembleGameitems() {
    items_.clear();
    for (GameItem* item : GetComponentsInChildren<GameItem>()) {
        AddItem(item);
        // A refused item still learns it was collected.
        item->Init();
    }
}

bool ItemsManager::AddItem(GameItem* item) {
    if (item == nullptr) return false;
    const std::string& name = item->ShopVariables.Name;
    if (item->ID == 0) {
        // 0 means "no item" in everything saved, so such an item could never be found again.
        engine::Log::Error("Item \"" + name + "\" has no ID and is left out of the catalogue");
        return false;
    }
    // A taken entry is left untouched and returned, which lets the code below tell a live owner
    // from a destroyed one. Adding the same live item twice also counts as a taken ID.
    auto [it, added] = items_.try_emplace(item->ID, Ref<GameItem>(item));
    // A destroyed item gives its ID up.
    if (!added && it->second.get() == nullptr) {
        it->second = Ref<GameItem>(item);
        added = true;
    }
    if (!added) {
        const GameItem* first = it->second.get();
        engine::Log::Error("Item \"" + name + "\" is left out of the catalogue: ID " +
                           std::to_string(item->ID) + " belongs to \"" +
                           (first != nullptr ? first->ShopVariables.Name : std::string()) + "\"");
        return false;
    }
    if (ShowDebug)
        engine::Log::Info(std::to_string(item->ID) + " Added item name : " + item->gameObject()->name());
    return true;
}

GameItem* ItemsManager::GetItem(int id) const {
    auto it = items_.find(id);
    return it == items_.end() ? nullptr : it->second.get();
}

}  // namespace vc
