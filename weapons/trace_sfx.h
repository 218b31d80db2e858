#pragma once
// TraceSFX: the scene's one bullet-trace effect (the tracer streaks), played along a shot.
#include "framework/scene_instance.h"
#include "weapons/gun_sfx.h"

namespace vc {

class TraceSFX : public GunSFX {
public:
    static inline SceneInstance<TraceSFX> Instance;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace vc
