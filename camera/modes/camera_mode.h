#pragma once
// CameraMode: the base of the camera modes. A mode places the camera its own way; the manager calls
// it each frame (GameUpdate), each physics step (FixedStepUpdate) and after all other per-frame work
// (PostUpdate). The base frame work toggles the orthographic view and advances the config's blend.
#include <string>
#include <string_view>

#include "camera/modes/modes.h"
#include "engine/core/ref.h"
#include "engine/prelude.h"
#include "engine/render/camera.h"

namespace vc {

class CameraCollision;
class Config;
class InputManager;

class CameraMode : public GameBehaviour {
public:
    virtual Modes::Type Type() const = 0;
    virtual void Init();
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    virtual void SetCameraTarget(Transform* target);
    virtual void SetCameraConfigMode(std::string_view modeName);
    virtual void Reset() {}
    virtual void GameUpdate();
    virtual void FixedStepUpdate() {}
    virtual void PostUpdate() {}

    Config* Configuration() const;
    void EnableOrthoCamera(bool ortho);
    bool IsOrthoCamera() const;
    Vector3 GetTargetHeadPos() const;

    Ref<Transform> Target;
    bool EnableLiveGUI = false;
    std::string DefaultConfiguration = "Default";
    Ref<CameraCollision> collision;
    Ref<::vc::InputManager> InputManager;
    Ref<Camera> OrlenCamera;
    Ref<Config> config;
    Vector3 cameraTarget;
    float targetDistance = 0.0f;
    bool disableInput = false;

protected:
    // One step of the camera distance toward the collision's free distance: its clip speed going in,
    // its return speed going out. While something blocks the view ('freeDistance' below 'wanted')
    // the result never lies beyond the free distance: easing in would show the inside of the wall.
    static float EaseDistance(float current, float freeDistance, float wanted, const CameraCollision& coll);
};

}  // namespace vc
