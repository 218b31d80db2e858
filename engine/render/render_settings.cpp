/*
 * Reads and changes share the current RenderWorld's look; without a Runtime, reads get constant
 * defaults while Edit aborts through RenderWorld::Get.
 */
#include "engine/render/render_settings.h"

#include "engine/render/render_world.h"

namespace engine {

const RenderSettings::Values& RenderSettings::current() {
    static const Values kDefaults;
    const RenderWorld* world = RenderWorld::Current();
    return world != nullptr ? world->look : kDefaults;
}

RenderSettings::Values& RenderSettings::Edit() {
    return RenderWorld::Get().look;
}

}  // namespace engine
