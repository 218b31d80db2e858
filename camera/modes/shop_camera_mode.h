#pragma once
// ShopCameraMode: glides the camera to a viewpoint 2 units beside the item on display and looks at it
// (kind Shop). It has no tuning table and no config modes.
#include "camera/modes/camera_mode.h"

namespace vc {

class ShopCameraMode : public CameraMode {
public:
    Modes::Type Type() const override { return Modes::Type::Shop; }
    void Init() override;
    void SetCameraTarget(Transform* target) override;
    void GameUpdate() override;
    void SetCameraConfigMode(std::string_view modeName) override { (void)modeName; }

    // The fraction of the remaining way covered each frame.
    float CameraSpeed = 0.01f;
    Ref<GameObject> positionFinder;

private:
    void PlaceViewpoint();
};

}  // namespace vc
