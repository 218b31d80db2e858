#pragma once
// VolumetricCollision: a cone of rays from a ring around the look point to a wider ring around the
// camera point, so thin posts beside the line of sight also pull the camera in.
#include <array>
#include <vector>

#include "camera/collision/view_collision.h"

namespace vc {

class VolumetricCollision : public ViewCollision {
public:
    static constexpr int maxRays = 10;
    static constexpr float offset = -0.5f;

    explicit VolumetricCollision(CollisionConfig* config_);
    float Process(Vector3 cameraTarget, Vector3 cameraDir, float distance) override;

    // How many rays a "ConeSegments" value asks for: every i below it, at most maxRays.
    static int SegmentCount(float segments);

    // The rays of the last Process and how many were cast.
    const std::array<Ray, maxRays>& Rays() const { return rays; }
    int RayCount() const { return rayCount; }

private:
    std::vector<RaycastHit> hitList;
    std::array<Ray, maxRays> rays;
    std::array<RaycastHit, 10> hitBuffer;
    int rayCount = 0;
};

}  // namespace vc
