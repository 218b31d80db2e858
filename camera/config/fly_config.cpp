#include "camera/config/fly_config.h"

namespace vc {

void FlyConfig::LoadDefault() {
    Params.Clear();
    for (const char* name : {"Default", "Glide"}) {
        ParamTable t;
        t.Put("FOV", Range(60, 20, 100));
        t.Put("Distance", Range(2, 0, 10));
        t.Put("RotationSpeedX", Range(8, 0, 10));
        t.Put("RotationSpeedY", Range(5, 0, 10));
        t.Put("RotationYMax", Range(80, 0, 80));
        t.Put("RotationYMin", Range(-80, -80, 0));
        t.Put("TargetOffset", Vec3(0, 0, 0));
        t.Put("FollowCoef", Range(1, 0, 10));
        t.Put("Spring", Range(0, 0, 1));
        t.Put("AutoYRotation", Range(0, 0, 1));
        t.Put("DeadZone", Vec2(0, 0));
        t.Put("WhenRotateSpeed", Range(20, 0, 300));
        t.Put("SpeedRollback", Range(0.03f, 0.001f, 1));
        t.Put("AutoResetTimeout", Range(1, 0, 360));
        t.Put("AutoTurnMinSpeed", Range(5, 0.1f, 720));
        t.Put("AutoTurnMaxSpeed", Range(180, 1, 720));
        t.Put("AutoTurnAcceleration", Range(1.1f, 1, 10));
        t.Put("AutoReset", Bool(true));
        t.Put("Orthographic", Bool(false));
        Params.Put(name, std::move(t));
    }
    FinishLoad();
}

}  // namespace vc
