#pragma once
// PseudoDynamicObject: a static city prop that turns into a free physics body when something hits
// it hard (an explosion, a kick). Its body stays until the prop leaves the active hierarchy (its
// sector is stashed); then it is static again at the place it woke at.
#include "engine/prelude.h"

namespace engine {
class Rigidbody;
}

namespace vc {

class PseudoDynamicObject : public GameBehaviour {
public:
    // Mass of the rigid body the prop gets when it turns physical.
    int BodyMass = 100;

    // Turns the prop physical once and pushes it: 'force' as an impulse, 'direction' as an angular
    // impulse.
    void ReplaceOnDynamic(Vector3 force, Vector3 direction);
    bool IsDynamic() const { return alreadyDynamic; }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    Vector3 initialPosition;
    Quaternion initialRotation = Quaternion::identity();
    Ref<Rigidbody> ownRigidbody;
    bool alreadyDynamic = false;
    bool badPushLogged = false;
};

}  // namespace vc
