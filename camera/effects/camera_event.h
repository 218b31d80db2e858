#pragma once
// CameraEvent: a trigger that starts a camera effect of the chosen kind when something enters it.
#include "camera/effects/camera_effects.h"
#include "engine/prelude.h"

namespace vc {

class CameraEvent : public GameBehaviour {
public:
    CameraEffects::Type Type = CameraEffects::Type::Explosion;

    // Creates the effect through the manager and plays it; false when there is no manager or kind.
    bool Trigger();

protected:
    void OnTriggerEnter(Collider* other) override;
};

}  // namespace vc
