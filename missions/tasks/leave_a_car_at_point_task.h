#pragma once
// LeaveACarAtPointTask: the player brings a vehicle to a point and gets out there. Reaching the point
// plays AtPointDialog; getting out within Range of it with the wanted model and kind takes the vehicle
// away (back to its pool once the player is out of it) and moves on. Getting out anywhere else, dying,
// or starting on foot falls back.
#include <string>
#include <string_view>

#include "engine/prelude.h"
#include "framework/controls/vehicle_type.h"
#include "missions/tasks/base_task.h"
#include "vehicles/vehicle_types.h"

namespace vc {

class DrivableVehicle;
class QwestVehiclePoint;

class LeaveACarAtPointTask : public BaseTask {
public:
    Vector3 PointPosition;
    // None: any model.
    VehicleList SpecificVehicleName = VehicleList::None;
    // Any: any kind (tested only on getting out).
    vc::VehicleType VehicleType = vc::VehicleType::Any;
    // How near the point the vehicle must stand when the player gets out (m).
    float Range = 10.0f;
    float PointRadius = 2.0f;
    std::string AtPointDialog;
    // The point this task placed, while it holds it.
    Ref<QwestVehiclePoint> point;

    void TaskStart() override;
    void Finished() override;
    void PlayerDeadEvent(DethType cause) override;
    void PointReachedByVehicleEvent(Vector3 position, BaseTask* task, DrivableVehicle* vehicle) override;
    void GetOutVehicleEvent(DrivableVehicle* vehicle) override;
    std::string_view KindName() const override { return "LeaveACarAtPointTask"; }

    // Gives the vehicle back to its pool (destroys it when the pool does not know it) once the player's
    // transform is no longer under it; never while the player is the transformer. With the player
    // facade it waits on a routine of the facade, without one it happens at once.
    static void TakeVehicleAway(DrivableVehicle* vehicle);
};

}  // namespace vc
