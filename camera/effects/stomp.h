#pragma once
// Stomp: a spring bounce of the camera along the world up axis.
#include "camera/effects/spring_effect.h"

namespace vc {

class Stomp : public SpringEffect {
public:
    Spring spring;

    void Init() override;

protected:
    void OnPlay() override;
    void OnUpdate() override;
};

}  // namespace vc
