/*
 * Drives a capsule body from the input manager and keeps the camera system told of its state. Each
 * Update reads move, aim and sprint, passes the matching tuning name to the current camera mode,
 * turns the stick into the camera's flat frame, sweeps the step against solid geometry and then
 * drops the feet onto the ground. sprinting_ links these parts: it is set before the speed is
 * picked in the same frame, and a change of it starts or stops the shake.
 */
#include "content/camera_target_stand_in.h"

#include <algorithm>

#include "camera/effects/camera_effect.h"
#include "camera/effects/camera_effects.h"
#include "camera/camera_manager.h"
#include "camera/effects/effect_manager.h"
#include "camera/input/input_manager.h"
#include "camera/math.h"
#include "characters/player_interactions_manager.h"
#include "content/physics_layers.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace vc {
namespace {

// Everything solid except characters (the body itself among them); triggers (water) never hold it.
constexpr int kSolidMask = ~(1 << Layers::Character) & ~(1 << Layers::IgnoreRaycast);
// The body keeps this much more than its radius from walls: the camera may come as close as half a
// metre behind it and must stay on this side of the wall.
constexpr float kSkin = 0.25f;

}  // namespace

// The root's origin is at the feet, the point that Walk and KeepOnGround move. The meshes hang on
// children above it, so changing their offsets does not affect movement.
CameraTargetStandIn* CameraTargetStandIn::Create(GameObject* parent, Vector3 position, float yaw) {
    GameObject* root = GameObject::Create("CameraTargetStandIn", parent);
    root->set_tag("Player");
    root->set_layer(Layers::Character);
    root->transform().SetPosition(position);
    root->transform().SetRotation(Quaternion::Euler(0.0f, yaw, 0.0f));

    // One shared mesh and material for however many stand-ins a run makes.
    static const std::shared_ptr<Mesh> bodyMesh = Mesh::Capsule(kBodyRadius, kBodyHeight);
    static const std::shared_ptr<Mesh> faceMesh = Mesh::Box({0.3f, 0.18f, 0.2f});
    static const std::shared_ptr<Material> bodyMaterial = Material::Create(kBodyColor);
    static const std::shared_ptr<Material> faceMaterial = Material::Create(Color(0.95f, 0.85f, 0.2f));

    GameObject* body = GameObject::Create("Body", root);
    body->set_layer(Layers::Character);
    body->transform().SetLocalPosition({0.0f, kBodyHeight * 0.5f, 0.0f});
    body->AddComponent<MeshRenderer>(bodyMesh, bodyMaterial);
    // A visor on the front shows which way it faces.
    GameObject* face = GameObject::Create("Face", root);
    face->set_layer(Layers::Character);
    // The visor's middle sits 1.45 m up and 0.3 m forward; with a depth of 0.2 m it reaches 0.4 m,
    // just past the body's 0.35 m radius.
    face->transform().SetLocalPosition({0.0f, kBodyHeight - 0.35f, kBodyRadius - 0.05f});
    face->AddComponent<MeshRenderer>(faceMesh, faceMaterial);

    return root->AddComponent<CameraTargetStandIn>();
}

void CameraTargetStandIn::Start() {
    if (PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance()) {
        interactions->Player = &transform();
    }
    if (CameraManager* manager = CameraManager::Instance()) {
        // Skipped when the manager already follows this body, so a target given earlier is not set
        // a second time.
        if (manager->CameraTarget.get() != &transform()) manager->SetCameraTarget(&transform());
    }
    KeepOnGround();
}

void CameraTargetStandIn::Update() {
    InputManager* input = InputManager::Instance();
    if (input == nullptr) return;
    Vector2 move = input->GetInput<Vector2>(InputType::Move, Vector2::zero());
    const bool aim = input->GetInput<bool>(InputType::Aim, false);
    const bool sprint = input->GetInput<bool>(InputType::Sprint, false);

    SwitchConfigMode(aim ? "Aim" : sprint ? "Sprint" : "Default");
    // Must run before the speed is chosen below, which reads sprinting_. Aim wins over sprint, so
    // holding both walks at WalkSpeed.
    SetSprintShake(sprint && !aim);

    const float length = move.Magnitude();
    // Diagonal input is cut to unit length: (1, 1) becomes about (0.71, 0.71). Shorter input keeps
    // its length, so a half-tilted stick walks at half speed.
    if (length > 1.0f) move = Vector2{move.x / length, move.y / length};
    if (length > 0.0001f) {
        Vector3 forward = Vector3::forward();
        Vector3 right = Vector3::right();
        // Without a driven camera the world axes set above stay in use, so the body can still
        // walk.
        if (const Camera* camera = CameraManager::DrivenCamera()) {
            const Transform& view = camera->transform();
            const Vector3 f = Math::VectorXZ(view.forward());
            const Vector3 r = Math::VectorXZ(view.right());
            // Looking straight down: the view's up points where forward would.
            forward = f.SqrMagnitude() > 0.0f ? f : Math::VectorXZ(view.up());
            right = r.SqrMagnitude() > 0.0f ? r : Vector3::Cross(Vector3::up(), forward);
        }
        const Vector3 dir = forward * move.y + right * move.x;
        const float speed = sprinting_ ? SprintSpeed : WalkSpeed;
        Walk(dir * (speed * Time::deltaTime()));
        // Opposite or tiny inputs can leave no usable direction, and LookRotation needs one; the
        // old facing is kept then.
        if (dir.SqrMagnitude() > 1e-8f) {
            const Quaternion facing = Quaternion::LookRotation(dir.Normalized());
            transform().SetRotation(
                Quaternion::RotateTowards(transform().rotation(), facing, TurnSpeed * Time::deltaTime()));
        }
    }
    KeepOnGround();
}

// Forgetting the mode as well as the name makes the first Update after enabling tell the camera
// its tuning again.
void CameraTargetStandIn::OnDisable() {
    SetSprintShake(false);
    configMode_.clear();
    toldMode_.Reset();
}

// wallNormal is written only when a hit shortens the way, so a caller may read it only if the
// result is less than 'wanted'.
float CameraTargetStandIn::FreeDistance(Vector3 from, Vector3 dir, float wanted, Vector3& wallNormal) const {
    RaycastHit hit;
    // A sweep at knee and at chest height: low kerbs and ramps are walked over by the ground ray.
    float free = wanted;
    // The spheres sit at 0.6 m and 1.45 m with radius 0.35 m, so the lower one clears anything
    // under 0.25 m.
    for (const float height : {0.6f, kBodyHeight - kBodyRadius}) {
        const Vector3 origin = from + Vector3::up() * height;
        if (Physics::SphereCast(origin, kBodyRadius, dir, hit, wanted + kSkin, kSolidMask,
                                QueryTriggerInteraction::Ignore)) {
            // With a 0.13 m step and a wall hit at 0.3 m, 0.05 m is allowed. Closer than the skin
            // gives zero, not a push backwards.
            const float allowed = std::max(0.0f, hit.distance - kSkin);
            if (allowed < free) {
                free = allowed;
                wallNormal = hit.normal;
            }
        }
    }
    return free;
}

void CameraTargetStandIn::Walk(Vector3 step) {
    const float wanted = step.Magnitude();
    if (wanted <= 0.0f) return;
    Vector3 position = transform().position();
    Vector3 dir = step / wanted;
    Vector3 normal;
    float free = FreeDistance(position, dir, wanted, normal);
    position += dir * free;
    // The exact comparison works because FreeDistance returns 'wanted' itself unless a wall
    // shortened it.
    if (free < wanted) {
        // Slide along the wall with what is left of the step.
        Vector3 slide = Vector3::ProjectOnPlane(dir * (wanted - free), Math::VectorXZ(normal));
        slide.y = 0.0f;
        const float slideLength = slide.Magnitude();
        if (slideLength > 1e-5f) {
            dir = slide / slideLength;
            // The slide is swept again from the new position, since a second wall may stand there.
            // There is one slide per step, so a corner stops the body.
            position += dir * FreeDistance(position, dir, slideLength, normal);
        }
    }
    transform().SetPosition(position);
}

void CameraTargetStandIn::KeepOnGround() {
    const Vector3 feet = transform().position();
    RaycastHit hit;
    // By default the ray runs from 1.5 m above the feet to 4 m below them. With no hit the height
    // stays as it was.
    if (Physics::Raycast(feet + Vector3::up() * GroundProbeHeight, Vector3::down(), hit,
                         GroundProbeHeight + GroundProbeDepth, kSolidMask, QueryTriggerInteraction::Ignore)) {
        transform().SetPosition({feet.x, hit.point.y, feet.z});
    }
}

void CameraTargetStandIn::SwitchConfigMode(const char* mode) {
    CameraManager* manager = CameraManager::Instance();
    CameraMode* current = manager != nullptr ? manager->GetCurrentCameraMode() : nullptr;
    if (current == nullptr) return;
    // Both must match: the same name still has to be told to a newly selected mode. With no
    // current mode nothing is recorded, so the next frame tries again.
    if (configMode_ == mode && toldMode_.get() == current) return;
    configMode_ = mode;
    toldMode_ = current;
    current->SetCameraConfigMode(mode);
}

void CameraTargetStandIn::SetSprintShake(bool on) {
    if (on == sprinting_) return;
    sprinting_ = on;
    CameraEffect* shake = sprintShake_.get();
    // The effect is made at the first sprint and kept for later ones. Without an effect manager
    // the sprint state still changes, just with no shake.
    if (shake == nullptr && on) {
        if (EffectManager* effects = EffectManager::Instance()) {
            shake = effects->Create(CameraEffects::Type::SprintShake);
            sprintShake_ = shake;
        }
    }
    if (shake == nullptr) return;
    if (on) {
        shake->Loop = true;
        shake->Play();
    } else if (shake->Playing()) {
        shake->Stop();
    }
}

}  // namespace vc
