#pragma once
// RectMask2D: clips the element's children to its rectangle, for drawing and for pointers (a scroll
// view's viewport).
#include "engine/core/game_behaviour.h"

namespace engine {

class RectMask2D : public GameBehaviour {};

}  // namespace engine
