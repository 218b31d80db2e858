/*
 * Records the driver's death and takes the driver out of the seat. InitOutOfVehicle and
 * DropRagdoll both end in LeaveSeat, which acts once until Init seats the driver again.
 */
#include "vehicles/dummy_driver.h"

#include "engine/core/log.h"
#include "framework/pool/pool_manager.h"

namespace vc {

void DummyDriver::DriverDie() {
    DriverDead = true;
    Log::Info("DummyDriver: the driver of \"" + gameObject()->name() + "\" died");
}

void DummyDriver::InitOutOfVehicle(bool force, HitEntity* disturber, bool isReplaceOnRagdoll) {
    (void)force;
    (void)disturber;
    (void)isReplaceOnRagdoll;
    LeaveSeat();
}

void DummyDriver::DropRagdoll(HitEntity* disturber, Vector3 direction, bool canWakeUp, bool inWater,
                              float waterHeight) {
    (void)disturber;
    (void)direction;
    (void)canWakeUp;
    (void)inWater;
    (void)waterHeight;
    LeaveSeat();
}

void DummyDriver::LeaveSeat() {
    if (!HaveDriver) return;
    // Cleared before the pool call, so a repeated request to leave, even from the pool's events,
    // stops at the check above.
    HaveDriver = false;
    // The pool's before-return events tell the vehicle its seat is free.
    if (!PoolManager::Instance()->ReturnToPool(gameObject())) {
        // An object the pool does not take back is detached, so it no longer follows the vehicle,
        // and is hidden.
        transform().SetParent(nullptr);
        gameObject()->SetActive(false);
    }
}

}  // namespace vc
