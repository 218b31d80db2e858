#pragma once
// Input: one entry of the input record: the value a preset wrote this frame for one InputType.
#include <variant>

#include "camera/input/input_type.h"
#include "engine/math/vector2.h"

namespace vc {

// Empty until first written; a bool for buttons, a 2D vector for Rotate and Move.
using InputValue = std::variant<std::monostate, bool, engine::Vector2>;

struct Input {
    // Written by the preset this frame; cleared at the start of each refresh.
    bool Valid = false;
    InputType Type = InputType::Pan;
    // Keeps its last content while Valid is false.
    InputValue Value;
    // A disabled record is never written, so it stays invalid.
    bool Enabled = false;
};

}  // namespace vc
