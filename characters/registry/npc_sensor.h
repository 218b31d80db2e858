#pragma once
// NPCSensor: the trigger volume with which a smart NPC notices possible targets: hit entities that
// enter it become targets, and the drivers or statuses of the vehicles that do.
#include "engine/prelude.h"

namespace engine {
class Collider;
}

namespace vc {

class HitEntity;
class SmartHumanoidController;

class NPCSensor : public GameBehaviour {
public:
    // What a vehicle entering the sensor offers (the vehicle code answers through FindVehicle).
    struct VehicleOnCollider {
        bool found = false;
        HitEntity* driver = nullptr;
        bool driverIsVulnerable = false;
        HitEntity* status = nullptr;
    };
    static inline VehicleOnCollider (*FindVehicle)(Collider* collider) = nullptr;

    bool DebugLog = false;
    Ref<SmartHumanoidController> SmartNpcController;

protected:
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;
};

}  // namespace vc
