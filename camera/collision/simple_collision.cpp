/*
 * Casts a single ray and leaves the choice of distance to ResolveHits, which needs the hits sorted
 * first.
 */
#include "camera/collision/simple_collision.h"

#include "camera/config/collision_config.h"

namespace vc {

float SimpleCollision::Process(Vector3 cameraTarget, Vector3 cameraDir, float distance) {
    const float tolerance = config->GetFloat("RaycastTolerance");
    ray = Ray(cameraTarget, -cameraDir);
    // Reaching past the wanted distance catches a wall just behind the camera: distance 5,
    // tolerance 0.3 and a wall at 5.1 give 4.8.
    const int count = Physics::RaycastNonAlloc(ray, hits, distance + tolerance, Physics::DefaultRaycastLayers,
                                               QueryTriggerInteraction::Collide);
    const std::span<RaycastHit> found(hits.data(), static_cast<std::size_t>(count));
    SortByDistance(found);
    return ResolveHits(found, distance, tolerance);
}

}  // namespace vc
