#pragma once
// RectMask2D: clips the element's children to its rectangle, for drawing and for pointers (a scroll
// view's viewport).
#include "engine/core/game_behaviour.h"
#include "engine/ui/ui_kind.h"
#include "engine/ui/ui_value.h"

namespace engine {

class RectMask2D : public GameBehaviour {
public:
    RectMask2D() { AddKindBits(ui_kind::kRectMask); }
    RectMask2D(const RectMask2D&) = default;

    void OnEnable() override { ui_detail::MarkUiChanged(); }
    void OnDisable() override { ui_detail::MarkUiChanged(); }
};

}  // namespace engine
