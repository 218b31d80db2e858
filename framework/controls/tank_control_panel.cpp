#include "framework/controls/tank_control_panel.h"

namespace vc {

TankControlPanel* TankControlPanel::Instance() {
    // A panel not shown yet has not woken: it still counts as created.
    return SceneInstance<TankControlPanel>::Require(instance.GetOrFind(true), "TankControlPanel");
}

void TankControlPanel::Awake() {
    instance.Keep(this);
}

void TankControlPanel::OnDestroy() {
    instance.Forget(this);
}

}  // namespace vc
