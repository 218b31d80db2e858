#pragma once
// WaterSensor: counts the water volumes (trigger colliders on the "Water" layer) its trigger collider
// is inside, and so knows whether it is in water and how high the surface of the last one entered is.
// Each physics step refreshes the state (CheckSurface); SurfaceSensor adds a ray down to the ground.
#include "characters/sensors/surface_state_pack.h"
#include "engine/physics/collider.h"
#include "engine/prelude.h"

namespace vc {

class WaterSensor : public GameBehaviour {
public:
    // The height that means no water seen.
    static constexpr float defaultSurfaceHeight = -1000.0f;
    // Resolved from the layer "Water" when the first sensor is made.
    static inline int WaterLayerNumber = -1;

    bool DebugLog = false;

    bool InWater() const { return currSurfaceStatePack.InWater; }
    bool AboveWater() const { return currSurfaceStatePack.AboveWater; }
    float CurrWaterSurfaceHeight() const { return waterHeight; }
    int WaterTriggersCount() const { return waterTriggersCount; }

    virtual void Init();
    // Forgets every water volume and the surface heights seen.
    virtual void Reset();
    virtual void CheckSurface();
    void CheckWaterTriggers() {}

protected:
    void Awake() override;
    void Start() override {}
    void OnEnable() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

    float waterHeight = defaultSurfaceHeight;
    SurfaceStatePack currSurfaceStatePack;
    int waterTriggersCount = 0;
    Ref<Collider> lastEnteredTrigger;
};

}  // namespace vc
