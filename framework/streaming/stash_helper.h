#pragma once
// StashHelper: the tool action that refreshes the list of objects of the StashManager on its own object.
#include "engine/prelude.h"

namespace vc {

class StashHelper : public GameBehaviour {
public:
    StashHelper();
    StashHelper(const StashHelper&) = default;

    // Runs StashManager::UpdateObjects on this object's stash manager.
    void UpdateObjects();
};

}  // namespace vc
