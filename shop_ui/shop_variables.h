#pragma once
// ShopVariables: what the shop knows of one catalogue item: name, prices, limits and the levels
// needed to buy it.
#include <string>

namespace vc {

struct ShopVariables {
    // No shop entry is made for it and it is never put on sale.
    bool HideInShop = false;
    // In coins, or in gems when gemPrice is set; 0 is free.
    int price = 0;
    // Above 0: priced in gems, and the item's count lives in the gems store.
    int gemPrice = 0;
    // Equipped at once whenever it is granted.
    bool InstantEquip = false;
    std::string Name;
    // Sprite name of the shop and HUD icon.
    std::string ItemIcon;
    // Most units held: 0 is no limit, 1 a single item that a second grant leaves alone.
    int MaxAmount = 0;
    // Units per purchase or grant; also the starting count of an ammunition store.
    int PerStackAmount = 1;
    std::string Description;
    int playerLvl = 0;
    int VipLvl = 0;
};

}  // namespace vc
