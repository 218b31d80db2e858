#pragma once
// ViewCollision: the base of the camera distance strategies (simple ray, sphere sweep, ray cone),
// with the classification of a hit collider (solid, trigger, ignored, see-through) they all share and
// the common walk over hits that turns the nearest solid hit into a distance and fades see-through ones.
#include <span>
#include <string_view>

#include "engine/physics/physics.h"
#include "engine/prelude.h"

namespace vc {

class CollisionConfig;

class ViewCollision {
public:
    enum class CollisionClass { Collision = 0, Trigger = 1, Ignore = 2, IgnoreTransparent = 3 };

    explicit ViewCollision(CollisionConfig* config_) : config(config_) {}
    virtual ~ViewCollision() = default;
    ViewCollision(const ViewCollision&) = delete;
    ViewCollision& operator=(const ViewCollision&) = delete;

    // The allowed camera distance from the look point along -cameraDir, wanted 'distance'.
    virtual float Process(Vector3 cameraTarget, Vector3 cameraDir, float distance) = 0;

    static CollisionClass GetCollisionClass(const Collider* collider, std::string_view ignoreTag,
                                            std::string_view transparentTag);
    // Hands the collider's object to the occluder fader.
    static void UpdateTransparency(const Collider* collider);

protected:
    // Walks hits sorted nearest first: the first solid one gives its distance minus 'tolerance',
    // see-through ones are faded; the result is at most 'distance' and at least "MinDistance".
    float ResolveHits(std::span<const RaycastHit> hits, float distance, float tolerance) const;
    static void SortByDistance(std::span<RaycastHit> hits);

    CollisionConfig* config;
};

}  // namespace vc
