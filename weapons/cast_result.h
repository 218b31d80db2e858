#pragma once
// CastResult: what a shot ray found: the object and entity hit, where, and whether it is someone to
// damage. TargetManager keeps one and every cast overwrites it, so callers read it at once.
#include "engine/prelude.h"

namespace vc {

class HitEntity;

enum class TargetType { Enemy = 0, Default = 1, UseObject = 2, None = 3 };

struct CastResult {
    // None on a miss.
    Ref<GameObject> TargetObject;
    // On a miss the ray's end point.
    Vector3 HitPosition;
    vc::TargetType TargetType = vc::TargetType::None;
    // Also set for a dead or friendly entity; none on a miss or a self-hit.
    Ref<vc::HitEntity> HitEntity;
    // Unit direction of the ray.
    Vector3 HitVector;
    // On a miss the full length.
    float RayLength = 0.0f;
};

}  // namespace vc
