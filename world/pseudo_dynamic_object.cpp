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

void PseudoDynamicObject::ReplaceOnDynamic(Vector3 force, Vector3 direction) {
    if (!Finite(force) || !Finite(direction)) {
        if (!badPushLogged)
            Log::Error("PseudoDynamicObject " + gameObject()->name() + ": push is not finite; ignored");
        badPushLogged = true;
        return;
    }
    if (!alreadyDynamic) {
        alreadyDynamic = true;
        Rigidbody* body = GetComponent<Rigidbody>();
        if (body == nullptr) body = gameObject()->AddComponent<Rigidbody>();
        if (body != nullptr) body->SetMass(static_cast<float>(BodyMass));
        ownRigidbody = body;
    }
    Rigidbody* body = ownRigidbody.get();
    if (body == nullptr) return;
    body->AddForce(force, ForceMode::Impulse);
    if (direction.SqrMagnitude() > 0.0f) body->AddTorque(direction, ForceMode::Impulse);
}

}  // namespace vc
