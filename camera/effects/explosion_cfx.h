#pragma once
// ExplosionCFX: the camera shakes and is pushed along the line toward an explosion point by a spring.
#include "camera/effects/spring_effect.h"

namespace vc {

class ExplosionCFX : public SpringEffect {
public:
    // The explosion point; set before Play.
    Vector3 position{};
    float Size = 1.0f;
    float Speed = 10.0f;
    float size = 0.0f;
    Spring posSpring;
    // Unit vector from the camera toward the explosion point (zero when the camera is on it).
    Vector3 direction{};
    Vector3 diff{};

    void Init() override;

protected:
    void OnPlay() override;
    void OnUpdate() override;
};

}  // namespace vc
