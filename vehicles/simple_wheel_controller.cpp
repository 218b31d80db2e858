#include "vehicles/simple_wheel_controller.h"

namespace vc {

void SimpleWheelController::Awake() {
    if (WheelModel.get() == nullptr && transform().childCount() > 0) WheelModel = transform().GetChild(0);
    slowUpdate = SlowUpdateProc([this] { UpdateRadius(); }, RadiusUpdatePeriod);
}

void SimpleWheelController::Update() {}

void SimpleWheelController::FixedUpdate() {
    slowUpdate.ProceedOnFixedUpdate();
}

void SimpleWheelController::UpdateRadius() {}

void SimpleWheelController::ResetWheelCollider() {}

}  // namespace vc
