#pragma once
// The turns every procedural humanoid clip builds its poses from. Positive pitch swings a hanging
// limb back and tips the spine forward; positive roll swings a hanging limb toward the character's
// right.
#include "engine/prelude.h"

namespace vc::humanoid::clip_angles {

inline constexpr float kTau = 2.0f * Mathf::PI;

inline Quaternion Pitch(float degrees) {
    return Quaternion::AngleAxis(degrees, Vector3::right());
}
inline Quaternion Yaw(float degrees) {
    return Quaternion::AngleAxis(degrees, Vector3::up());
}
inline Quaternion Roll(float degrees) {
    return Quaternion::AngleAxis(degrees, Vector3::forward());
}
inline float Positive(float v) {
    return v > 0.0f ? v : 0.0f;
}

}  // namespace vc::humanoid::clip_angles
