#include "engine/render/light.h"

#include "engine/core/transform.h"
#include "engine/render/render_world.h"

namespace engine {

Vector3 Light::direction() const {
    const Vector3 d = transform().forward();
    return d.SqrMagnitude() > 0.0f ? d.Normalized() : DefaultDirection();
}

Light* Light::sun() {
    const RenderWorld* world = RenderWorld::Current();
    if (world == nullptr || world->lights.items().empty()) return nullptr;
    return world->lights.items().front();
}

void Light::OnEnable() {
    RenderWorld::Get().lights.Add(this, slot_);
}

void Light::OnDisable() {
    slot_.Leave();
}

}  // namespace engine
