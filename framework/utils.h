#pragma once
// Utils: copying a transform pose, and the poses of matching children, from one hierarchy to another
// (used to lay a ragdoll over the body it replaces).
#include "engine/prelude.h"

namespace vc {

class Utils {
public:
    // Copies local position, rotation and scale from ethalon to subject, then into each child of
    // subject that matches a child of ethalon: the one at the same index when it has the same name,
    // else the first of that name. Unmatched children are skipped.
    static void CopyTransforms(const Transform& ethalon, Transform& subject);
};

}  // namespace vc
