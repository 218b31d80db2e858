#include "camera/config/third_person_config_big.h"

#include <array>

namespace vc {
namespace {

// Per-mode cells of the on-foot table: the values that differ between modes.
struct OnFootMode {
    const char* name;
    float fov;
    float rotationYMax;
    float rotationYMin;
    float followCoef;
};

constexpr std::array<OnFootMode, 12> kModes{{
    {"Default", 60, 80, -80, 1},
    {"Crouch", 60, 80, -80, 1},
    {"Aim", 40, 80, -80, 0},
    {"Sprint", 60, 80, -80, 1},
    {"Ragdoll", 60, 80, -80, 1},
    {"MeleeAim", 40, 80, -80, 0},
    {"WallClimb", 60, 80, -80, 0},
    {"BigFoot", 60, 80, -80, 0},
    {"MechSpider", 60, 80, -80, 0},
    {"SuperFly", 60, 80, -80, 0},
    {"SuperFlySprint", 60, 80, -80, 0},
    {"SuperFlyNearWalls", 60, 50, -50, 0},
}};

ParamPtr R(float value, float min, float max) { return std::make_unique<RangeParam>(value, min, max); }

}  // namespace

void ThirdPersonConfigBIG::BuildTable(ModeTable& params) {
    params.Clear();
    for (const OnFootMode& m : kModes) {
        ParamTable t;
        t.Put("FOV", R(m.fov, 20, 100));
        t.Put("Distance", R(2, 0, 10));
        t.Put("RotationSpeedX", R(8, 0, 10));
        t.Put("RotationSpeedY", R(5, 0, 10));
        t.Put("RotationYMax", R(m.rotationYMax, 0, 80));
        t.Put("RotationYMin", R(m.rotationYMin, -80, 0));
        t.Put("TargetOffset", std::make_unique<Vector3Param>(Vector3(0, 0, 0)));
        t.Put("FollowCoef", R(m.followCoef, 0, 10));
        t.Put("Spring", R(0, 0, 1));
        t.Put("DefaultYRotation", R(0, -80, 80));
        t.Put("AutoYRotation", R(0, 0, 1));
        t.Put("DeadZone", std::make_unique<Vector2Param>(Vector2(0, 0)));
        t.Put("Orthographic", std::make_unique<BoolParam>(false));
        params.Put(m.name, std::move(t));
    }
}

void ThirdPersonConfigBIG::LoadDefault() {
    BuildTable(Params);
    FinishLoad();
}

}  // namespace vc
