#include "engine/render/line_renderer.h"

#include <cstddef>

namespace engine {

LineRenderer::~LineRenderer() {
    list_.Remove(slot_);
}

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

void LineRenderer::OnEnable() {
    list_.Add(this, slot_);
}

void LineRenderer::OnDisable() {
    list_.Remove(slot_);
}

}  // namespace engine
