#include "camera/config/car_config.h"

#include <array>

#include "engine/input/input_devices.h"

namespace vc {
namespace {

struct VehicleMode {
    const char* name;
    float distance;
    float rotationSpeedX;
    float rotationSpeedY;
    float rotationYMax;  // also the top of its slider
};

constexpr std::array<VehicleMode, 4> kModes{{
    {"Default", 4, 14, 8, 130},
    {"Bike", 2, 8, 5, 80},
    {"Tank", 2, 8, 5, 80},
    {"Helicopter", 2, 8, 5, 80},
}};

}  // namespace

void CarConfig::LoadDefault() {
    Params.Clear();
    for (const VehicleMode& m : kModes) {
        ParamTable t;
        t.Put("FOV", Range(60, 20, 100));
        t.Put("Distance", Range(m.distance, 0, 10));
        t.Put("RotationSpeedX", Range(m.rotationSpeedX, 0, 10));
        t.Put("RotationSpeedY", Range(m.rotationSpeedY, 0, 10));
        t.Put("RotationYMax", Range(m.rotationYMax, 0, m.rotationYMax));
        t.Put("RotationYMin", Range(-80, -80, 0));
        t.Put("TargetOffset", Vec3(0, 0, 0));
        t.Put("FollowCoef", Range(1, 0, 10));
        t.Put("Spring", Range(0, 0, 1));
        t.Put("DefaultYRotation", Range(0, -80, 80));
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
        Params.Put(m.name, std::move(t));
    }
    FinishLoad();
}

void CarConfig::Update() {
    if (InputDevices::GetDeveloperKeyDown(KeyCode::S)) SaveTheFile();
    UpdateLiveWindow(view, id);
}

}  // namespace vc
