#include "weapons/weapon_controller.h"

#include <string>

#include "camera/effects/effect_manager.h"
#include "camera/effects/fire_kick.h"
#include "characters/damage/hit_entity.h"
#include "characters/player_interactions_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace vc {

void WeaponController::Initialization() {
    attackRequests_ = 0;
    hidden_ = false;
    Weapon* first = nullptr;
    for (const Ref<Weapon>& slot : Weapons) {
        if ((first = slot.get()) != nullptr) break;
    }
    if (first != nullptr && first != currentWeapon.get()) {
        Switch(first);
    } else if (Weapon* weapon = currentWeapon.get()) {
        weapon->Init();
    }
}

void WeaponController::Attack() {
    ++attackRequests_;
}

void WeaponController::Attack(HitEntity* entity) {
    (void)entity;
    ++attackRequests_;
}

void WeaponController::Attack(Vector3 direction) {
    attackDirection_ = direction;
    ++attackRequests_;
}

bool WeaponController::TakeAttackRequest() {
    if (attackRequests_ == 0) return false;
    attackRequests_ = 0;
    return true;
}

HitEntity* WeaponController::FireRecordedAttack() {
    Weapon* weapon = currentWeapon.get();
    if (!TakeAttackRequest() || weapon == nullptr || hidden_) return nullptr;
    return weapon->Strike(WeaponOwner.get());
}

bool WeaponController::ActivateWeaponByType(WeaponArchetype weapArchetype) {
    for (const Ref<Weapon>& slot : Weapons) {
        Weapon* weapon = slot.get();
        if (weapon == nullptr || weapon->Archetype != weapArchetype) continue;
        if (weapon != currentWeapon.get()) Switch(weapon);
        return true;
    }
    return false;
}

void WeaponController::ActivateFists() {
    if (WeaponSetLocked) return;
    Weapon* fists = Weapons.empty() ? nullptr : Weapons.front().get();
    if (fists == nullptr || fists == currentWeapon.get()) return;
    Switch(fists);
}

void WeaponController::HideWeapon() {
    hidden_ = true;
    if (Weapon* weapon = currentWeapon.get()) weapon->gameObject()->SetActive(false);
}

void WeaponController::ShowWeapon() {
    hidden_ = false;
    if (Weapon* weapon = currentWeapon.get()) weapon->gameObject()->SetActive(true);
}

void WeaponController::UpdateAmmoText(RangedWeapon* rangedWeapon) {
    Text* text = AmmoText.get();
    if (text == nullptr || rangedWeapon == nullptr) return;
    text->SetText(std::to_string(rangedWeapon->AmmoCount()));
}

bool WeaponController::CheckIsThisWeaponControllerWeapon(const Weapon* weapon) const {
    if (weapon == nullptr) return false;
    for (const Ref<Weapon>& slot : Weapons) {
        if (slot.get() == weapon) return true;
    }
    return false;
}

void WeaponController::MakeShotFireKick(float kickPower) {
    const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    if (interactions == nullptr || interactions->Player.get() != &transform()) return;
    EffectManager* effects = EffectManager::Instance();
    if (effects == nullptr) return;
    if (auto* kick = dynamic_cast<FireKick*>(effects->Create(CameraEffects::Type::FireKick))) {
        kick->KickAngle = kickPower;
        kick->Play();
    }
}

void WeaponController::Switch(Weapon* weapon) {
    if (Weapon* old = currentWeapon.get()) old->DeInit();
    currentWeapon = weapon;
    if (weapon != nullptr) weapon->Init();
}

}  // namespace vc
