/*
 * Adds a water test to the entry rule and switches the extra obstacle objects along with the base
 * obstacle.
 */
#include "vehicles/drivable_helicopter.h"

#include "characters/sensors/water_sensor.h"

namespace vc {

bool DrivableHelicopter::IsAbleToEnter() const {
    const vc::WaterSensor* sensor = WaterSensor.get();
    return DrivableVehicle::IsAbleToEnter() && !(sensor != nullptr && sensor->InWater());
}

// When the base refuses because an obstacle exists, the extras are left as they are; removal hides
// them every time.
bool DrivableHelicopter::AddObstacle() {
    if (!DrivableVehicle::AddObstacle()) return false;
    ShowAdditionalObstacles(true);
    return true;
}

void DrivableHelicopter::RemoveObstacle() {
    DrivableVehicle::RemoveObstacle();
    ShowAdditionalObstacles(false);
}

void DrivableHelicopter::ShowAdditionalObstacles(bool show) {
    for (const Ref<GameObject>& extra : AdditionalObstacles) {
        if (GameObject* object = extra.get()) object->SetActive(show);
    }
}

}  // namespace vc
