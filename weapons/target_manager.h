#pragma once
// TargetManager: the scene's aiming service. It owns the crosshair (moved onto and coloured by an
// auto-aim target found under the crosshair's home twice a second), keeps the saved auto-aim switch,
// and casts every hit-scan shot ray of the game into one shared CastResult.
#include <string_view>

#include "engine/prelude.h"
#include "framework/scene_instance.h"
#include "framework/slow_update_proc.h"
#include "weapons/cast_result.h"

namespace engine {
class Camera;
class Image;
class RectTransform;
class Toggle;
}  // namespace engine

namespace vc {

class HitEntity;
class Player;
class RangedWeapon;

class TargetManager : public GameBehaviour {
public:
    static inline SceneInstance<TargetManager> Instance;

    static constexpr float VehiclePierceRange = 4.0f;
    static constexpr std::string_view AutoAimKey = "AutoAim";

    // Layers the auto-aim search ray tests.
    int AimingLayerMask = ~0;
    // Layers the crosshair ray and every shot ray test.
    int ShootingLayerMask = ~0;
    // Hidden during melee.
    bool HideCrosshair = false;
    CastResult castResult;
    Ref<Image> CrosshairImage;
    Color CrosshairColor = Color::white();
    // The crosshair's home point on the screen.
    Ref<RectTransform> CrosshairStart;
    // Fraction per second the smoothed crosshair point closes on its goal.
    float autoAimPositioningSpeed = 1.0f;
    // Seconds between auto-aim searches.
    float aimingUpdateRate = 0.5f;
    // Goal of the crosshair, screen pixels.
    Vector3 crosshairImagePosition;
    // The layer "Character"; the vehicle pierce ray tests it alone.
    static inline int chatacterLayerNumber = -1;
    bool UseAutoAim = false;
    Ref<Toggle> AutoAimToggle;
    // The crosshair follows and colours the target (the player rewrites both each physics step).
    bool MoveCrosshair = true;
    bool ColorCrosshair = true;
    Ref<Transform> AutoAimTarget;
    // Camera of all screen rays; CameraManager's when unset at start-up.
    Ref<engine::Camera> Camera;
    // A humanoid's gun hold point above its feet, in world axes.
    Vector3 HumanoidWeaponHoldPosition{0.0f, 1.0f, 0.0f};
    // The smoothed crosshair point, screen pixels.
    Vector3 ropeAimPosition;
    Ref<vc::Player> player;
    // In the target's own axes, taken when the target was chosen.
    Vector3 autoAimOffset;

    // The aimed shot: from the muzzle (or a humanoid's hold point) toward what the crosshair covers,
    // plus the scatter. A length of 0 or less is the camera's far clip distance.
    CastResult& ShootFromCamera(HitEntity* owner, Vector3 scatterVector, Vector3& shotDirVector,
                                float maxShotDistance, RangedWeapon* customWeapon, bool humanoidShoot);
    // The same at the weapon's reach, from the muzzle.
    CastResult& ShootFromCamera(HitEntity* owner, Vector3 scatterVector, RangedWeapon* customWeapon);
    // From the owner's position plus HumanoidWeaponHoldPosition.
    CastResult& ShootAt(HitEntity* owner, Vector3 direction, float maxShootDistance);
    CastResult& ShootFromAt(HitEntity* owner, Vector3 fromPos, Vector3 direction, float maxShootDistance);
    // The cast every shot ends in.
    CastResult& CastWithRay(HitEntity* owner, const Ray& ray, float maxDistance);

    // The camera ray through the crosshair's home.
    Ray GetCameraScreenPointToRay() const;
    // autoAimOffset turned into world axes by the target; zero without a target.
    Vector3 TargetLocalOffset() const;
    Vector3 RopeAimPosition() const { return ropeAimPosition; }
    // Where the crosshair image is now, screen pixels.
    Vector3 CurrCrosshairPosition() const;

    void LoadAutoAim();
    void SaveAutoAim();
    // Bound to the auto-aim control: flips and saves the switch, crosshair back home.
    void ChangeAutoAim();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void AutoAimSearch();
    void UpdateCrosshair();
    float FarClip() const;
    Vector3 CrosshairHome() const;

    // Where the crosshair's ray lands, for the shots after the first of one frame: a shotgun's pellets
    // all aim through the same ray, so it is cast once per volley.
    Vector3 AimPoint(const HitEntity* owner, const Ray& aimRay, float farClip);

    SlowUpdateProc autoAimProc_;
    bool searching_ = false;
    struct AimCache {
        int frame = -1;
        const HitEntity* owner = nullptr;
        Ray ray;
        float length = 0.0f;
        int mask = 0;
        Vector3 point;
    } aimCache_;
};

}  // namespace vc
