#pragma once
// CameraCollision: the one service the camera modes ask where the camera may stand. It answers how far
// the look point may stay toward the follow point (a fraction of the head-to-look-point line) and how
// far behind the look point the camera may go, and it switches the camera's near clip plane when the
// camera comes close. The ray strategy is chosen by the collision table's "CollisionAlgorithm".
#include <memory>
#include <string_view>

#include "camera/collision/simple_collision.h"
#include "camera/collision/spherical_collision.h"
#include "camera/collision/target_collision.h"
#include "camera/collision/view_collision.h"
#include "camera/collision/volumetric_collision.h"
#include "engine/core/ref.h"
#include "engine/prelude.h"
#include "engine/render/camera.h"
#include "framework/scene_instance.h"

namespace vc {

class CollisionConfig;

class CameraCollision : public GameBehaviour {
public:
    CameraCollision() = default;
    CameraCollision(const CameraCollision& other);
    ~CameraCollision() override;

    // The one set at creation, null when none.
    static CameraCollision* Instance();
    static constexpr float DistanceToSwitchNearClipPlanes = 2.0f;
    static constexpr float LowDistanceNearClipPlanes = 0.07f;

    void ProcessCollision(Vector3 cameraTarget, Vector3 targetHead, Vector3 dir, float distance,
                          float& collisionTarget, float& collisionDistance);
    void SetCollisionConfig(std::string_view modeName);
    void Enable(bool status);
    float GetClipSpeed() const;
    float GetReturnSpeed() const;
    float GetTargetClipSpeed() const;
    float GetReturnTargetSpeed() const;
    float GetHeadOffset() const;
    float GetRaycastTolerance() const;

    ViewCollision::CollisionClass GetCollisionClass(Collider* coll) const;
    // "Simple", "Spherical", "Volumetric"; null for any other text.
    ViewCollision* GetCollisionAlgorithm(std::string_view algorithm) const;

    // The camera whose near clip plane is driven.
    Camera* DrivenCamera() const;
    float NearClipPlaneSet() const { return cameraNearClipPlanes; }

    bool Enabled = true;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ResolveCamera();
    void SetNearClipPlane(float value);

    Ref<Camera> camera;
    Ref<CollisionConfig> config;
    std::unique_ptr<TargetCollision> targetCollision;
    std::unique_ptr<SimpleCollision> simpleCollision;
    std::unique_ptr<VolumetricCollision> volumetricCollision;
    std::unique_ptr<SphericalCollision> sphericalCollision;
    float standartNeapClipPlane = 0.0f;
    float cameraNearClipPlanes = -1.0f;
    bool reportedUnknownAlgorithm = false;

    static inline SceneInstance<CameraCollision> instance_;
};

}  // namespace vc
