/*
 * Counts the enter and exit calls of water colliders and turns the count into the InWater flag at
 * the next CheckSurface. The flag can therefore lag behind the count until the next physics step,
 * while waterHeight changes at once on entry. Init runs the check without waiting for a step.
 */
#include "characters/sensors/water_sensor.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/physics/layer_mask.h"
#include "framework/flow/game_manager.h"

namespace vc {

void WaterSensor::Awake() {
    if (WaterLayerNumber == -1) WaterLayerNumber = LayerMask::NameToLayer("Water");
}

void WaterSensor::OnEnable() {
    if (DebugLog && GameManager::ShowDebugs) Log::Info("Сенсор воды проснулся.");
}

void WaterSensor::Init() {
    CheckSurface();
}

void WaterSensor::Reset() {
    lastEnteredTrigger = nullptr;
    waterTriggersCount = 0;
    waterHeight = defaultSurfaceHeight;
    currSurfaceStatePack.SetTypePack(false, false, false);
}

void WaterSensor::CheckSurface() {
    currSurfaceStatePack.InWater = waterTriggersCount > 0;
}

void WaterSensor::FixedUpdate() {
    CheckSurface();
}

void WaterSensor::OnTriggerEnter(Collider* other) {
    if (other == nullptr || other->gameObject()->layer() != WaterLayerNumber) return;
    // A repeated enter of the volume entered last is not counted twice.
    if (lastEnteredTrigger.get() == other) return;
    waterHeight = other->transform().position().y;
    ++waterTriggersCount;
    lastEnteredTrigger = other;
    if (DebugLog) Log::Info("Вошел в триггер: " + std::to_string(waterTriggersCount) + " " + other->name());
}

void WaterSensor::OnTriggerExit(Collider* other) {
    // A destroyed volume comes as null: it can no longer be told from dry ground.
    if (other == nullptr || other->gameObject()->layer() != WaterLayerNumber) return;
    // Forgotten so that entering this volume again counts; the check in OnTriggerEnter would skip
    // it otherwise.
    if (lastEnteredTrigger.get() == other) lastEnteredTrigger = nullptr;
    // Stops at 0: an exit arriving after Reset would give -1, and the next enter would only bring
    // the count to 0, read as dry.
    waterTriggersCount = std::max(0, waterTriggersCount - 1);
    if (DebugLog && GameManager::ShowDebugs)
        Log::Info("Вышел из триггера: " + std::to_string(waterTriggersCount));
}

}  // namespace vc
