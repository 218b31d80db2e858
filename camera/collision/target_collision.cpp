/*
 * Casts a ray from the head toward the look point and turns the nearest solid hit into the
 * fraction of that line to keep. Only solid hits count; triggers, ignored and see-through objects
 * are passed over, and no fading is requested here.
 */
#include "camera/collision/target_collision.h"

#include <algorithm>

#include "camera/config/collision_config.h"
#include "camera/collision/view_collision.h"

namespace vc {

// Reserving the buffer's size up front lets the assign on each call reuse the memory.
TargetCollision::TargetCollision(CollisionConfig* config_) : config(config_) { hitList.reserve(hitBuffer.size()); }

float TargetCollision::CalculateTarget(Vector3 targetHead, Vector3 cameraTarget) {
    const float radius = config->GetFloat(TargetSphereRadius);
    const Vector3 toTarget = cameraTarget - targetHead;
    const float length = toTarget.Magnitude();
    // Head and look point together: there is no line to keep clear.
    if (!(length > 0.00001f)) return 1.0f;
    const Vector3 n = toTarget / length;

    // The ray reaches R past one metre from the head, whatever the head-to-look-point distance.
    const int count = Physics::RaycastNonAlloc(targetHead, n, hitBuffer, radius + n.Magnitude(),
                                               Physics::DefaultRaycastLayers, QueryTriggerInteraction::Collide);
    hitList.assign(hitBuffer.begin(), hitBuffer.begin() + count);
    // The loop below returns at the first solid hit, so the nearest must come first.
    std::sort(hitList.begin(), hitList.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });

    const std::string* ignoreTag = config->GetString(IgnoreCollisionTag);
    const std::string* transparentTag = config->GetString(TransparentCollisionTag);
    const std::string_view ignore = ignoreTag != nullptr ? std::string_view(*ignoreTag) : std::string_view();
    const std::string_view transparent =
        transparentTag != nullptr ? std::string_view(*transparentTag) : std::string_view();
    for (const RaycastHit& hit : hitList) {
        if (ViewCollision::GetCollisionClass(hit.collider, ignore, transparent) !=
            ViewCollision::CollisionClass::Collision) {
            continue;
        }
        // Stops the look point one radius before the wall. With radius 0.2 and length 0.5, a hit
        // at 0.6 gives 0.8, a hit at 0.1 gives -0.2 and so 0, and a hit at 0.9 gives 1.4 and so 1.
        const float fraction = (hit.distance - radius) / length;
        if (fraction < 0.0f) return 0.0f;
        return std::min(fraction, 1.0f);
    }
    return 1.0f;
}

}  // namespace vc
