#pragma once
// TargetManager: the player's aiming helper: whether auto-aim is on, the target it locks on and the
// offset on that target the camera looks at, and how the crosshair shows it.
#include "engine/prelude.h"
#include "framework/scene_instance.h"

namespace vc {

class TargetManager : public GameBehaviour {
public:
    static inline SceneInstance<TargetManager> Instance;

    bool UseAutoAim = false;
    Ref<Transform> AutoAimTarget;
    // In the target's own axes.
    Vector3 autoAimOffset;
    // The crosshair follows and colours the target.
    bool MoveCrosshair = false;
    bool ColorCrosshair = false;
    // Hidden during melee.
    bool HideCrosshair = false;
    int ShootingLayerMask = ~0;
    Ref<GameObject> CrosshairImage;
    // The screen point the rope and the special throws aim through.
    Vector3 ropeAimPosition;

    // autoAimOffset turned into world axes by the target; zero without a target.
    Vector3 TargetLocalOffset() const;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace vc
