#include "missions/points/qwest_vehicle_point.h"

namespace vc {

void QwestVehiclePoint::SetRadius(float radius) {
    (void)radius;
}

void QwestVehiclePoint::OnEnable() {}

void QwestVehiclePoint::OnTriggerEnter(Collider* other) {
    (void)other;
}

}  // namespace vc
