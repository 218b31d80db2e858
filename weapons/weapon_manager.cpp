/*
 * Lends one flash light and three muzzle effects to whichever gun fires. A shot hangs the light on
 * its muzzle and starts a countdown, which Update runs down until the light goes dark. The effects
 * are not moved by a shot, only told where to emit. ResetShootSFX hangs light and effects under
 * the manager again.
 */
#include "weapons/weapon_manager.h"

#include "engine/core/time.h"
#include "engine/render/light.h"
#include "shop_ui/ui_game.h"
#include "weapons/gun_sfx.h"
#include "weapons/trace_sfx.h"

namespace vc {

void WeaponManager::Awake() {
    Instance.Keep(this);
    if (Light* light = FlashLight.get()) light->intensity = 0.0f;
}

void WeaponManager::Start() {
    // A light handed over after waking is dark too, unless a shot lit it already.
    if (Light* light = FlashLight.get(); light != nullptr && !isFlashing) light->intensity = 0.0f;
}

void WeaponManager::OnDestroy() {
    Instance.Forget(this);
}

void WeaponManager::Update() {
    if (!DoFlash || !isFlashing) return;
    flashTimeout -= Time::deltaTime();
    // With a FlashDuration of 0.1 and frames of 0.04 s, the timeout goes 0.06, 0.02, -0.02, so the
    // third update darkens the light.
    if (flashTimeout < 0.0f) StopShootSFX();
}

void WeaponManager::StartShootSFX(Transform* parent, ShotSFXType type) {
    if (parent == nullptr) return;
    if (Light* light = FlashLight.get()) {
        light->transform().SetParent(parent, false);
        light->transform().SetLocalPosition(Vector3::zero());
        light->intensity = 1.0f;
        isFlashing = true;
        // Set afresh, not added to: a shot fired during a flash restarts the full duration.
        flashTimeout = FlashDuration;
    }
    // Kept outside the light's branch, so the effect still shows when no light is linked.
    if (GunSFX* effect = GetShotSFX(type)) effect->Emit(parent->position(), parent->forward());
}

void WeaponManager::StopShootSFX() {
    if (Light* light = FlashLight.get()) light->intensity = 0.0f;
    isFlashing = false;
}

GunSFX* WeaponManager::GetShotSFX(ShotSFXType type) const {
    switch (type) {
        case ShotSFXType::AlternativeLaser:
            return AlternativeLaserShotSfx.get();
        case ShotSFXType::Laser:
            return LaserShotSfx.get();
        // Gun and None both end up here.
        default:
            return GunShotSfx.get();
    }
}

void WeaponManager::ResetShootSFX() {
    StopShootSFX();
    Transform* home = &transform();
    if (Light* light = FlashLight.get()) light->transform().SetParent(home, false);
    for (GunSFX* effect : {GunShotSfx.get(), LaserShotSfx.get(), AlternativeLaserShotSfx.get()}) {
        if (effect != nullptr) effect->transform().SetParent(home, false);
    }
}

void WeaponManager::StartTraceSfx(Transform* parent, GameObject* traceSfx, Vector3 shootDirection,
                                  float traceLength) {
    (void)traceSfx, (void)traceLength;
    // The trace comes from its own shared instance; the object and length passed in have no
    // influence.
    TraceSFX* trace = TraceSFX::Instance.get();
    if (parent == nullptr || trace == nullptr) return;
    trace->Emit(parent->position(), shootDirection);
}

void WeaponManager::CloseWeaponPanel() {
    if (GameObject* panel = chooseWeaponPanel.get()) panel->SetActive(false);
    if (UIGame* ui = UIGame::Instance()) ui->Resume();
}

}  // namespace vc
