#include "engine/render/light.h"

#include "engine/core/transform.h"

namespace engine {

Light::~Light() {
    list_.Remove(slot_);
}

Vector3 Light::direction() const {
    const Vector3 d = transform().forward();
    return d.SqrMagnitude() > 0.0f ? d.Normalized() : DefaultDirection();
}

Light* Light::sun() {
    return list_.items().empty() ? nullptr : list_.items().front();
}

void Light::OnEnable() {
    list_.Add(this, slot_);
}

void Light::OnDisable() {
    list_.Remove(slot_);
}

}  // namespace engine
