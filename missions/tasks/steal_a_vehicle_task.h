#pragma once
// StealAVehicleTask: the player gets into a vehicle of the wanted model and kind. While current, a
// search object ("SearchProcessing_StealAVehicleTask") keeps what the marks look for.
#include <string>
#include <string_view>

#include "engine/prelude.h"
#include "framework/controls/vehicle_type.h"
#include "missions/tasks/base_task.h"
#include "vehicles/vehicle_types.h"

namespace vc {

class DrivableVehicle;

class StealAVehicleTask : public BaseTask {
public:
    // None: any model.
    VehicleList SpecificVehicleName = VehicleList::None;
    // Any: any kind.
    vc::VehicleType VehicleType = vc::VehicleType::Any;
    // How many of the nearest matching vehicles get a screen mark, and the mark's kind.
    int countVisualMarks = 0;
    std::string markVisualType;
    // The search object, while current.
    Ref<GameObject> searchGo;

    // The vehicle is of the wanted model and kind.
    bool CheckCondition(DrivableVehicle* vehicle) const;

    void TaskStart() override;
    void Finished() override;
    void GetIntoVehicleEvent(DrivableVehicle* vehicle) override;
    std::string_view KindName() const override { return "StealAVehicleTask"; }
};

}  // namespace vc
