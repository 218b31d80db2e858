#include "camera/config/car_config.h"

#include <array>

#include "camera/config/follow_params.h"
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
        FollowParams{.distance = m.distance,
                     .rotationSpeedX = m.rotationSpeedX,
                     .rotationSpeedY = m.rotationSpeedY,
                     .rotationYMax = m.rotationYMax,
                     .rotationYMaxTop = m.rotationYMax,
                     .autoTurn = true}
            .Put(t);
        Params.Put(m.name, std::move(t));
    }
    FinishLoad();
}

void CarConfig::Update() {
    if (InputDevices::GetDeveloperKeyDown(KeyCode::S)) SaveTheFile();
    UpdateLiveWindow(view, id);
}

}  // namespace vc
