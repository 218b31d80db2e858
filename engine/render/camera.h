#pragma once
// Camera: the view a scene is seen through, placed by its object's transform. It gives the projection
// and view matrices, the six frustum planes with a box test, and conversions between world points,
// viewport points (0..1) and screen points (pixels, origin at the bottom left; z is the depth in front
// of the camera in world units). Drawing is the renderer's business, not the camera's.
#include <array>
#include <span>

#include "engine/core/game_behaviour.h"
#include "engine/math/bounds.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/plane.h"
#include "engine/math/ray.h"
#include "engine/math/vector3.h"
#include "engine/render/enabled_list.h"

namespace engine {

class Camera : public GameBehaviour {
public:
    static constexpr const char* MainCameraTag = "MainCamera";

    Camera() = default;
    // A copy takes the settings; it joins the enabled cameras when it is enabled itself.
    Camera(const Camera& other);
    Camera& operator=(const Camera&) = delete;

    // The current runtime's first enabled camera, on an active object, whose object is tagged
    // "MainCamera"; null when there is none.
    static Camera* main();

    // Vertical field of view in degrees (perspective only).
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    // Half the view's height in world units (orthographic only).
    float orthographicSize = 5.0f;

    // Width over height: the screen's unless set; ResetAspect goes back to following the screen.
    float aspect() const;
    void SetAspect(float value);
    void ResetAspect();

    // The screen size in pixels (the current renderer's drawable area).
    int pixelWidth() const;
    int pixelHeight() const;

    // Camera space is the camera's own frame: +X right, +Y up, looking down +Z. The projection maps it
    // to clip space with depth -1 at the near plane and +1 at the far plane.
    Matrix4x4 projectionMatrix() const;
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;

    // Left, right, bottom, top, near, far; the normals point into the frustum.
    std::array<Plane, 6> CalculateFrustumPlanes() const;
    static std::array<Plane, 6> CalculateFrustumPlanes(const Matrix4x4& worldToProjection);
    // True when the box lies inside or crosses every plane (it is not wholly behind any of them).
    static bool TestPlanesAABB(std::span<const Plane> planes, const Bounds& bounds);

    Vector3 WorldToViewportPoint(Vector3 position) const;
    Vector3 WorldToScreenPoint(Vector3 position) const;
    // z of the argument is the depth in front of the camera.
    Vector3 ViewportToWorldPoint(Vector3 position) const;
    Vector3 ScreenToWorldPoint(Vector3 position) const;
    // Starts on the near plane; points away from the eye (perspective) or along the view (orthographic).
    Ray ScreenPointToRay(Vector3 position) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // Camera-space point at the viewport point's x, y and the given depth.
    Vector3 ViewportToCameraPoint(Vector3 viewport) const;

    float aspect_ = 0.0f;
    bool aspectSet_ = false;

    EnabledList<Camera, true>::Slot slot_;
};

}  // namespace engine
