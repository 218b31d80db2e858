/*
 * Remembers where the prop woke, gives it a rigidbody on the first accepted push, and takes that
 * body away again once the object is inactive in the hierarchy. Later pushes reuse the body.
 */
#include "world/pseudo_dynamic_object.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"

namespace vc {

namespace {
bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

void PseudoDynamicObject::Awake() {
    initialPosition = transform().position();
    initialRotation = transform().rotation();
}

void PseudoDynamicObject::OnDisable() {
    // Switching off the component alone, with the object still active, leaves the prop physical.
    if (!alreadyDynamic || gameObject()->activeInHierarchy()) return;
    alreadyDynamic = false;
    // ownRigidbody is set only for a body added here, so a scene body is left alone.
    if (Rigidbody* body = ownRigidbody.get()) Object::DestroyImmediate(body);
    ownRigidbody.Reset();
    transform().SetPositionAndRotation(initialPosition, initialRotation);
}

void PseudoDynamicObject::ReplaceOnDynamic(Vector3 force, Vector3 direction) {
    // Checked before any state changes, so a rejected push cannot turn the prop dynamic.
    if (!Finite(force) || !Finite(direction)) {
        if (!badPushLogged)
            Log::Error("PseudoDynamicObject " + gameObject()->name() + ": push is not finite; ignored");
        badPushLogged = true;
        return;
    }
    if (!alreadyDynamic) {
        alreadyDynamic = true;
        // A body already there is the scene's, and stays when the prop goes back to static.
        if (GetComponent<Rigidbody>() == nullptr) ownRigidbody = gameObject()->AddComponent<Rigidbody>();
        if (Rigidbody* body = GetComponent<Rigidbody>()) body->SetMass(static_cast<float>(BodyMass));
    }
    Rigidbody* body = GetComponent<Rigidbody>();
    if (body == nullptr) return;
    body->AddForce(force, ForceMode::Impulse);
    if (direction.SqrMagnitude() > 0.0f) body->AddTorque(direction, ForceMode::Impulse);
}

}  // namespace vc
