#pragma once
// SimpleCollision: one ray from the look point back toward the camera.
#include <array>

#include "camera/collision/view_collision.h"

namespace vc {

class SimpleCollision : public ViewCollision {
public:
    using ViewCollision::ViewCollision;
    float Process(Vector3 cameraTarget, Vector3 cameraDir, float distance) override;

private:
    Ray ray;
    // The nearest hits of the last cast.
    std::array<RaycastHit, 32> hits;
};

}  // namespace vc
