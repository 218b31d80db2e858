#pragma once
// TargetCollision: how far the look point may stay toward the follow point so that the line from the
// character's head to it stays clear of walls.
#include <array>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/prelude.h"

namespace vc {

class CollisionConfig;

class TargetCollision {
public:
    static constexpr const char* IgnoreCollisionTag = "IgnoreCollisionTag";
    static constexpr const char* TransparentCollisionTag = "TransparentCollisionTag";
    static constexpr const char* TargetSphereRadius = "TargetSphereRadius";

    explicit TargetCollision(CollisionConfig* config_);

    // The fraction in [0, 1] of the head-to-look-point line the look point may keep.
    float CalculateTarget(Vector3 targetHead, Vector3 cameraTarget);

private:
    std::vector<RaycastHit> hitList;
    CollisionConfig* config;
    std::array<RaycastHit, 10> hitBuffer;
};

}  // namespace vc
