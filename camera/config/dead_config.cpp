/*
 * Rebuilds Params from empty with a single "Default" mode of seven rows, moves that table in, and
 * calls FinishLoad once it is complete.
 */
#include "camera/config/dead_config.h"

namespace vc {

void DeadConfig::LoadDefault() {
    Params.Clear();
    ParamTable t;
    t.Put("FOV", Range(60, 20, 100));
    t.Put("Distance", Range(2, 0, 10));
    t.Put("RotationSpeed", Range(0.5f, -10, 10));
    t.Put("Angle", Range(50, 0, 80));
    t.Put("TargetOffset", Vec3(0, 0, 0));
    t.Put("Collision", Bool(true));
    t.Put("Orthographic", Bool(false));
    Params.Put("Default", std::move(t));
    FinishLoad();
}

}  // namespace vc
