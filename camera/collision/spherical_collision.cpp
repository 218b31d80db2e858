/*
 * Tests whether the sphere's starting place is already blocked, then either sweeps the sphere or
 * casts a ray toward the camera. Both branches fill the same hit buffer, which is sorted and
 * resolved in one place with the sphere's own tolerance setting.
 */
#include "camera/collision/spherical_collision.h"

#include "camera/config/collision_config.h"

namespace vc {

bool SphericalCollision::SolidOverlap(Vector3 center, float radius) {
    const std::string* ignoreTag = config->GetString("IgnoreCollisionTag");
    const std::string* transparentTag = config->GetString("TransparentCollisionTag");
    const int count = Physics::OverlapSphereNonAlloc(center, radius, overlaps, Physics::AllLayers,
                                                     QueryTriggerInteraction::Collide);
    const std::string_view ignore = ignoreTag != nullptr ? std::string_view(*ignoreTag) : std::string_view();
    const std::string_view transparent =
        transparentTag != nullptr ? std::string_view(*transparentTag) : std::string_view();
    for (int i = 0; i < count; ++i) {
        // Only solid colliders count, so standing in a trigger or a see-through object does not
        // force the ray branch.
        if (GetCollisionClass(overlaps[static_cast<std::size_t>(i)], ignore, transparent) ==
            CollisionClass::Collision) {
            return true;
        }
    }
    return false;
}

float SphericalCollision::Process(Vector3 cameraTarget, Vector3 cameraDir, float distance) {
    const float r = config->GetFloat("SphereCastRadius");
    const float tolerance = config->GetFloat("SphereCastTolerance");
    // The cast runs along -cameraDir, so this centre lies on the far side of the look point from
    // the camera. With a unit direction the sphere just touches the look point.
    Vector3 origin = cameraTarget + cameraDir * r;
    int count = 0;
    if (SolidOverlap(origin, r)) {
        // Already inside something: a sweep would miss it, so step further in and use a ray.
        origin += cameraDir * r;
        ray = Ray(origin, -cameraDir);
        count = Physics::RaycastNonAlloc(ray, hits, tolerance + distance - r, Physics::DefaultRaycastLayers,
                                         QueryTriggerInteraction::Collide);
    } else {
        ray = Ray(origin, -cameraDir);
        // The extra r makes up for the start in front of the look point: with r 0.2 and distance 5
        // the centre travels 5.2 and ends at the wanted camera position.
        count = Physics::SphereCastNonAlloc(origin, r, ray.direction, hits, distance + r,
                                            Physics::DefaultRaycastLayers, QueryTriggerInteraction::Collide);
    }
    const std::span<RaycastHit> found(hits.data(), static_cast<std::size_t>(count));
    SortByDistance(found);
    return ResolveHits(found, distance, tolerance);
}

}  // namespace vc
