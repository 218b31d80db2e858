/*
 * Throws a wrecked car's wheels off sideways and puts them back before the wreck is used again.
 * Init records where the wheels sit, then detaches and pushes them; DeInitWithDelay later restores
 * those places and returns the wreck to the pool.
 */
#include "vehicles/destroyed_car.h"

#include "engine/physics/rigidbody.h"
#include "framework/pool/pool_manager.h"

namespace vc {

void DestroyedCar::Init() {
    // Recorded on the first use only, and before the wheels are detached, since detaching changes
    // their local pose.
    if (startedTranforms.empty()) {
        for (const auto* side : {&LeftWheels, &RightWheels}) {
            for (const Ref<Rigidbody>& wheel : *side) {
                if (Rigidbody* body = wheel.get()) {
                    const Transform& t = body->transform();
                    startedTranforms.push_back(
                        {Ref<GameObject>(body->gameObject()), t.localPosition(), t.localRotation()});
                }
            }
        }
    }
    const Vector3 right = transform().right();
    const auto pushOff = [](const std::vector<Ref<Rigidbody>>& wheels, Vector3 push) {
        for (const Ref<Rigidbody>& wheel : wheels) {
            Rigidbody* body = wheel.get();
            if (body == nullptr) continue;
            body->transform().SetParent(nullptr, true);
            body->AddForce(push, ForceMode::Impulse);
        }
    };
    pushOff(LeftWheels, right * -WheelPushStrength);
    pushOff(RightWheels, right * WheelPushStrength);
}

void DestroyedCar::DeInitWithDelay(float delay) {
    // An inactive wreck gets its wheels back at once and is not handed to the pool here.
    if (!gameObject()->activeInHierarchy()) {
        PutWheelsBack();
        return;
    }
    StartCoroutine(ReturnAfter(delay));
}

Routine DestroyedCar::ReturnAfter(float delay) {
    co_await WaitForSeconds{delay};
    // Must come before the return, as detached wheels are no longer part of the object the pool
    // takes back.
    PutWheelsBack();
    PoolManager::Instance()->ReturnToPool(gameObject());
}

void DestroyedCar::PutWheelsBack() {
    for (const StartedTranform& wheel : startedTranforms) {
        GameObject* object = wheel.Object.get();
        if (object == nullptr) continue;
        Transform& t = object->transform();
        // The recorded poses fit only wheels that were direct children of this object.
        t.SetParent(&transform(), false);
        t.SetLocalPosition(wheel.LocalPosition);
        t.SetLocalRotation(wheel.LocalRotation);
        if (Rigidbody* body = object->GetComponent<Rigidbody>()) {
            // Leftover motion would otherwise add to the next push.
            body->SetVelocity(Vector3::zero());
            body->SetAngularVelocity(Vector3::zero());
        }
    }
}

}  // namespace vc
