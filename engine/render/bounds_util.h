#pragma once
// TransformBounds: the world box around a local box moved by a matrix (used for frustum tests).
#include <cmath>

#include "engine/math/bounds.h"
#include "engine/math/matrix4x4.h"

namespace engine {

inline Bounds TransformBounds(const Bounds& local, const Matrix4x4& m) {
    Bounds out;
    out.center = m.MultiplyPoint3x4(local.center);
    const Vector3 e = local.extents;
    out.extents = {std::fabs(m(0, 0)) * e.x + std::fabs(m(0, 1)) * e.y + std::fabs(m(0, 2)) * e.z,
                   std::fabs(m(1, 0)) * e.x + std::fabs(m(1, 1)) * e.y + std::fabs(m(1, 2)) * e.z,
                   std::fabs(m(2, 0)) * e.x + std::fabs(m(2, 1)) * e.y + std::fabs(m(2, 2)) * e.z};
    return out;
}

}  // namespace engine
