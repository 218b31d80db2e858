#pragma once
// RagdollDrowning: holds a drowned ragdoll up at the water surface. Once initialised with the
// ragdoll's hips and the water height, each physics step pushes the hips up in proportion to how far
// they are below the surface, damps their drift and spin and eases them toward the surface, so the
// body floats instead of sinking. A ragdoll the player cannot see goes back to the pool instead, whole.
#include "engine/physics/rigidbody.h"
#include "engine/prelude.h"

namespace vc {

class RagdollDrowning : public GameBehaviour {
public:
    // The letter after "For" is a Cyrillic с (U+0441): the name is kept as the rest of the
    // game writes it.
    static constexpr float FloatingForсe = 1100.0f;
    static constexpr float ClampVelocity = 0.5f;

    // Floats the body whose hips are 'hips' at the height 'hight'; the hips stop at once.
    void Init(Transform* hips, float hight);

    float WaterHight() const { return waterHight; }
    Rigidbody* Hips() const { return hips.get(); }
    bool IsInit() const { return isInit; }

protected:
    void FixedUpdate() override;
    void OnDisable() override;

private:
    // True when the ragdoll went back to the pool because the player cannot see it.
    bool ReturnedOutOfSight();

    float waterHight = 0.0f;
    Ref<Rigidbody> hips;
    bool isInit = false;
};

}  // namespace vc
