#pragma once
// ItemsManager: the catalogue registry. Init collects, once, every active GameItem under its object
// into a map by ID; everything else looks items up by ID from then on.
#include <unordered_map>

#include "engine/prelude.h"
#include "framework/scene_instance.h"

namespace vc {

class GameItem;

class ItemsManager : public GameBehaviour {
public:
    // Turns on the registry's diagnostic lines.
    bool ShowDebug = false;

    // The registered registry; when none is, the scene's one (then registered). Null when none.
    static ItemsManager* Instance();

    // Once: registers this one and builds the registry; later calls do nothing.
    void Init();
    bool IsInited() const { return inited_; }
    // Rebuilds the registry from the items under this object, in hierarchy order, then runs each
    // item's Init hook. A zero or taken ID is logged and the item left out: the first one keeps it.
    void AssembleGameitems();
    // Registers one item; false (logged) for a zero or taken ID.
    bool AddItem(GameItem* item);
    // The item registered under id; null when none.
    GameItem* GetItem(int id) const;
    const std::unordered_map<int, Ref<GameItem>>& Items() const { return items_; }
    // Empties the registry.
    void ClearItems() { items_.clear(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline SceneInstance<ItemsManager> instance_;
    std::unordered_map<int, Ref<GameItem>> items_;
    bool inited_ = false;
};

}  // namespace vc
