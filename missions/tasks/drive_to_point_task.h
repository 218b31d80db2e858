#pragma once
// DriveToPointTask: the player drives to a point. Started on foot it falls back at once; otherwise it
// places a pooled QwestVehiclePoint and moves on when a vehicle of the wanted model and kind reaches
// it. Getting out or dying on the way falls back.
#include <string_view>

#include "engine/prelude.h"
#include "framework/controls/vehicle_type.h"
#include "missions/tasks/base_task.h"
#include "vehicles/vehicle_types.h"

namespace vc {

class DrivableVehicle;
class QwestVehiclePoint;

class DriveToPointTask : public BaseTask {
public:
    Vector3 PointPosition;
    // None: any model.
    VehicleList SpecificVehicleName = VehicleList::None;
    float PointRadius = 2.0f;
    // Any: any kind.
    vc::VehicleType VehicleType = vc::VehicleType::Any;
    // The point this task placed, while it holds it.
    Ref<QwestVehiclePoint> point;

    void TaskStart() override;
    void Finished() override;
    void PlayerDeadEvent(DethType cause) override;
    void PointReachedByVehicleEvent(Vector3 position, BaseTask* task, DrivableVehicle* vehicle) override;
    void GetOutVehicleEvent(DrivableVehicle* vehicle) override;
    std::string_view KindName() const override { return "DriveToPointTask"; }
};

}  // namespace vc
