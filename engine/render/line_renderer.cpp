/*
 * Keeps a line's points behind range checks, and lists the enabled lines in the render world
 * through the slot each line holds.
 */
#include "engine/render/line_renderer.h"

#include <cstddef>

#include "engine/render/render_world.h"

namespace engine {

// Growing keeps the existing points and shrinking drops those at the end.
void LineRenderer::SetPositionCount(int count) {
    positions_.resize(count > 0 ? static_cast<std::size_t>(count) : 0, Vector3::zero());
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= positionCount()) return;
    positions_[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3::zero();
    return positions_[static_cast<std::size_t>(index)];
}

const std::vector<LineRenderer*>& LineRenderer::enabledLines() {
    // Static because the function returns a reference, which must outlive the call.
    static const std::vector<LineRenderer*> kNone;
    const RenderWorld* world = RenderWorld::Current();
    return world != nullptr ? world->lines.items() : kNone;
}

void LineRenderer::OnEnable() {
    RenderWorld::Get().lines.Add(this, slot_);
}

void LineRenderer::OnDisable() {
    slot_.Leave();
}

}  // namespace engine
