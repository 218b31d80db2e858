#include "camera/config/car_config.h"

#include "camera/config/follow_params.h"
#include "engine/input/input_devices.h"

namespace vc {
namespace {

struct VehicleMode {
    const char* name;
    FollowParams follow;
};

// The car stands further back and turns faster and higher; the other vehicles keep the on-foot values.
// Every vehicle mode has the automatic-turn rows.
const VehicleMode kModes[] = {
    {"Default",
     {.distance = 4,
      .rotationSpeedX = 14,
      .rotationSpeedY = 8,
      .rotationYMax = 130,
      .rotationYMaxTop = 130,
      .autoTurn = true}},
    {"Bike", {.autoTurn = true}},
    {"Tank", {.autoTurn = true}},
    {"Helicopter", {.autoTurn = true}},
};

}  // namespace

void CarConfig::LoadDefault() {
    Params.Clear();
    for (const VehicleMode& m : kModes) Params.Put(m.name, m.follow.Table());
    FinishLoad();
}

void CarConfig::Update() {
    if (InputDevices::GetDeveloperKeyDown(KeyCode::S)) SaveTheFile();
    UpdateLiveWindow(view, id);
}

}  // namespace vc
