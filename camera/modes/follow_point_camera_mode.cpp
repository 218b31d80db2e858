/*
 * Keeps a smoothed point near the target and stands the camera behind it. The physics side moves
 * targetPos toward the filtered target and turns the collision result into a camera distance and a
 * look-point fraction; the late side turns input into yaw and pitch, blends the look point and
 * places the camera. The two sides meet in targetPos, targetDistance and currCollisionTargetDist.
 * InitFollowPoint must run before the first step so that the filter starts on the target. The
 * dead-zone, spring and rotation steps read config unchecked, so callers test it first.
 */
#include "camera/modes/follow_point_camera_mode.h"

#include <cmath>
#include <memory>

#include "camera/collision/camera_collision.h"
#include "camera/config/config.h"
#include "camera/math.h"
#include "camera/ring_primitive.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace vc {

namespace {

constexpr float kRingRadius = 3.0f;
constexpr float kRingThickness = 0.1f;
constexpr int kRingSegments = 50;
constexpr float kRingHeight = 2.0f;

// The ring is built facing down: half a turn about its right axis shows it from above.
Quaternion RingFlip() { return Quaternion::Euler(180.0f, 0.0f, 0.0f); }

}  // namespace

void FollowPointCameraMode::OnActivate() {
    if (Config* cfg = config.get()) cfg->SetCameraMode(DefaultConfiguration);
    activateTimeout = 1.0f;
}

void FollowPointCameraMode::Reset() { activateTimeout = 1.0f; }

Vector3 FollowPointCameraMode::TargetPosition() const {
    const Transform* target = Target.get();
    return target != nullptr ? target->position() : targetPos;
}

Vector3 FollowPointCameraMode::TargetForward() const {
    const Transform* target = Target.get();
    return target != nullptr ? target->forward() : Vector3::forward();
}

bool FollowPointCameraMode::DeadZoneIsZero(Vector2 zone) { return zone.SqrMagnitude() <= Mathf::Epsilon; }

void FollowPointCameraMode::InitFollowPoint() {
    const Vector3 position = TargetPosition();
    lastTargetPos = position;
    // One ring for the mode's life, however often it is selected.
    if (dbgRing && debugRing.get() == nullptr) {
        GameObject* ring = GameObject::Create("DebugRing");
        auto mesh = std::make_shared<Mesh>();
        RingPrimitive::Generate(*mesh, kRingRadius, kRingRadius, kRingThickness, kRingSegments);
        ring->AddComponent<MeshRenderer>(std::move(mesh), Material::Create(Color::red()));
        ring->transform().SetRotation(RingFlip());
        debugRing = ring;
    }
    // Runs on every initialisation, so an existing ring is hidden again once dbgRing is off.
    if (GameObject* ring = debugRing.get()) ring->SetActive(dbgRing);
    targetFilter = PositionFilter(10, 1.0f);
    targetFilter.Reset(position);
    resetTimeout = 0.0f;
}

Vector3 FollowPointCameraMode::GetOffsetPos() const {
    const Config* cfg = config.get();
    const Camera* cam = OrlenCamera.get();
    if (cfg == nullptr || cam == nullptr || !cfg->IsVector3("TargetOffset")) return Vector3::zero();
    const Vector3 o = cfg->GetVector3("TargetOffset");
    const Transform& t = cam->transform();
    // Forward and right are flattened, so the height offset comes from o.y alone, however the
    // camera is pitched.
    return Math::VectorXZ(t.forward()) * o.z + Math::VectorXZ(t.right()) * o.x + Vector3::up() * o.y;
}

void FollowPointCameraMode::UpdateDebugRing(Vector2 zone) {
    GameObject* ring = debugRing.get();
    if (!dbgRing || ring == nullptr) return;
    if (MeshRenderer* renderer = ring->GetComponent<MeshRenderer>(); renderer != nullptr && renderer->mesh) {
        RingPrimitive::Generate(*renderer->mesh, zone.x, zone.y, kRingThickness, kRingSegments);
    }
    const Camera* cam = OrlenCamera.get();
    Vector3 forward = cam != nullptr ? Math::VectorXZ(cam->transform().forward()) : Vector3::zero();
    // A camera looking straight down has no horizontal heading, and LookRotation needs a
    // direction, so world forward stands in.
    if (forward.SqrMagnitude() <= Mathf::Epsilon) forward = Vector3::forward();
    ring->transform().SetPositionAndRotation(targetPos + Vector3::up() * kRingHeight,
                                              Quaternion::LookRotation(forward) * RingFlip());
}

bool FollowPointCameraMode::UpdateDeadZone() {
    const Vector2 zone = config->GetVector2("DeadZone");
    if (DeadZoneIsZero(zone)) return false;
    UpdateDebugRing(zone);
    const Vector3 d = targetFilter.GetValue() - targetPos;
    const float length = d.Magnitude();
    // A point on the follow point has no direction to trail in (and a zone given negative would
    // otherwise divide by zero here).
    if (length <= 1e-5f) return true;
    // The radius computed below always lies between the two zone sizes, so a point nearer than
    // both is inside in every direction.
    if (length <= zone.x && length <= zone.y) return true;
    const Vector3 n = d / length;
    const Camera* cam = OrlenCamera.get();
    // Camera space makes zone.x the sideways size and zone.y the depth size, whichever way the
    // camera faces.
    const Vector3 local = cam != nullptr ? cam->transform().InverseTransformDirection(n) : n;
    const float theta = std::atan2(local.x, local.z);
    const float sx = zone.x * std::sin(theta);
    const float cy = zone.y * std::cos(theta);
    // With a zone of (2, 1), a target straight to the side gives r = 2, one straight ahead gives
    // 1, and one at 45 degrees gives sqrt(2 + 0.5), about 1.58.
    const float r = std::sqrt(sx * sx + cy * cy);
    if (length <= r) return true;
    // The goal moves only by the part outside the zone: at length 3 and r = 2 the follow point
    // heads 1 unit toward the target, which leaves the target on the edge.
    targetPos = Math::SmoothDamp(targetPos, targetPos + n * (length - r), springVelocity, config->GetFloat("Spring"),
                                 Mathf::Infinity, Time::deltaTime());
    return true;
}

void FollowPointCameraMode::UpdateFollowPoint() {
    // True also covers a target resting inside the zone; the spring must not run then, or it would
    // pull the follow point in.
    if (UpdateDeadZone()) return;
    targetPos = Math::SmoothDamp(targetPos, targetFilter.GetValue(), springVelocity, config->GetFloat("Spring"),
                                 Mathf::Infinity, Time::deltaTime());
}

void FollowPointCameraMode::UpdateCollision(float distance) {
    CameraCollision* coll = collision.get();
    const Camera* cam = OrlenCamera.get();
    if (coll == nullptr || cam == nullptr) {
        // Nothing can block the view: the camera stands where it is asked at once.
        collisionTargetDist = 1.0f;
        collisionDistance = distance;
        targetDistance = distance;
        currCollisionTargetDist = 1.0f;
        collisionTargetVelocity = 0.0f;
        return;
    }
    coll->ProcessCollision(targetPos + GetOffsetPos(), GetTargetHeadPos(), cam->transform().forward(), distance,
                           collisionTargetDist, collisionDistance);
    // A zero wanted distance leaves no ratio to limit the fraction by.
    if (distance > 1e-5f && collisionTargetDist > collisionDistance / distance) {
        // With 5 wanted and 2 free, the fraction is at most 0.4.
        collisionTargetDist = collisionDistance / distance;
    }
    targetDistance = EaseDistance(targetDistance, collisionDistance, distance, *coll);
    // A falling fraction, which draws the look point to the head, and a rising one, which releases
    // it, each have their own smoothing time.
    const float smoothTime = currCollisionTargetDist > collisionTargetDist ? coll->GetTargetClipSpeed()
                                                                           : coll->GetReturnTargetSpeed();
    currCollisionTargetDist = Math::SmoothDamp(currCollisionTargetDist, collisionTargetDist, collisionTargetVelocity,
                                               smoothTime, Mathf::Infinity, Time::deltaTime());
}

void FollowPointCameraMode::RotateCamera(float x, float y) {
    rotationInput = x * x + y * y > Mathf::Epsilon;
    rotationInputTimeout += Time::deltaTime();
    if (rotationInput) rotationInputTimeout = 0.0f;
    // The camera's actual direction, the blend's and the auto-aim's work included, is the start.
    Math::ToSpherical(OrlenCamera->transform().forward(), rotX, rotY);
    rotY += y * config->GetFloat("RotationSpeedY");
    rotX += x * config->GetFloat("RotationSpeedX");
    // rotY is in radians and positive up, the limits are in degrees and positive down: rotY = -1.2
    // gives p = 68.75, and with a maximum of 60 it is set back to -1.047.
    const float p = -rotY * Mathf::Rad2Deg;
    const float yMin = config->GetFloat("RotationYMin");
    const float yMax = config->GetFloat("RotationYMax");
    if (p > yMax || p < yMin) rotY = -(p < yMin ? yMin : yMax) * Mathf::Deg2Rad;
}

void FollowPointCameraMode::UpdateHeldView(float pitch) {
    activateTimeout -= Time::deltaTime();
    if (activateTimeout <= 0.0f) return;
    const Vector3 f = TargetForward();
    rotX = std::atan2(f.x, f.z);
    rotY = pitch;
}

void FollowPointCameraMode::UpdateLookPoint() {
    // A fraction of 0.4 moves the look point 0.6 of the way to the head.
    const float pull = Mathf::Clamp(1.0f - currCollisionTargetDist, 0.0f, 1.0f);
    cameraTarget = Vector3::Lerp(targetPos + GetOffsetPos(), GetTargetHeadPos(), pull);
}

void FollowPointCameraMode::PlaceCamera(Vector3 dir) {
    Transform& cam = OrlenCamera->transform();
    // The rotation comes first because the position is taken from the new forward.
    cam.SetRotation(Quaternion::LookRotation(dir));
    cam.SetPosition(cameraTarget - cam.forward() * targetDistance);
}

}  // namespace vc
