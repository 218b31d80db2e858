/*
 * Turns the water count of the base class and one downward ray into state flags and surface
 * heights. Each physics step runs CheckSurface, which sets the flags anew, so a value given to
 * SetAboveGround lasts only until the next check. The heights instead keep their last value while
 * the ray finds no such surface.
 */
#include "characters/sensors/surface_sensor.h"

#include <algorithm>

namespace vc {

SurfaceSensor::SurfaceSensor() {
    // Room for a full buffer, so the assign in CheckSurface need not grow the vector.
    surfaceRaycastHits.reserve(kMaxHits);
}

SurfaceSensor::SurfaceSensor(const SurfaceSensor& other)
    : WaterSensor(other),
      SurfaceLayerMask(other.SurfaceLayerMask),
      TransformPositionOffset(other.TransformPositionOffset),
      CheckingRayLenght(other.CheckingRayLenght),
      groundHeight(other.groundHeight) {
    surfaceRaycastHits.reserve(kMaxHits);
}

void SurfaceSensor::Awake() {
    WaterSensor::Awake();
    groundHeight = waterHeight;
}

void SurfaceSensor::FixedUpdate() {
    CheckSurface();
}

void SurfaceSensor::CheckSurface() {
    SurfaceStatePack& state = currSurfaceStatePack;
    state.InWater = waterTriggersCount > 0;
    const Vector3 origin = transform().position() + TransformPositionOffset;
    const int count =
        Physics::RaycastNonAlloc(origin, Vector3::down(), currentHits, CheckingRayLenght, SurfaceLayerMask);
    surfaceRaycastHits.assign(currentHits.begin(), currentHits.begin() + count);
    state.AboveGround = false;
    state.AboveWater = false;
    bool waterSeen = false;
    bool groundSeen = false;
    for (const RaycastHit& hit : surfaceRaycastHits) {
        const float y = hit.point.y;
        if (hit.collider->gameObject()->layer() == WaterLayerNumber) {
            state.AboveWater = true;
            // The first water hit replaces the last step's height and later ones can only raise
            // it: 2 then 5 gives 5. In water the height taken by OnTriggerEnter stays.
            if (!state.InWater) waterHeight = waterSeen ? std::max(waterHeight, y) : y;
            waterSeen = true;
        } else {
            state.AboveGround = true;
            groundHeight = groundSeen ? std::max(groundHeight, y) : y;
            groundSeen = true;
        }
    }
    if (state.InWater) state.AboveWater = false;
}

}  // namespace vc
