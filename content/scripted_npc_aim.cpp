#include "content/scripted_npc_aim.h"

#include <vector>

#include "camera/camera_manager.h"
#include "camera/math.h"
#include "camera/modes/follow_point_camera_mode.h"
#include "characters/player/player.h"
#include "characters/registry/entity_manager.h"
#include "engine/core/time.h"
#include "engine/input/scripted_input.h"
#include "weapons/ranged_weapon.h"
#include "weapons/weapon_controller.h"
#include "world/status/base_status_npc.h"

namespace vc {

void ScriptedNpcAim::Register() {
    ScriptedInput::SetAimHandler(AnyNpcHandler, [] { AimFrame(Faction::NoneFaction); });
    ScriptedInput::SetAimHandler(CivilianHandler, [] { AimFrame(Faction::Civilian); });
}

Vector3 ScriptedNpcAim::ViewToward(Vector3 point, Vector3 lookPoint, float distance, Vector3 crosshairLocal,
                                   Vector3 start) {
    // The camera orbits the look point, so its position moves with the view: a few rounds settle it.
    Vector3 view = start.SqrMagnitude() > 1e-8f ? start.Normalized() : Vector3::forward();
    for (int i = 0; i < 6; ++i) {
        const Vector3 eye = lookPoint - view * distance;
        const Vector3 toPoint = point - eye;
        if (toPoint.SqrMagnitude() < 1e-6f) break;
        const Vector3 ray = Quaternion::LookRotation(view) * crosshairLocal;
        view = (Quaternion::FromToRotation(ray, toPoint.Normalized()) * view).Normalized();
    }
    return view;
}

BaseStatusNPC* ScriptedNpcAim::Nearest(Vector3 from, Faction faction) {
    static std::vector<BaseStatusNPC*> found;
    EntityManager::Instance().FindAllClosestNPCs(from, SearchRadius, false, found);
    BaseStatusNPC* nearest = nullptr;
    float best = 0.0f;
    for (BaseStatusNPC* npc : found) {
        if (npc == nullptr || npc->IsDead() || (faction != Faction::NoneFaction && npc->Faction != faction))
            continue;
        const float d = (npc->transform().position() - from).SqrMagnitude();
        if (nearest == nullptr || d < best) {
            nearest = npc;
            best = d;
        }
    }
    return nearest;
}

Vector3 ScriptedNpcAim::AimPoint(const BaseStatusNPC& npc) {
    const Vector3 offset = npc.NPCShootVectorOffset();
    return npc.transform().position() +
           (offset.SqrMagnitude() > 1e-6f ? offset : Vector3::up() * ChestHeight);
}

Vector3 ScriptedNpcAim::ShotOrigin(Player& player) {
    if (const WeaponController* weapons = player.WeaponController()) {
        if (const auto* gun = dynamic_cast<const RangedWeapon*>(weapons->CurrentWeapon())) {
            if (const Transform* muzzle = gun->Muzzle.get()) return muzzle->position();
        }
    }
    return player.transform().position() + Vector3::up() * ChestHeight;
}

void ScriptedNpcAim::AimFrame(Faction faction) {
    const int frame = Time::frameCount();
    const bool fresh = frame != lastFrame_ + 1 && frame != lastFrame_;
    lastFrame_ = frame;
    Player* player = Player::active();
    if (player == nullptr) return;
    // Searched until one is found; once it is dead or gone the line has done its work.
    if (fresh) spent_ = false;
    if (!spent_ && target_.get() == nullptr) target_ = Nearest(player->transform().position(), faction);
    const BaseStatusNPC* npc = target_.get();
    if (npc == nullptr) return;
    if (npc->IsDead() || !npc->gameObject()->activeInHierarchy()) {
        target_ = nullptr;
        spent_ = true;
        return;
    }
    CameraManager* cameras = CameraManager::Instance();
    if (cameras == nullptr) return;
    auto* mode = dynamic_cast<FollowPointCameraMode*>(cameras->GetCurrentCameraMode());
    Camera* camera = CameraManager::DrivenCamera();
    if (mode == nullptr || camera == nullptr) return;
    // A gun whose barrel does not point at the crosshair's mark fires along the view from its muzzle:
    // the view runs from the muzzle to the chest, so the shot lands either way.
    Transform& view = camera->transform();
    const Vector3 forward =
        ViewToward(AimPoint(*npc), ShotOrigin(*player), 0.0f, Vector3::forward(), view.forward());
    // The mode places the camera from its angles; the shots of this frame's physics steps already see it.
    Math::ToSpherical(forward, mode->rotX, mode->rotY);
    view.SetRotation(Quaternion::LookRotation(forward));
    view.SetPosition(mode->cameraTarget - forward * mode->targetDistance);
}

}  // namespace vc
