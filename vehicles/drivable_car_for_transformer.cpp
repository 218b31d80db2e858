#include "vehicles/drivable_car_for_transformer.h"

#include "characters/damage/damage_type.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "vehicles/vehicle_specific.h"
#include "world/status/driver_status.h"

namespace vc {

void DrivableCarForTransformer::Init() {
    // TODO: keep the health and paint between forms.
    DrivableCar::Init();
}

void DrivableCarForTransformer::FixedUpdate() {
    DriverStatus* driver = CurrentDriver.get();
    const Rigidbody* body = MainRigidbody();
    const vc::VehicleSpecific* specific = VehicleSpecificPrefab.get();
    if (driver != nullptr && driver->IsPlayer() && body != nullptr) {
        const float halfHeight = specific != nullptr ? specific->MaxHeight / 2.0f : 0.0f;
        if (body->position().y + halfHeight < waterDepth)
            driver->OnHit(DamageType::Water, nullptr, DamagePerDrow * Time::deltaTime(), Vector3::zero(),
                          Vector3::zero(), 0.0f);
    }
    DrivableCar::FixedUpdate();
}

}  // namespace vc
