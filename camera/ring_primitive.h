#pragma once
// RingPrimitive: the flat elliptic ring geometry that shows a camera dead zone while debugging.
#include "engine/render/mesh.h"

namespace vc {

class RingPrimitive {
public:
    // Rebuilds the ring into 'mesh'. Radii and thickness are held to 0..100, segments to 3..100;
    // the ring faces down (it is meant to be shown turned half a turn about world right).
    static void Generate(engine::Mesh& mesh, float radiusA, float radiusB, float thickness, int segments);
};

}  // namespace vc
