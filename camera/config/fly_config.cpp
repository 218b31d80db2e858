/*
 * Gives the "Default" and "Glide" modes identical starting rows from FollowParams, then calls
 * FinishLoad.
 */
#include "camera/config/fly_config.h"

#include "camera/config/follow_params.h"

namespace vc {

void FlyConfig::LoadDefault() {
    Params.Clear();
    for (const char* name : {"Default", "Glide"}) {
        Params.Put(name, FollowParams{.defaultYRotation = false, .autoTurn = true}.Table());
    }
    FinishLoad();
}

}  // namespace vc
