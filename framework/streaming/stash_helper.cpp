/*
 * Registers the refresh under the name "UpdateObjects" and passes each call to the StashManager
 * beside it, logging an error when there is none.
 */
#include "framework/streaming/stash_helper.h"

#include <string>

#include "engine/core/log.h"
#include "framework/streaming/stash_manager.h"

namespace vc {

StashHelper::StashHelper() {
    RegisterInvocable("UpdateObjects", &StashHelper::UpdateObjects);
}

void StashHelper::UpdateObjects() {
    if (StashManager* stash = GetComponent<StashManager>()) {
        stash->UpdateObjects();
    } else {
        Log::Error("StashHelper: no StashManager on " + name());
    }
}

}  // namespace vc
