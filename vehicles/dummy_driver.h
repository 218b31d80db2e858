#pragma once
// DummyDriver: the NPC at the wheel of a traffic vehicle. So far what its hit box needs (the NPC
// template whose status it copies), its death (logged), and leaving the seat: the seat is given up
// (back to the pool) until drivers get their get-out sequence and ragdolls.
#include "engine/prelude.h"
#include "framework/pool/i_initable.h"

namespace vc {

class HitEntity;

class DummyDriver : public GameBehaviour, public IInitable {
public:
    // The NPC template of the driver.
    Ref<GameObject> DriverNPC;
    bool DriverDead = false;
    // A driver model sits in the vehicle.
    bool HaveDriver = true;

    // A driver taken from the pool sits alive in its seat.
    void Init() override {
        DriverDead = false;
        HaveDriver = true;
    }
    void DeInit() override {}
    void DriverDie();
    // Leaves the vehicle; 'force' when the player pulls a living driver out.
    void InitOutOfVehicle(bool force, HitEntity* disturber, bool isReplaceOnRagdoll);
    // Thrown out at once, pushed along 'direction'.
    void DropRagdoll(HitEntity* disturber, Vector3 direction, bool canWakeUp, bool inWater,
                     float waterHeight);

private:
    void LeaveSeat();
};

}  // namespace vc
