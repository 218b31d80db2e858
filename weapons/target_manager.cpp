/*
 * Steers the crosshair, looks for an auto-aim target and resolves shots by raycast. FixedUpdate
 * paces AutoAimSearch, which sets AutoAimTarget; Update eases the image toward the current goal,
 * and UpdateCrosshair then works out the next goal from that target. A camera shot starts from
 * where the image is now, finds the point it covers and casts a second ray from the gun. The shot
 * functions all answer through castResult, one shared object, so a caller must read it before the
 * next shot overwrites it.
 */
#include "weapons/target_manager.h"

#include <cmath>

#include "camera/camera_manager.h"
#include "characters/damage/hit_entity.h"
#include "characters/player/player.h"
#include "characters/player_interactions_manager.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "framework/save/base_profile.h"
#include "weapons/ranged_weapon.h"
#include "weapons/weapon_controller.h"
#include "world/factions/factions_manager.h"

namespace vc {

namespace {

constexpr QueryTriggerInteraction kNoTriggers = QueryTriggerInteraction::Ignore;
// A new camera's far clip distance, for a scene without a camera.
constexpr float kDefaultFarClip = 1000.0f;

Vector3 ScreenPoint(Vector2 p) {
    return {p.x, p.y, 0.0f};
}

RectTransform* RectOf(const Component* component) {
    return component != nullptr ? ui_detail::RectTransformOf(*component->gameObject()) : nullptr;
}

// The entity must sit on the collider's own object; parents are not searched.
HitEntity* EntityOn(const RaycastHit& hit) {
    return hit.collider != nullptr ? hit.collider->gameObject()->GetComponent<HitEntity>() : nullptr;
}

// The first hit along the ray past the shooter's own body: the camera sits behind the player, so its
// rays through the crosshair start out through him.
bool RaycastPastSelf(const HitEntity* self, Ray ray, RaycastHit& hit, float length, int mask) {
    // Two surfaces of the shooter can be passed; a third one in a row counts as no hit, which also
    // bounds the loop.
    for (int passed = 0; passed < 3; ++passed) {
        if (!Physics::Raycast(ray, hit, length, mask, kNoTriggers)) return false;
        if (self == nullptr || EntityOn(hit) != self) return true;
        constexpr float kPast = 0.01f;
        ray.origin = ray.GetPoint(hit.distance + kPast);
        length -= hit.distance + kPast;
        if (length <= 0.0f) return false;
    }
    return false;
}

// A gun without a muzzle shoots from its owner, else from itself.
const Transform& ShotFrame(const RangedWeapon& weapon, const HitEntity* owner) {
    if (const Transform* muzzle = weapon.Muzzle.get()) return *muzzle;
    return owner != nullptr ? owner->transform() : weapon.transform();
}

}  // namespace

void TargetManager::Awake() {
    Instance.Keep(this);
    // A negative number makes CastWithRay skip its ray into vehicles.
    chatacterLayerNumber = LayerMask::NameToLayer("Character");
}

void TargetManager::Start() {
    if (const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance()) {
        player = interactions->GetPlayer();
    }
    castResult = CastResult{};
    if (Camera.get() == nullptr) Camera = CameraManager::DrivenCamera();
    if (CrosshairImage.get() == nullptr) Log::Warning("Crosshair Image is not set!");
    // Without both the image and its home no search is scheduled, FixedUpdate returns at once and
    // the saved switch is left unread.
    if (CrosshairImage.get() != nullptr && CrosshairStart.get() != nullptr) {
        crosshairImagePosition = CrosshairHome();
        // Starting at home keeps the crosshair from sliding in from the screen's corner.
        ropeAimPosition = crosshairImagePosition;
        autoAimProc_ = SlowUpdateProc([this] { AutoAimSearch(); }, aimingUpdateRate);
        searching_ = true;
        LoadAutoAim();
    } else {
        UseAutoAim = false;
    }
}

void TargetManager::FixedUpdate() {
    if (!searching_) return;
    // A retuned rate applies from the next search.
    autoAimProc_.SetUpdateTime(aimingUpdateRate);
    autoAimProc_.ProceedOnFixedUpdate();
}

void TargetManager::OnDisable() {
    // A disabled manager searches nothing, so it holds no target either.
    AutoAimTarget = nullptr;
}

void TargetManager::OnDestroy() {
    Instance.Forget(this);
}

float TargetManager::FarClip() const {
    const engine::Camera* camera = Camera.get();
    return camera != nullptr ? camera->farClipPlane : kDefaultFarClip;
}

Vector3 TargetManager::CrosshairHome() const {
    if (const RectTransform* home = CrosshairStart.get()) return ScreenPoint(home->position());
    return ScreenPoint(Canvas::ScreenSize() * 0.5f);
}

Ray TargetManager::GetCameraScreenPointToRay() const {
    const engine::Camera* camera = Camera.get();
    if (camera == nullptr) return Ray{};
    // The ray goes through the home point, not the moving image; otherwise a crosshair drawn to a
    // target would drag the next search along with it.
    return camera->ScreenPointToRay(CrosshairHome());
}

Vector3 TargetManager::TargetLocalOffset() const {
    const Transform* target = AutoAimTarget.get();
    if (target == nullptr) return Vector3::zero();
    return target->TransformDirection(autoAimOffset);
}

Vector3 TargetManager::CurrCrosshairPosition() const {
    // Shots aim through the image's real place, so while it glides toward a target they land where
    // the player sees it.
    if (const RectTransform* rect = RectOf(CrosshairImage.get())) return ScreenPoint(rect->position());
    return CrosshairHome();
}

void TargetManager::AutoAimSearch() {
    // Dropped before the checks, so each early return below leaves no target: no camera, nothing
    // hit, scenery or a dead entity.
    AutoAimTarget = nullptr;
    if (!enabled()) return;
    const engine::Camera* camera = Camera.get();
    if (camera == nullptr) return;
    RaycastHit hit;
    if (!RaycastPastSelf(player.get(), GetCameraScreenPointToRay(), hit, camera->farClipPlane,
                         AimingLayerMask)) {
        return;
    }
    const HitEntity* entity = EntityOn(hit);
    if (entity == nullptr || entity->IsDead()) return;
    AutoAimTarget = &entity->transform();
    // Kept in the target's own axes: TargetLocalOffset turns it with the target.
    autoAimOffset = entity->NpcShootVectorOffset;
}

void TargetManager::Update() {
    // At speed 1 a frame of 0.02 s closes 2 % of the gap. The clamp lets a long stall land on the
    // goal instead of shooting past it.
    const float t = Mathf::Clamp(autoAimPositioningSpeed * Time::deltaTime(), 0.0f, 1.0f);
    ropeAimPosition = Vector3::Lerp(ropeAimPosition, crosshairImagePosition, t);
    RectTransform* rect = RectOf(CrosshairImage.get());
    // With auto-aim off the image stays put, while the smoothed point is still updated.
    if (UseAutoAim && rect != nullptr) rect->SetPosition({ropeAimPosition.x, ropeAimPosition.y});
    // Runs after the move, so the image follows the goal set in the previous frame.
    UpdateCrosshair();
}

void TargetManager::UpdateCrosshair() {
    Image* image = CrosshairImage.get();
    if (image == nullptr) return;
    // A hidden crosshair keeps its last goal and colour until it is shown again.
    if (HideCrosshair) {
        image->SetEnabled(false);
        return;
    }
    image->SetEnabled(true);
    // The goal falls back to home first, so a lost target, or one that may not be followed, lets
    // the crosshair glide back.
    crosshairImagePosition = CrosshairHome();
    const Transform* target = AutoAimTarget.get();
    if (target == nullptr) {
        image->SetColor(CrosshairColor);
        return;
    }
    if (MoveCrosshair) {
        if (const engine::Camera* camera = Camera.get()) {
            const Vector3 onScreen = camera->WorldToScreenPoint(target->position() + TargetLocalOffset());
            // Behind the camera the projection mirrors; the crosshair stays home then.
            if (onScreen.z > 0.0f) crosshairImagePosition = {onScreen.x, onScreen.y, 0.0f};
        }
    }
    // The search runs even with auto-aim off, so the switch is checked here to keep a found target
    // from turning the crosshair red.
    image->SetColor(ColorCrosshair && UseAutoAim ? Color::red() : CrosshairColor);
}

void TargetManager::LoadAutoAim() {
    // A profile without a saved value starts with auto-aim on.
    UseAutoAim = BaseProfile::ResolveValue<bool>(AutoAimKey, true);
    // Set silently, as a notification would reach ChangeAutoAim through the control and flip the
    // switch back.
    if (Toggle* toggle = AutoAimToggle.get()) toggle->SetIsOnWithoutNotify(UseAutoAim);
}

void TargetManager::SaveAutoAim() {
    BaseProfile::StoreValue(UseAutoAim, AutoAimKey);
}

void TargetManager::ChangeAutoAim() {
    UseAutoAim = !UseAutoAim;
    if (Toggle* toggle = AutoAimToggle.get()) toggle->SetIsOnWithoutNotify(UseAutoAim);
    const Vector3 home = CrosshairHome();
    if (RectTransform* rect = RectOf(CrosshairImage.get())) rect->SetPosition({home.x, home.y});
    // The smoothed point too, or the next frame would put the crosshair back where it was.
    ropeAimPosition = home;
    SaveAutoAim();
}

// Works with two rays: one from the camera finds the point under the crosshair, the other runs
// from the gun to that point and decides the hit. An obstacle between gun and aim point therefore
// stops the shot even if the camera sees past it. shotDirVector receives the final direction,
// scatter included.
CastResult& TargetManager::ShootFromCamera(HitEntity* owner, Vector3 scatterVector, Vector3& shotDirVector,
                                           float maxShotDistance, RangedWeapon* customWeapon,
                                           bool humanoidShoot) {
    const float farClip = FarClip();
    if (maxShotDistance <= 0.0f) maxShotDistance = farClip;
    RangedWeapon* weapon = customWeapon;
    // The fallback is the weapon in the player's hand, whoever the owner is; the cast yields null
    // when that weapon is not a ranged one.
    if (weapon == nullptr) {
        if (Player* shooter = player.get()) {
            if (WeaponController* controller = shooter->WeaponController()) {
                weapon = dynamic_cast<RangedWeapon*>(controller->currentWeapon.get());
            }
        }
    }
    const engine::Camera* camera = Camera.get();
    const Ray aimRay = camera != nullptr ? camera->ScreenPointToRay(CurrCrosshairPosition()) : Ray{};
    const Vector3 cameraForward = camera != nullptr ? camera->transform().forward() : aimRay.direction;
    // Nothing is cast here: the caller gets a complete miss along the aim ray, with no target and
    // the full length.
    if (weapon == nullptr) {
        Log::Error("TargetManager: a shot from the camera needs a ranged weapon; none is given or in hand.");
        shotDirVector = aimRay.direction;
        castResult = CastResult{};
        castResult.HitVector = aimRay.direction;
        castResult.RayLength = maxShotDistance;
        castResult.HitPosition = aimRay.GetPoint(maxShotDistance);
        return castResult;
    }

    const Vector3 aimPoint = AimPoint(owner, aimRay, farClip);
    const Transform& muzzle = ShotFrame(*weapon, owner);
    Vector3 origin = muzzle.position();
    // The muzzle's sideways offset is kept, but the height comes from the hold point and the
    // forward offset is dropped, all in the body's axes. A muzzle at (0.3, 1.4, 0.8) with a hold
    // height of 1 gives (0.3, 1, 0), so a barrel poking through a wall does not start the ray
    // behind it.
    if (humanoidShoot && owner != nullptr) {
        const Transform& body = owner->transform();
        const float side = body.InverseTransformPoint(origin).x;
        origin = body.TransformPoint({side, HumanoidWeaponHoldPosition.y, 0.0f});
    }
    const Vector3 toAim = aimPoint - origin;
    Vector3 direction = toAim.Magnitude() < 1e-5f ? Vector3::zero() : toAim.Normalized();
    // A camera seeing past a wall beside the shooter can put the aim point behind the gun.
    if (!weapon->IgnoreMuzzleDirection && Vector3::Dot(direction, muzzle.forward()) < 0.0f) {
        direction = cameraForward;
    }
    // Scatter is added to a unit vector, so its length sets the angle: 0.1 at right angles bends
    // the shot by about 5.7 degrees.
    direction = (direction + scatterVector).Normalized();
    // A sum of zero length has no direction to cast along, so the camera's forward takes its
    // place.
    if (direction == Vector3::zero()) direction = cameraForward;
    shotDirVector = direction;
    return CastWithRay(owner, Ray(origin, direction), maxShotDistance);
}

Vector3 TargetManager::AimPoint(const HitEntity* owner, const Ray& aimRay, float farClip) {
    AimCache& c = aimCache_;
    const int frame = Time::frameCount();
    // The key covers each argument of the cast plus the frame; the starting frame of -1 matches no
    // real one, so the first call casts. A miss is remembered too, as the point at the far clip
    // distance.
    if (c.frame == frame && c.owner == owner && c.ray.origin == aimRay.origin &&
        c.ray.direction == aimRay.direction && c.length == farClip && c.mask == ShootingLayerMask) {
        return c.point;
    }
    RaycastHit hit;
    c = {frame, owner, aimRay, farClip, ShootingLayerMask,
         RaycastPastSelf(owner, aimRay, hit, farClip, ShootingLayerMask) ? hit.point : aimRay.GetPoint(farClip)};
    return c.point;
}

CastResult& TargetManager::ShootFromCamera(HitEntity* owner, Vector3 scatterVector,
                                           RangedWeapon* customWeapon) {
    Vector3 unused;
    // With no weapon given, 0 becomes the far clip distance in the full overload.
    const float reach = customWeapon != nullptr ? customWeapon->AttackDistance : 0.0f;
    return ShootFromCamera(owner, scatterVector, unused, reach, customWeapon, false);
}

CastResult& TargetManager::ShootAt(HitEntity* owner, Vector3 direction, float maxShootDistance) {
    const Vector3 feet = owner != nullptr ? owner->transform().position() : Vector3::zero();
    return CastWithRay(owner, Ray(feet + HumanoidWeaponHoldPosition, direction), maxShootDistance);
}

CastResult& TargetManager::ShootFromAt(HitEntity* owner, Vector3 fromPos, Vector3 direction,
                                       float maxShootDistance) {
    return CastWithRay(owner, Ray(fromPos, direction), maxShootDistance);
}

CastResult& TargetManager::CastWithRay(HitEntity* owner, const Ray& ray, float maxDistance) {
    if (maxDistance <= 0.0f) maxDistance = FarClip();
    // Filled in as a miss first and refined below, so nothing of the previous shot survives an
    // early return.
    castResult = CastResult{};
    castResult.HitVector = ray.direction;
    castResult.RayLength = maxDistance;
    castResult.HitPosition = ray.GetPoint(maxDistance);
    RaycastHit hit;
    if (!Physics::Raycast(ray, hit, maxDistance, ShootingLayerMask, kNoTriggers)) return castResult;

    castResult.TargetObject = hit.collider->gameObject();
    castResult.TargetType = TargetType::Default;
    castResult.HitPosition = hit.point;
    castResult.RayLength = (hit.point - ray.origin).Magnitude();
    HitEntity* entity = EntityOn(hit);
    // A self-hit harms nobody.
    if (entity == nullptr || entity == owner) return castResult;
    // The entity is recorded even if it is dead or friendly, while TargetType stays Default;
    // callers must look at TargetType to tell a valid enemy. A shot without an owner is judged as
    // NoneFaction.
    castResult.HitEntity = entity;
    const Faction shooter = owner != nullptr ? owner->Faction : Faction::NoneFaction;
    if (entity->IsDead() || FactionsManager::RelationsBetween(shooter, entity->Faction) == Relations::Friendly) {
        return castResult;
    }
    castResult.TargetType = TargetType::Enemy;

    // A shot into a car reaches whoever sits just behind its skin; the driver's side is not asked.
    if (entity->entityKind() != HitEntity::EntityKind::VehicleStatus || chatacterLayerNumber < 0)
        return castResult;
    RaycastHit inside;
    // Starts at the point of impact and tests the character layer alone, so the car's own skin
    // cannot stop it; layer 8, for instance, gives the mask 256.
    if (Physics::Raycast(hit.point, ray.direction, inside, VehiclePierceRange, 1 << chatacterLayerNumber,
                         kNoTriggers)) {
        if (HitEntity* rider = EntityOn(inside)) {
            // Position and entity move on to the rider, while TargetObject and RayLength still
            // describe the hit on the car.
            castResult.HitPosition = inside.point;
            castResult.HitEntity = rider;
        }
    }
    return castResult;
}

}  // namespace vc
