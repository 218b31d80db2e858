#include "camera/config/fly_config.h"

#include "camera/config/follow_params.h"

namespace vc {

void FlyConfig::LoadDefault() {
    Params.Clear();
    for (const char* name : {"Default", "Glide"}) {
        ParamTable t;
        FollowParams{.defaultYRotation = false, .autoTurn = true}.Put(t);
        Params.Put(name, std::move(t));
    }
    FinishLoad();
}

}  // namespace vc
