/*
 * Expands a constant list of twelve modes into full parameter tables. BuildTable fills whichever
 * ModeTable it is given, which lets another config reuse the list, while LoadDefault applies it to
 * this object's Params and finishes the load.
 */
#include "camera/config/third_person_config_big.h"

#include "camera/config/follow_params.h"

namespace vc {
namespace {

struct OnFootMode {
    const char* name;
    FollowParams follow;
};

// Each mode states what differs from the on-foot defaults.
const OnFootMode kModes[] = {
    {"Default", {}},
    {"Crouch", {}},
    {"Aim", {.fov = 40, .followCoef = 0}},
    {"Sprint", {}},
    {"Ragdoll", {}},
    {"MeleeAim", {.fov = 40, .followCoef = 0}},
    {"WallClimb", {.followCoef = 0}},
    {"BigFoot", {.followCoef = 0}},
    {"MechSpider", {.followCoef = 0}},
    {"SuperFly", {.followCoef = 0}},
    {"SuperFlySprint", {.followCoef = 0}},
    {"SuperFlyNearWalls", {.rotationYMax = 50, .rotationYMin = -50, .followCoef = 0}},
};

}  // namespace

void ThirdPersonConfigBIG::BuildTable(ModeTable& params) {
    // Clearing first means a reload leaves no earlier modes or edited values behind.
    params.Clear();
    for (const OnFootMode& m : kModes) params.Put(m.name, m.follow.Table());
}

void ThirdPersonConfigBIG::LoadDefault() {
    BuildTable(Params);
    FinishLoad();
}

}  // namespace vc
