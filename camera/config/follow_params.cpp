#include "camera/config/follow_params.h"

#include <memory>

namespace vc {
namespace {

ParamPtr Range(float value, float min, float max) {
    return std::make_unique<RangeParam>(value, min, max);
}

}  // namespace

void FollowParams::Put(ParamTable& t) const {
    t.Put("FOV", Range(fov, 20, 100));
    t.Put("Distance", Range(distance, 0, 10));
    t.Put("RotationSpeedX", Range(rotationSpeedX, 0, 10));
    t.Put("RotationSpeedY", Range(rotationSpeedY, 0, 10));
    t.Put("RotationYMax", Range(rotationYMax, 0, rotationYMaxTop));
    t.Put("RotationYMin", Range(rotationYMin, -80, 0));
    t.Put("TargetOffset", std::make_unique<Vector3Param>(engine::Vector3(0, 0, 0)));
    t.Put("FollowCoef", Range(followCoef, 0, 10));
    t.Put("Spring", Range(0, 0, 1));
    if (defaultYRotation) t.Put("DefaultYRotation", Range(0, -80, 80));
    t.Put("AutoYRotation", Range(0, 0, 1));
    t.Put("DeadZone", std::make_unique<Vector2Param>(engine::Vector2(0, 0)));
    if (autoTurn) {
        t.Put("WhenRotateSpeed", Range(20, 0, 300));
        t.Put("SpeedRollback", Range(0.03f, 0.001f, 1));
        t.Put("AutoResetTimeout", Range(1, 0, 360));
        t.Put("AutoTurnMinSpeed", Range(5, 0.1f, 720));
        t.Put("AutoTurnMaxSpeed", Range(180, 1, 720));
        t.Put("AutoTurnAcceleration", Range(1.1f, 1, 10));
        t.Put("AutoReset", std::make_unique<BoolParam>(true));
    }
    t.Put("Orthographic", std::make_unique<BoolParam>(false));
}

}  // namespace vc
