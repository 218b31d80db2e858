#pragma once
// SphericalCollision: a small sphere swept from just in front of the look point back toward the
// camera (a ray instead when the sphere already starts inside something solid).
#include <array>

#include "camera/collision/view_collision.h"

namespace vc {

class SphericalCollision : public ViewCollision {
public:
    using ViewCollision::ViewCollision;
    float Process(Vector3 cameraTarget, Vector3 cameraDir, float distance) override;

private:
    // Whether a solid collider overlaps the sphere.
    bool SolidOverlap(Vector3 center, float radius);

    Ray ray;
    // The nearest hits of the last cast.
    std::array<RaycastHit, 32> hits;
    std::array<Collider*, 32> overlaps{};
};

}  // namespace vc
