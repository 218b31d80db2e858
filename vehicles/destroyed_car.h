#pragma once
// DestroyedCar: the wreck a dead vehicle leaves. Its wheels fly off to both sides when it is placed
// and sit back where they were before the wreck returns to the pool, so the next wreck has them.
#include <vector>

#include "engine/prelude.h"

namespace engine {
class Rigidbody;
}

namespace vc {

class DestroyedCar : public GameBehaviour {
public:
    struct StartedTranform {
        Ref<GameObject> Object;
        Vector3 LocalPosition;
        Quaternion LocalRotation = Quaternion::identity();
    };

    std::vector<Ref<Rigidbody>> LeftWheels;
    std::vector<Ref<Rigidbody>> RightWheels;
    float WheelPushStrength = 10.0f;
    std::vector<StartedTranform> startedTranforms;

    // Records the wheels' places once, then unparents them and pushes them off to their sides.
    void Init();
    // After 'delay' seconds puts the wheels back and returns the wreck to the pool.
    void DeInitWithDelay(float delay);

private:
    Routine ReturnAfter(float delay);
    void PutWheelsBack();
};

}  // namespace vc
