/*
 * Builds the look-point check and the three distance strategies over one settings table in Awake,
 * reads the normal near clip plane from it in Start, and then serves queries. ProcessCollision
 * shortens the head-to-look-point line first, has the chosen strategy measure the camera distance
 * from the shortened point, and last picks the near clip plane from that distance. The strategies
 * hold a plain pointer to the table and expect it to be there, so ProcessCollision runs them only
 * while config is set.
 */
#include "camera/collision/camera_collision.h"

#include "camera/camera_manager.h"
#include "camera/config/collision_config.h"
#include "engine/core/log.h"

namespace vc {

// Copies only the Enabled flag. The strategies are owned through unique_ptr and tied to the
// source's table, so the copy starts without them until its own Awake builds a set.
CameraCollision::CameraCollision(const CameraCollision& other) : GameBehaviour(other), Enabled(other.Enabled) {}

CameraCollision::~CameraCollision() = default;

CameraCollision* CameraCollision::Instance() { return instance_.get(); }

void CameraCollision::Awake() {
    instance_.Keep(this);
    Enabled = true;
    ResolveCamera();
    config = GetComponent<CollisionConfig>();
    if (config == nullptr) {
        Log::Error("CameraCollision: no CollisionConfig on \"" + gameObject()->name() +
                   "\"; the camera keeps its wanted distance");
    }
    // May be null here: the strategies are still built, and the config check in ProcessCollision
    // keeps them from being run.
    CollisionConfig* table = config.get();
    targetCollision = std::make_unique<TargetCollision>(table);
    simpleCollision = std::make_unique<SimpleCollision>(table);
    volumetricCollision = std::make_unique<VolumetricCollision>(table);
    sphericalCollision = std::make_unique<SphericalCollision>(table);
}

void CameraCollision::Start() {
    if (config == nullptr) return;
    // Looked up again so that a camera the manager received after this object's Awake is the one
    // whose plane gets set.
    ResolveCamera();
    standartNeapClipPlane = config->GetFloat("NearClipPlane");
    SetNearClipPlane(standartNeapClipPlane);
}

void CameraCollision::OnDestroy() {
    instance_.Forget(this);
}

// The manager's camera replaces whatever is held on each call; the scene's main camera is taken
// only while none is held.
void CameraCollision::ResolveCamera() {
    CameraManager* manager = CameraManager::Instance();
    if (manager != nullptr && manager->OrlenCamera != nullptr) {
        camera = manager->OrlenCamera.get();
    } else if (camera == nullptr) {
        camera = Camera::main();
    }
}

void CameraCollision::SetNearClipPlane(float value) {
    // Remembered even without a camera, because ProcessCollision compares against this value to
    // decide whether a switch is due.
    cameraNearClipPlanes = value;
    if (Camera* cam = camera.get()) cam->nearClipPlane = value;
}

void CameraCollision::ProcessCollision(Vector3 cameraTarget, Vector3 targetHead, Vector3 dir, float distance,
                                       float& collisionTarget, float& collisionDistance) {
    if (Enabled && config != nullptr) {
        // Must come before the strategy runs, which starts from the point this fraction gives: at
        // 0.5 the camera distance is measured from halfway between head and look point.
        collisionTarget = targetCollision->CalculateTarget(targetHead, cameraTarget);
        const std::string* algorithm = config->GetSelection("CollisionAlgorithm");
        // A missing setting and an unknown name both end up as a null strategy and share the
        // one-time error below.
        if (ViewCollision* strategy = algorithm != nullptr ? GetCollisionAlgorithm(*algorithm) : nullptr) {
            distance = strategy->Process(Vector3::Lerp(targetHead, cameraTarget, collisionTarget), dir, distance);
        } else if (!reportedUnknownAlgorithm) {
            // Without a strategy the camera keeps its wanted distance; said once, not every frame.
            reportedUnknownAlgorithm = true;
            Log::Error("CameraCollision: unknown \"CollisionAlgorithm\" \"" +
                       (algorithm != nullptr ? *algorithm : std::string()) +
                       "\"; expected \"Simple\", \"Spherical\" or \"Volumetric\"");
        }
    } else {
        // Switched off or without a table, the look point keeps its full line and the wanted
        // distance passes through unchanged.
        collisionTarget = 1.0f;
    }
    collisionDistance = distance;

    // This runs with collision switched off too. A distance of 1.9 selects the 0.07 plane, while
    // exactly 2.0 still selects the normal one.
    const float wanted = collisionDistance < DistanceToSwitchNearClipPlanes ? LowDistanceNearClipPlanes
                                                                             : standartNeapClipPlane;
    // The exact float comparison holds because the stored value is a plain copy of the value last
    // set, so the camera is looked up and written only on a change.
    if (wanted != cameraNearClipPlanes) {
        ResolveCamera();
        SetNearClipPlane(wanted);
    }
}

void CameraCollision::SetCollisionConfig(std::string_view modeName) {
    if (config != nullptr) config->SetCameraMode(modeName);
}

void CameraCollision::Enable(bool status) { Enabled = status; }

// Like the getters below it down to GetRaycastTolerance, this reads the table on every call and
// gives 0 without one, so a caller that divides by the result must allow for zero.
float CameraCollision::GetClipSpeed() const { return config != nullptr ? config->GetFloat("ClipSpeed") : 0.0f; }
float CameraCollision::GetReturnSpeed() const { return config != nullptr ? config->GetFloat("ReturnSpeed") : 0.0f; }
float CameraCollision::GetTargetClipSpeed() const {
    return config != nullptr ? config->GetFloat("TargetClipSpeed") : 0.0f;
}
float CameraCollision::GetReturnTargetSpeed() const {
    return config != nullptr ? config->GetFloat("ReturnTargetSpeed") : 0.0f;
}
float CameraCollision::GetHeadOffset() const { return config != nullptr ? config->GetFloat("HeadOffset") : 0.0f; }
float CameraCollision::GetRaycastTolerance() const {
    return config != nullptr ? config->GetFloat("RaycastTolerance") : 0.0f;
}

ViewCollision::CollisionClass CameraCollision::GetCollisionClass(Collider* coll) const {
    // Either tag may be null, from a missing table or a missing setting, so each is tested before
    // it is dereferenced.
    const std::string* ignoreTag = config != nullptr ? config->GetString("IgnoreCollisionTag") : nullptr;
    const std::string* transparentTag = config != nullptr ? config->GetString("TransparentCollisionTag") : nullptr;
    return ViewCollision::GetCollisionClass(coll, ignoreTag != nullptr ? std::string_view(*ignoreTag) : "",
                                            transparentTag != nullptr ? std::string_view(*transparentTag) : "");
}

// The match is exact and case-sensitive: "simple" gives null. The returned strategy stays owned by
// this object, and is null before Awake.
ViewCollision* CameraCollision::GetCollisionAlgorithm(std::string_view algorithm) const {
    if (algorithm == "Simple") return simpleCollision.get();
    if (algorithm == "Spherical") return sphericalCollision.get();
    if (algorithm == "Volumetric") return volumetricCollision.get();
    return nullptr;
}

Camera* CameraCollision::DrivenCamera() const { return camera.get(); }

}  // namespace vc
