/*
 * Sorts colliders into classes and turns a list of hits into one camera distance. A strategy
 * casts, calls SortByDistance and passes the result to ResolveHits, which classifies each hit,
 * takes the distance from the first solid one and hands see-through ones to TransparencyManager.
 */
#include "camera/collision/view_collision.h"

#include <algorithm>

#include "camera/config/collision_config.h"
#include "camera/collision/ignore_collision.h"
#include "camera/collision/transparency_manager.h"
#include "camera/collision/transparent_collision.h"

namespace vc {

namespace {
// TagOf returns a reference, so its fallback has to outlive the call.
const std::string kEmpty;

const std::string& TagOf(const CollisionConfig* config, const char* key) {
    if (config == nullptr) return kEmpty;
    const std::string* value = config->GetString(key);
    return value != nullptr ? *value : kEmpty;
}
}  // namespace

// The order of the tests decides mixed cases: a trigger that is also marked see-through stays a
// Trigger and is not faded, and an ignore marker wins over a see-through one. A marker that does
// not apply to the current mode falls through to the tag tests.
ViewCollision::CollisionClass ViewCollision::GetCollisionClass(const Collider* collider, std::string_view ignoreTag,
                                                               std::string_view transparentTag) {
    if (collider == nullptr) return CollisionClass::Ignore;
    if (collider->isTrigger()) return CollisionClass::Trigger;
    const GameObject* obj = collider->gameObject();
    if (const IgnoreCollision* ignore = obj->GetComponent<IgnoreCollision>()) {
        if (ignore->IsWorkingForCurrentCamera()) return CollisionClass::Ignore;
    }
    if (obj->CompareTag(ignoreTag)) return CollisionClass::Ignore;
    if (obj->GetComponent<TransparentCollision>() != nullptr || obj->CompareTag(transparentTag)) {
        return CollisionClass::IgnoreTransparent;
    }
    return CollisionClass::Collision;
}

void ViewCollision::UpdateTransparency(const Collider* collider) {
    if (collider == nullptr) return;
    // Instance creates the fader if there is none yet, so the first see-through hit can add an
    // object to the scene.
    TransparencyManager::Instance()->UpdateObject(collider->gameObject());
}

float ViewCollision::ResolveHits(std::span<const RaycastHit> hits, float distance, float tolerance) const {
    const std::string& ignoreTag = TagOf(config, "IgnoreCollisionTag");
    const std::string& transparentTag = TagOf(config, "TransparentCollisionTag");
    float result = distance;
    bool blocked = false;
    for (const RaycastHit& hit : hits) {
        switch (GetCollisionClass(hit.collider, ignoreTag, transparentTag)) {
            case CollisionClass::Collision:
                // Later solid hits are farther away and must not overwrite the first. With
                // distance 5 and tolerance 0.3, solid hits at 3 and 4 give 2.7. The walk still
                // continues, so see-through objects beyond the wall are faded too.
                if (!blocked) {
                    result = hit.distance - tolerance;
                    blocked = true;
                }
                break;
            case CollisionClass::IgnoreTransparent:
                UpdateTransparency(hit.collider);
                break;
            case CollisionClass::Trigger:
            case CollisionClass::Ignore:
                break;
        }
    }
    if (result > distance) result = distance;
    // Applied last, so the minimum wins over both the hit and the wanted distance: a hit at 0.6
    // less 0.3 with a minimum of 0.5 gives 0.5.
    const float minDistance = config != nullptr ? config->GetFloat("MinDistance") : 0.0f;
    if (result < minDistance) result = minDistance;
    return result;
}

void ViewCollision::SortByDistance(std::span<RaycastHit> hits) {
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

}  // namespace vc
