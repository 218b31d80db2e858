#include "camera/config/third_person_config_big.h"

#include <array>

#include "camera/config/follow_params.h"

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

}  // namespace

void ThirdPersonConfigBIG::BuildTable(ModeTable& params) {
    params.Clear();
    for (const OnFootMode& m : kModes) {
        ParamTable t;
        FollowParams{.fov = m.fov,
                     .rotationYMax = m.rotationYMax,
                     .rotationYMin = m.rotationYMin,
                     .followCoef = m.followCoef}
            .Put(t);
        params.Put(m.name, std::move(t));
    }
}

void ThirdPersonConfigBIG::LoadDefault() {
    BuildTable(Params);
    FinishLoad();
}

}  // namespace vc
