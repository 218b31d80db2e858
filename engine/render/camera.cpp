/*
 * Works out the view through which a scene is seen and converts points between world, viewport and
 * screen. The projection and view matrices are rebuilt from the public fields and the transform on
 * each call, so there is no cached state to refresh after a change. The frustum planes and the
 * world-to-screen path multiply by those matrices, while the way back goes through a camera-space
 * point and the inverse pose. Enabling puts the camera on the current runtime's ordered list,
 * which main() searches.
 */
#include "engine/render/camera.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector4.h"
#include "engine/render/render_world.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {
// Keeps the perspective divide finite for points in the eye's own plane.
constexpr float kMinDepth = 1e-7f;

// Dividing the whole row by the normal's length makes plane distances come out in world units,
// which the box test needs to compare them with extents. Row (0, 0, 2, 6) gives normal (0, 0, 1)
// and distance 3. A row without a direction returns the default plane instead of dividing by zero.
Plane MakePlane(Vector4 row) {
    Plane p;
    const Vector3 n{row.x, row.y, row.z};
    const float length = n.Magnitude();
    if (length <= 0.0f) return p;
    p.normal = n / length;
    p.distance = row.w / length;
    return p;
}
}  // namespace

// Written by hand because a Slot cannot be copied; slot_ is left out and starts unlisted. A new
// setting has to be added here too, or copies silently lose it.
Camera::Camera(const Camera& other)
    : GameBehaviour(other),
      fieldOfView(other.fieldOfView),
      nearClipPlane(other.nearClipPlane),
      farClipPlane(other.farClipPlane),
      orthographic(other.orthographic),
      orthographicSize(other.orthographicSize),
      aspect_(other.aspect_),
      aspectSet_(other.aspectSet_) {}

Camera* Camera::main() {
    const RenderWorld* world = RenderWorld::Current();
    if (world == nullptr) return nullptr;
    // The list keeps its order, so among several tagged cameras the one enabled earliest wins;
    // disabling and enabling it again moves it to the end.
    for (Camera* camera : world->cameras.items()) {
        if (camera->CompareTag(MainCameraTag)) return camera;
    }
    return nullptr;
}

void Camera::OnEnable() {
    RenderWorld::Get().cameras.Add(this, slot_);
}

void Camera::OnDisable() {
    slot_.Leave();
}

int Camera::pixelWidth() const {
    return Renderer::Current()->width();
}
int Camera::pixelHeight() const {
    return Renderer::Current()->height();
}

float Camera::aspect() const {
    // A set aspect returns before the renderer is asked, so the matrices can then be built without
    // a current renderer.
    if (aspectSet_) return aspect_;
    const int w = pixelWidth();
    const int h = pixelHeight();
    // A screen without a size yet (minimised window) gets a square view rather than a broken matrix.
    if (w <= 0 || h <= 0) return 1.0f;
    return static_cast<float>(w) / static_cast<float>(h);
}

void Camera::SetAspect(float value) {
    aspect_ = value;
    aspectSet_ = true;
}

void Camera::ResetAspect() {
    aspect_ = 0.0f;
    aspectSet_ = false;
}

Matrix4x4 Camera::projectionMatrix() const {
    const float a = aspect();
    if (orthographic) {
        // Size 5 with aspect 2 spans x from -10 to 10 and y from -5 to 5.
        return Matrix4x4::Ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize,
                                orthographicSize, nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, a, nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // The transform's scale never stretches the view.
    const Transform& t = transform();
    // The rightmost factor applies first: the eye moves to the origin, then the world turns by the
    // inverse rotation. Swapping them would turn the offset wrongly.
    return Matrix4x4::Rotate(Quaternion::Inverse(t.rotation())) * Matrix4x4::Translate(-t.position());
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    const Transform& t = transform();
    // Unit scale keeps this the exact inverse of worldToCameraMatrix, which the viewport-to-world
    // conversion relies on.
    return Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one());
}

std::array<Plane, 6> Camera::CalculateFrustumPlanes() const {
    return CalculateFrustumPlanes(projectionMatrix() * worldToCameraMatrix());
}

std::array<Plane, 6> Camera::CalculateFrustumPlanes(const Matrix4x4& m) {
    // Each clip-space bound -w <= x, y, z <= w is a plane in world space: row3 +/- row i.
    const Vector4 r0 = m.GetRow(0);
    const Vector4 r1 = m.GetRow(1);
    const Vector4 r2 = m.GetRow(2);
    const Vector4 r3 = m.GetRow(3);
    return {MakePlane(r3 + r0), MakePlane(r3 - r0), MakePlane(r3 + r1),
            MakePlane(r3 - r1), MakePlane(r3 + r2), MakePlane(r3 - r2)};
}

bool Camera::TestPlanesAABB(std::span<const Plane> planes, const Bounds& bounds) {
    for (const Plane& plane : planes) {
        // The box corner furthest along the normal decides whether anything of the box is in front.
        const Vector3 n = plane.normal;
        // With extents (1, 2, 3) and normal (0.6, 0.8, 0) the reach is 2.2: a centre 2 behind the
        // plane still passes, one 3 behind fails. The test is conservative, so a box outside near
        // a frustum corner may pass.
        const float reach = std::fabs(n.x) * bounds.extents.x + std::fabs(n.y) * bounds.extents.y +
                            std::fabs(n.z) * bounds.extents.z;
        if (plane.GetDistanceToPoint(bounds.center) + reach < 0.0f) return false;
    }
    return true;
}

Vector3 Camera::WorldToViewportPoint(Vector3 position) const {
    const Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(position);
    const Vector4 clip = projectionMatrix() * Vector4(view, 1.0f);
    float w = clip.w;
    // The clamp keeps w's sign, so a point just behind the eye does not switch sides.
    if (std::fabs(w) < kMinDepth) w = w < 0.0f ? -kMinDepth : kMinDepth;
    // Clip x / w of 0.5 becomes 0.75. z is the camera-space depth, not clip depth, so the result
    // can go straight back into ViewportToWorldPoint; it is negative behind the camera.
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 position) const {
    const Vector3 v = WorldToViewportPoint(position);
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ViewportToCameraPoint(Vector3 viewport) const {
    const float ndcX = viewport.x * 2.0f - 1.0f;
    const float ndcY = viewport.y * 2.0f - 1.0f;
    const float a = aspect();
    if (orthographic) return {ndcX * orthographicSize * a, ndcY * orthographicSize, viewport.z};
    const float halfHeight = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    // The visible half height grows with depth: at 60 degrees, aspect 2 and depth 10, viewport (1,
    // 0.5) gives about (11.5, 0, 10).
    return {ndcX * halfHeight * a * viewport.z, ndcY * halfHeight * viewport.z, viewport.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 position) const {
    return cameraToWorldMatrix().MultiplyPoint3x4(ViewportToCameraPoint(position));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 position) const {
    const int w = pixelWidth();
    const int h = pixelHeight();
    // A screen without a size maps to the view's centre rather than dividing by zero.
    const Vector3 viewport{w > 0 ? position.x / static_cast<float>(w) : 0.5f,
                           h > 0 ? position.y / static_cast<float>(h) : 0.5f, position.z};
    return ViewportToWorldPoint(viewport);
}

Ray Camera::ScreenPointToRay(Vector3 position) const {
    // The incoming z is ignored. In perspective nearClipPlane must not be 0, or the origin would
    // fall on the eye and leave no direction.
    const Vector3 origin = ScreenToWorldPoint({position.x, position.y, nearClipPlane});
    const Vector3 direction = orthographic ? transform().forward() : origin - transform().position();
    return Ray(origin, direction);
}

}  // namespace engine
