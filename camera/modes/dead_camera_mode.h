#pragma once
// DeadCameraMode: circles slowly around the dead or ragdolled player at a fixed downward angle (kind
// Dead), tuned by the DeadConfig table on its own object.
#include "camera/modes/camera_mode.h"

namespace vc {

class DeadCameraMode : public CameraMode {
public:
    Modes::Type Type() const override { return Modes::Type::Dead; }
    void Init() override;
    void OnActivate() override;
    void PostUpdate() override;

    float rotX = 0.0f;
    float rotY = 0.0f;
    float angle = 0.0f;
};

}  // namespace vc
