#pragma once
// GameItem: one catalogue item, a component on an object under the ItemsManager. Everything else
// names it by its ID; the hooks are what the shop asks of an item kind.
#include <any>
#include <span>

#include "engine/prelude.h"
#include "shop_ui/items_types.h"
#include "shop_ui/shop_variables.h"

namespace vc {

class GameItem : public GameBehaviour {
public:
    // The catalogue key; 0 stands for no item wherever an ID is stored.
    int ID = 0;
    ItemsTypes Type = ItemsTypes::None;
    vc::ShopVariables ShopVariables;
    // Stands for a shop category rather than a product.
    bool isDivision = false;

    virtual bool CanBeBought() const { return true; }
    virtual bool CanBeEquiped() const { return true; }
    // Runs when the registry collects the item (also for one it refused).
    virtual void Init() {}
    virtual void UpdateItem() {}
    virtual void OnBuy() {}
    virtual void OnEquip() {}
    virtual void OnUnequip() {}
    // Whether the item of this kind has the given properties (the shop's search by kind).
    virtual bool SameParametrWithOther(std::span<const std::any> parametrs) const {
        (void)parametrs;
        return false;
    }
};

}  // namespace vc
