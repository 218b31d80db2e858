#include "vehicles/drivable_car_for_transformer.h"

#include "characters/damage/damage_type.h"
#include "characters/sensors/water_sensor.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "vehicles/vehicle_specific.h"
#include "vehicles/vehicle_status.h"
#include "world/status/driver_status.h"

namespace vc {

// The vehicle's own leaving-the-pool steps, but the car keeps the paint and the health it had in its
// other form, and only a water sensor it already has is started.
void DrivableCarForTransformer::Init() {
    if (VehicleControllerPrefab.get() == nullptr)
        Log::Error(gameObject()->name() + " DrivableVehicle is missing VehicleControllerPrefab");
    if (VehicleStatus* status = GetVehicleStatus()) status->Initialization(false);
    ApplyCenterOfMass(VehiclePoints.CenterOfMass.get());
    ChangeBodyColor(BodyRenderers);
    if (vc::WaterSensor* sensor = WaterSensor.get()) sensor->Init();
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
