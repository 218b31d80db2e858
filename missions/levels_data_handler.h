#pragma once
// LevelsDataHandler: the scene's level items, switched off together and on by id.
#include <span>
#include <vector>

#include "engine/prelude.h"
#include "missions/levels_item.h"

namespace vc {

class LevelsDataHandler {
public:
    std::vector<Ref<LevelsItem>> Items;

    // Every item's object off.
    void DisableAll();
    // The objects of the items whose id is in `ids` on; the rest stay as they are.
    void EnableItems(std::span<const int> ids) const;
};

}  // namespace vc
