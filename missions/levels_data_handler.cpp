/*
 * Switches the objects of the scene's level items off together or on by id, skipping references
 * that are empty.
 */
#include "missions/levels_data_handler.h"

#include <algorithm>

namespace vc {

void LevelsDataHandler::DisableAll() {
    for (const Ref<LevelsItem>& item : Items)
        if (LevelsItem* live = item.get()) live->gameObject()->SetActive(false);
}

void LevelsDataHandler::EnableItems(std::span<const int> ids) const {
    for (const Ref<LevelsItem>& item : Items) {
        LevelsItem* live = item.get();
        // Several items may share an id; all of them are switched on.
        if (live != nullptr && std::find(ids.begin(), ids.end(), live->id) != ids.end())
            live->gameObject()->SetActive(true);
    }
}

}  // namespace vc
