#pragma once
// AxisOption and ControlStyle: the settings the on-screen sticks and pads share: which axes a
// control writes, and how a pad turns finger motion into a value.
#include <cstdint>

namespace vc {

enum class AxisOption : std::int32_t { Both = 0, OnlyHorizontal = 1, OnlyVertical = 2 };

enum class ControlStyle : std::int32_t { Absolute = 0, Relative = 1, Swipe = 2, Look = 3 };

}  // namespace vc
