#pragma once
// SimpleWheelController: on each wheel collider, puts the wheel model where its collider says each
// frame, and lets an airborne wheel grow (up to 1.5 times) so a car that lands catches the ground,
// shrinking it back once grounded.
#include "engine/prelude.h"
#include "framework/slow_update_proc.h"

namespace engine {
class WheelCollider;
}

namespace vc {

class SimpleWheelController : public GameBehaviour {
public:
    static constexpr float RadiusUpdatePeriod = 0.1f;
    static constexpr float MaxRadiusFactor = 1.5f;

    // Its own collider when unset.
    Ref<WheelCollider> Wheel;
    // The first child when unset.
    Ref<Transform> WheelModel;
    // A bicycle wheel with a point takes x and z from it.
    Ref<Transform> WheelPoint;
    bool IsBikeWheel = false;
    float maxWheelRadius = 0.0f, startWheelRadius = 0.0f, startSuspensionDistance = 0.0f;

    // The collider starts over: the radius and suspension it woke with, no spin, no contact.
    void ResetWheelCollider();

protected:
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void UpdateRadius();
    SlowUpdateProc slowUpdate;
};

}  // namespace vc
