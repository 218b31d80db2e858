#include "camera/collision/volumetric_collision.h"

#include <algorithm>
#include <cmath>

#include "camera/config/collision_config.h"

namespace vc {

VolumetricCollision::VolumetricCollision(CollisionConfig* config_) : ViewCollision(config_) { hitList.reserve(40); }

int VolumetricCollision::SegmentCount(float segments) {
    if (!(segments > 0.0f)) return 0;
    // Every i below the segment count gets a ray; the ring has room for maxRays of them.
    if (segments >= static_cast<float>(maxRays)) return maxRays;
    return static_cast<int>(std::ceil(segments));
}

float VolumetricCollision::Process(Vector3 cameraTarget, Vector3 cameraDir, float distance) {
    const Vector2 cone = config->GetVector2("ConeRadius");
    const float tolerance = config->GetFloat("RaycastTolerance");
    const float segments = config->GetFloat("ConeSegments");
    const int n = SegmentCount(segments);
    const Vector3 cameraPoint = cameraTarget - cameraDir * distance;
    const Vector3 c = Vector3::Cross(cameraDir, Vector3::up());
    static constexpr Vector3 kNudge[4] = {Vector3::left(), Vector3::forward(), Vector3::right(), Vector3::back()};

    Vector3 span;
    for (int i = 0; i < n; ++i) {
        const Quaternion turn = Quaternion::AngleAxis(static_cast<float>(i) / segments * 360.0f, cameraDir);
        const Vector3 a = turn * (c * cone.x);
        const Vector3 b = turn * (c * cone.y);
        const Vector3 start = cameraTarget + a;
        span = (cameraPoint + b) - start;
        // Rays past the fourth also aim at the camera ring: left without a direction they would see nothing.
        const Vector3 direction = i < 4 ? span + kNudge[i] : span;
        rays[static_cast<std::size_t>(i)] = Ray(start, direction);
    }
    rayCount = n;
    const float length = tolerance + (n > 0 ? span.Magnitude() : 0.0f);

    // Only the rays set this frame: the others are unset or left over from a wider ring.
    hitList.clear();
    for (int i = 0; i < n; ++i) {
        const int count = Physics::RaycastNonAlloc(rays[static_cast<std::size_t>(i)], hitBuffer, length,
                                                   Physics::DefaultRaycastLayers, QueryTriggerInteraction::Collide);
        hitList.insert(hitList.end(), hitBuffer.begin(), hitBuffer.begin() + count);
    }
    SortByDistance(hitList);
    return ResolveHits(hitList, distance, tolerance - offset);
}

}  // namespace vc
