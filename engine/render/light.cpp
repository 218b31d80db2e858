/*
 * Puts enabled lights on the render world's list, takes them off when disabled, and finds the sun
 * by scanning that list for the first directional light.
 */
#include "engine/render/light.h"

#include "engine/core/transform.h"
#include "engine/render/render_world.h"

namespace engine {

// A zero-length forward axis cannot be normalized, so the default direction stands in.
Vector3 Light::direction() const {
    const Vector3 d = transform().forward();
    return d.SqrMagnitude() > 0.0f ? d.Normalized() : DefaultDirection();
}

Light* Light::sun() {
    const RenderWorld* world = RenderWorld::Current();
    if (world == nullptr) return nullptr;
    // A flash or lamp must never be taken for the sun.
    for (Light* light : world->lights.items()) {
        if (light->type == LightType::Directional) return light;
    }
    return nullptr;
}

void Light::OnEnable() {
    RenderWorld::Get().lights.Add(this, slot_);
}

void Light::OnDisable() {
    slot_.Leave();
}

}  // namespace engine
