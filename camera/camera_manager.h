#pragma once
// CameraManager: the one camera rig of the game scene. It keeps one camera mode per kind, runs the
// current mode in the frame, physics-step and late phases, blends the camera from the on-screen pose
// to the new mode's pose on every switch, and applies the camera effects last.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "camera/modes/camera_mode.h"
#include "camera/modes/modes.h"
#include "engine/core/ref.h"
#include "engine/prelude.h"
#include "engine/render/camera.h"

namespace vc {

class CameraManager : public GameBehaviour {
public:
    // The blended camera pose and its smoothing state.
    struct CameraTransform {
        Vector3 pos;
        Quaternion rot;
        float fov = 60.0f;
        Vector3 posVel;
        Vector3 rotVel;  // degrees per second, one per Euler axis
        float fovVel = 0.0f;
        float timeout = 0.0f;
        float speedRatio = 1.0f;

        CameraTransform();
        explicit CameraTransform(const Camera& camera);
        // One blend step toward the pose the camera holds now; writes the blended pose back on the
        // camera. False once the blend has arrived.
        bool Interpolate(Camera& camera, float speed, float timeMax);
    };
    using OnTransitionFinished = std::function<void()>;

    CameraManager();

    static CameraManager* Instance();
    // The camera the rig drives: the manager's, else the scene's main camera (null without either).
    static Camera* DrivenCamera();

    CameraMode* SetMode(CameraMode* cameraMode, bool FastTranslation);
    // An unregistered kind is logged and leaves the current mode as it is.
    CameraMode* SetMode(Modes::Type modeType, bool fastTranslation);
    // Throws std::runtime_error("Camera Manager not contains moode for '<Name>' mode type.").
    CameraMode* GetCameraModeByType(Modes::Type modeType) const;
    void ResetCameraMode();
    void SetCameraTarget(Transform* target);
    void SetCameraStatus(bool status);
    bool IsInCameraFrustrum(Vector3 point) const;
    CameraMode* GetCurrentCameraMode() const { return currMode.get(); }
    void SetDefaultConfiguration(Modes::Type cameraMode, std::string configuration);
    int RegisterTransitionCallback(OnTransitionFinished callback);
    void UnregisterTransitionCallback(int id);
    float TransitionSpeed() const { return FastTranslation ? FastTransitionSpeed : NormalTransitionSpeed; }
    float TransitionTimeMax() const { return FastTranslation ? FastTransitionTimeMax : NormalTransitionTimeMax; }
    bool InTransition() const { return transition; }

    Ref<Camera> OrlenCamera;
    float NormalTransitionSpeed = 0.5f;
    float NormalTransitionTimeMax = 1.0f;
    float FastTransitionSpeed = 0.2f;
    float FastTransitionTimeMax = 0.5f;
    bool FastTranslation = false;
    Ref<CameraMode> ActivateModeOnStart;
    Ref<Transform> CameraTarget;
    static inline Vector3 PointBounds{0.1f, 0.1f, 0.1f};

protected:
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    // After all other late work (its own order): the mode's late step, the blend, the effects.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct Listener {
        int id;
        OnTransitionFinished call;
    };
    void RegisterModes();

    std::map<Modes::Type, Ref<CameraMode>> cameraModes;
    bool transition = false;
    Ref<CameraMode> currMode;
    CameraTransform oldModeTransform;
    std::vector<Listener> finishedCallbak;
    int nextListenerId = 1;

    static inline Ref<CameraManager> instance;
};

}  // namespace vc
