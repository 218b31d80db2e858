#pragma once
// SurfaceSensor: a WaterSensor that also casts one ray straight down each physics step (from its
// position plus TransformPositionOffset, CheckingRayLenght long, against SurfaceLayerMask) and keeps
// whether it is above ground or above water and the highest ground and water surface the ray found.
// The ray writes into a fixed buffer of 10 hits: a step allocates nothing, and an 11th hit is not seen.
#include <array>
#include <vector>

#include "characters/sensors/water_sensor.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"

namespace vc {

class SurfaceSensor : public WaterSensor {
public:
    static constexpr int kMaxHits = 10;

    SurfaceSensor();
    SurfaceSensor(const SurfaceSensor& other);

    LayerMask SurfaceLayerMask = Physics::DefaultRaycastLayers;
    Vector3 TransformPositionOffset;
    float CheckingRayLenght = 3.0f;

    float CurrGroundSurfaceHeight() const { return groundHeight; }
    const SurfaceStatePack& CurrSurfaceStatePack() const { return currSurfaceStatePack; }
    bool AboveGround() const { return currSurfaceStatePack.AboveGround; }
    void SetAboveGround(bool above) { currSurfaceStatePack.AboveGround = above; }
    // The hits of the last check, nearest first.
    const std::vector<RaycastHit>& SurfaceRaycastHits() const { return surfaceRaycastHits; }

    void CheckSurface() override;

protected:
    void Awake() override;
    void FixedUpdate() override;

    std::vector<RaycastHit> surfaceRaycastHits;
    std::array<RaycastHit, kMaxHits> currentHits{};
    float groundHeight = defaultSurfaceHeight;
};

}  // namespace vc
