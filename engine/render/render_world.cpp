/*
 * Finds the current Runtime's RenderWorld, which even a plain read creates if it is not there yet.
 * Get relies on Current and aborts when that gives null.
 */
#include "engine/render/render_world.h"

#include <cstdlib>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {

RenderWorld* RenderWorld::Current() {
    Runtime* runtime = Runtime::Current();
    if (runtime == nullptr) return nullptr;
    // A reference, so the new world is stored in the Runtime itself.
    std::shared_ptr<RenderWorld>& world = runtime->renderWorld();
    if (!world) world = std::make_shared<RenderWorld>();
    return world.get();
}

RenderWorld& RenderWorld::Get() {
    RenderWorld* world = Current();
    if (world == nullptr) {
        Log::Error("engine: the renderer's scene needs a Runtime; none exists");
        std::abort();
    }
    return *world;
}

}  // namespace engine
