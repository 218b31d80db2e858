/*
 * Runs one camera mode at a time and blends the view when modes change. Awake collects the modes
 * found beside the manager under the camera root and starts the configured one; SetMode swaps
 * modes and records the camera's pose as the start of a blend. Update refreshes the input and then
 * the mode. LateUpdate lets the mode finish its pose, replaces it with the blended one while a
 * transition lasts, and runs the effects last.
 */
#include "camera/camera_manager.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include "camera/effects/effect_manager.h"
#include "camera/input/input_manager.h"
#include "camera/math.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace vc {

namespace {
// Passed as the maximum speed, so the smoothing time alone governs how fast a blend moves.
constexpr float kNoSpeedLimit = std::numeric_limits<float>::infinity();
}

// --- CameraTransform -------------------------------------------------------------------------------

CameraManager::CameraTransform::CameraTransform() : rot(Quaternion::identity()) {}

// Captures what the camera shows now; SetMode uses it as the starting pose of a blend.
CameraManager::CameraTransform::CameraTransform(const Camera& camera)
    : pos(camera.transform().position()), rot(camera.transform().rotation()), fov(camera.fieldOfView) {}

// Expects the mode to have written its pose to the camera already. That pose is the target: the
// stored one is eased toward it and then written over it. Returns true while the blend still has
// some way to go.
bool CameraManager::CameraTransform::Interpolate(Camera& camera, float speed, float timeMax) {
    const float dt = Time::deltaTime();
    Transform& cam = camera.transform();
    const Vector3 camPos = cam.position();
    const Quaternion camRot = cam.rotation();
    // Uses the ratio left by the previous call, so smoothing tightens as the timeout approaches.
    const float smoothTime = speedRatio * speed;

    pos = Math::SmoothDamp(pos, camPos, posVel, smoothTime, kNoSpeedLimit, dt);

    const Vector3 current = rot.EulerAngles();
    const Vector3 target = camRot.EulerAngles();
    const Vector3 next{Math::SmoothDampAngle(current.x, target.x, rotVel.x, smoothTime, kNoSpeedLimit, dt),
                       Math::SmoothDampAngle(current.y, target.y, rotVel.y, smoothTime, kNoSpeedLimit, dt),
                       Math::SmoothDampAngle(current.z, target.z, rotVel.z, smoothTime, kNoSpeedLimit, dt)};
    // A NaN from the angle smoothing keeps last frame's rotation.
    if (!std::isnan(next.x) && !std::isnan(next.y) && !std::isnan(next.z)) rot = Quaternion::Euler(next);
    Math::CorrectRotationUp(rot);

    // The field of view has its own fixed smoothing time and does not depend on the ratio.
    fov = Math::SmoothDamp(fov, camera.fieldOfView, fovVel, 0.05f, kNoSpeedLimit, dt);

    // Measured against the mode's pose, before it is overwritten below.
    const Vector3 d = camPos - pos;
    // This is a squared distance, so the limit is about 0.03 units.
    const bool posDone = Vector3::Dot(d, d) < 0.001f;
    // A quaternion and its negative are the same rotation, hence the absolute value. Rounding can
    // push the result just above 1, where acos would return NaN, hence the clamp.
    float dot = std::fabs(Quaternion::Dot(camRot, rot));
    if (dot > 1.0f) dot = 1.0f;
    // The cutoff decides the rotation test: a dot of 0.999999 is about 0.16 degrees, so anything
    // closer counts as zero and anything farther exceeds the 0.001 limit.
    const float angle = dot > 0.999999f ? 0.0f : 2.0f * std::acos(dot) * Mathf::Rad2Deg;
    const bool rotDone = angle < 0.001f;
    const bool fovDone = std::fabs(camera.fieldOfView - fov) < 0.001f;

    timeout += dt;
    // With timeMax 2 and 0.5 elapsed the ratio is 0.75, and from 2 on it is 0. A timeMax of zero
    // or less gives 0 at once. Running out of time does not end the blend by itself; the three
    // closeness tests do.
    speedRatio = 1.0f - Mathf::Clamp01(timeMax > 0.0f ? timeout / timeMax : 1.0f);

    cam.SetPosition(pos);
    cam.SetRotation(rot);
    camera.fieldOfView = fov;
    return !(posDone && rotDone && fovDone);
}

// --- CameraManager ---------------------------------------------------------------------------------

// Its frame work comes before the rest of the frame's, its late work after all other late work.
CameraManager::CameraManager() {
    executionOrder = -100;
    lateUpdateOrder = 1000;
}

// Falls back to the main camera when there is no manager or its camera reference is empty.
Camera* CameraManager::DrivenCamera() {
    if (CameraManager* manager = Instance()) {
        if (Camera* camera = manager->OrlenCamera.get()) return camera;
    }
    return Camera::main();
}

// Only a successful search is cached, so calls made before a manager exists search again each
// time.
CameraManager* CameraManager::Instance() {
    if (CameraManager* kept = instance.get()) return kept;
    CameraManager* found = Object::FindObjectOfType<CameraManager>();
    if (found != nullptr) instance = found;
    return found;
}

void CameraManager::Awake() {
    if (CameraTarget.get() == nullptr) {
        Log::Warning("Empty CameraTarget! Creating dummy one...");
        CameraTarget = &GameObject::Create("DummyTarget")->transform();
    }
    instance = this;
    cameraModes.clear();
    currMode = nullptr;
    // An assigned camera wins, then one on this object, then the main camera.
    if (OrlenCamera.get() == nullptr) {
        Camera* own = GetComponent<Camera>();
        OrlenCamera = own != nullptr ? own : Camera::main();
    }
    RegisterModes();
    // currMode was cleared above, so SetMode finds no outgoing mode and the first one starts
    // without a blend.
    SetMode(ActivateModeOnStart.get(), false);
}

void CameraManager::RegisterModes() {
    Transform* parent = transform().parent();
    if (parent == nullptr) {
        Log::Error("CameraManager must be a child of the camera root; no camera modes registered.");
        return;
    }
    // Only direct children of the root are looked at, not deeper descendants.
    for (Transform* child : parent->children()) {
        CameraMode* mode = child->gameObject()->GetComponent<CameraMode>();
        if (mode == nullptr) continue;
        auto [it, added] = cameraModes.emplace(mode->Type(), Ref<CameraMode>(mode));
        if (!added) {
            // Keeping the first keeps the rig running; the duplicate stays out of the way.
            Log::Error(std::string("Camera Manager already contains a mode for '") + Modes::Name(mode->Type()) +
                       "' mode type; '" + child->gameObject()->name() + "' is ignored.");
        }
        // Every mode found is switched off, duplicates included; SetMode later switches on the one
        // it selects.
        child->gameObject()->SetActive(false);
    }
}

// A second manager being destroyed must not clear the reference to the registered one.
void CameraManager::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

// Asking for the mode already running changes nothing, not even FastTranslation. Passing null
// shuts the current mode down and leaves none active.
CameraMode* CameraManager::SetMode(CameraMode* cameraMode, bool fastTranslation) {
    CameraMode* current = currMode.get();
    if (cameraMode == current) return current;
    FastTranslation = fastTranslation;
    if (current != nullptr) {
        current->OnDeactivate();
        current->gameObject()->SetActive(false);
        // The blend starts from exactly what is on screen, a blend in progress included.
        if (Camera* cam = OrlenCamera.get()) {
            oldModeTransform = CameraTransform(*cam);
            transition = true;
        }
    }
    currMode = cameraMode;
    if (cameraMode == nullptr) return nullptr;
    // The mode has its target before Init, and its object is active before OnActivate and Reset
    // run.
    cameraMode->SetCameraTarget(CameraTarget.get());
    cameraMode->Init();
    cameraMode->gameObject()->SetActive(true);
    cameraMode->OnActivate();
    cameraMode->Reset();
    return cameraMode;
}

CameraMode* CameraManager::SetMode(Modes::Type modeType, bool fastTranslation) {
    CameraMode* mode = nullptr;
    try {
        mode = GetCameraModeByType(modeType);
    } catch (const std::runtime_error& e) {
        // An exception left to escape would end the game; the current mode and blend stay.
        Log::Error(e.what());
        return currMode.get();
    }
    return SetMode(mode, fastTranslation);
}

// Throws both for an unregistered type and for a mode whose reference has gone empty. SetMode by
// type catches this; any other caller has to handle it.
CameraMode* CameraManager::GetCameraModeByType(Modes::Type modeType) const {
    auto it = cameraModes.find(modeType);
    CameraMode* mode = it != cameraModes.end() ? it->second.get() : nullptr;
    if (mode == nullptr) {
        throw std::runtime_error(std::string("Camera Manager not contains moode for '") + Modes::Name(modeType) +
                                 "' mode type.");
    }
    return mode;
}

void CameraManager::ResetCameraMode() { SetMode(ActivateModeOnStart.get(), false); }

// Only the running mode is told now; the others receive the stored target when SetMode activates
// them.
void CameraManager::SetCameraTarget(Transform* target) {
    CameraTarget = target;
    if (CameraMode* mode = currMode.get()) mode->SetCameraTarget(target);
}

void CameraManager::SetCameraStatus(bool status) {
    if (Camera* cam = OrlenCamera.get()) cam->gameObject()->SetActive(status);
}

// Tests a small box around the point, so a point slightly outside the view can still count as
// visible. Without a camera the answer is false.
bool CameraManager::IsInCameraFrustrum(Vector3 point) const {
    const Camera* cam = OrlenCamera.get();
    if (cam == nullptr) return false;
    const std::array<Plane, 6> planes = cam->CalculateFrustumPlanes();
    return Camera::TestPlanesAABB(planes, Bounds(point, PointBounds));
}

void CameraManager::SetDefaultConfiguration(Modes::Type cameraMode, std::string configuration) {
    auto it = cameraModes.find(cameraMode);
    CameraMode* mode = it != cameraModes.end() ? it->second.get() : nullptr;
    if (mode == nullptr) {
        Log::Error(std::string("Camera Manager not contains moode for '") + Modes::Name(cameraMode) +
                   "' mode type.");
        return;
    }
    mode->DefaultConfiguration = std::move(configuration);
}

int CameraManager::RegisterTransitionCallback(OnTransitionFinished callback) {
    // Ids count upward and are not reused, so an old id cannot remove a newer listener.
    const int id = nextListenerId++;
    finishedCallbak.push_back({id, std::move(callback)});
    return id;
}

// An unknown id is ignored. The loop has to stop after erase, which invalidates the iterator.
void CameraManager::UnregisterTransitionCallback(int id) {
    for (auto it = finishedCallbak.begin(); it != finishedCallbak.end(); ++it) {
        if (it->id == id) {
            finishedCallbak.erase(it);
            return;
        }
    }
}

void CameraManager::Update() {
    CameraMode* mode = currMode.get();
    if (mode == nullptr) return;
    // The input record is refilled before the mode reads it.
    if (::vc::InputManager* input = ::vc::InputManager::Instance()) input->GameUpdate();
    mode->GameUpdate();
}

void CameraManager::FixedUpdate() {
    if (CameraMode* mode = currMode.get()) mode->FixedStepUpdate();
}

void CameraManager::LateUpdate() {
    CameraMode* mode = currMode.get();
    if (mode == nullptr) return;
    // At zero delta time the mode's late work is skipped, but the code below still runs.
    if (Time::deltaTime() > 0.0f) mode->PostUpdate();
    if (transition) {
        Camera* cam = OrlenCamera.get();
        // The null test comes first so the camera is never dereferenced when missing; a lost
        // camera ends the transition and listeners are still told.
        if (cam == nullptr || !oldModeTransform.Interpolate(*cam, TransitionSpeed(), TransitionTimeMax())) {
            // Cleared before the callbacks, so a listener that calls SetMode can begin a new
            // transition without it being cancelled here.
            transition = false;
            // A listener may register or unregister others while being told.
            const std::vector<Listener> listeners = finishedCallbak;
            for (const Listener& l : listeners) {
                if (l.call) l.call();
            }
        }
    }
    // Runs after the blend has written the camera, so the effects work on this frame's final pose.
    if (EffectManager* effects = EffectManager::Instance()) effects->PostUpdate();
}

}  // namespace vc
