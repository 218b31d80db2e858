#include "weapons/weapon_controller.h"

#include "characters/damage/hit_entity.h"
#include "characters/player/player.h"

namespace vc {

void WeaponController::Initialization() {
    player = GetComponent<Player>();
    hidden_ = false;
    meleeSwingPending_ = false;
    ActivateFists();
    if (Owner == nullptr) Owner = GetComponent<HitEntity>();
    attackTargetParameters.AttackMethod = AttackMethod::None;
}

void WeaponController::Deinitialization() {
    if (Weapon* weapon = currentWeapon.get()) weapon->DeInit();
}

void WeaponController::OnExitToMenu() {}
void WeaponController::UpdatePlayerStats() {}

void WeaponController::Attack() {
    if (currentWeapon == nullptr) return;
    attackTargetParameters.AttackMethod = AttackMethod::Attack;
    meleeSwingPending_ = true;
}

void WeaponController::Attack(HitEntity* entity) {
    if (currentWeapon == nullptr) return;
    attackTargetParameters.AttackMethod = AttackMethod::AttackEntity;
    attackTargetParameters.Victim = entity;
    meleeSwingPending_ = true;
}

void WeaponController::Attack(Vector3 direction) {
    if (currentWeapon == nullptr) return;
    attackTargetParameters.AttackMethod = AttackMethod::AttackByDirection;
    attackTargetParameters.Direction = direction;
    meleeSwingPending_ = true;
}

void WeaponController::AttackWithWeapon() {
    if (Weapon* weapon = currentWeapon.get(); weapon != nullptr && !hidden_) weapon->Strike(Owner.get());
}

void WeaponController::MeleeWeaponAttack(int attackState) {
    (void)attackState;
}

void WeaponController::FixedUpdate() {
    if (!meleeSwingPending_) return;
    meleeSwingPending_ = false;
    AttackWithWeapon();
}

void WeaponController::OnDestroy() {}

void WeaponController::ChooseSlot(int slotIndex) {
    (void)slotIndex;
}

void WeaponController::ActivateFists() {
    if (WeaponSet.Locked) return;
    Weapon* fists = Weapons.empty() ? nullptr : Weapons.front().get();
    if (fists == nullptr || fists == currentWeapon.get()) return;
    DeInitWeapon(currentWeapon.get());
    currentWeapon = fists;
    InitWeapon();
}

bool WeaponController::ActivateWeaponByType(WeaponArchetype weapArchetype) {
    (void)weapArchetype;
    return false;
}

void WeaponController::SwitchWeapon(bool right) {
    (void)right;
}

void WeaponController::InitWeapon(int index) {
    (void)index;
}

void WeaponController::GetWeapon(int index) {
    (void)index;
}

void WeaponController::GetWeapon(std::string_view name) {
    (void)name;
}

void WeaponController::AddWeaponInList(Weapon* weapon) {
    (void)weapon;
}

void WeaponController::RemoveWeaponFromList(Weapon* weapon) {
    (void)weapon;
}

void WeaponController::HideWeapon() {
    hidden_ = true;
    if (Weapon* weapon = currentWeapon.get()) weapon->gameObject()->SetActive(false);
}

void WeaponController::ShowWeapon() {
    hidden_ = false;
    if (Weapon* weapon = currentWeapon.get()) weapon->gameObject()->SetActive(true);
}

void WeaponController::CheckReloadOnWakeUp() {}

bool WeaponController::CheckIsThisWeaponControllerWeapon(const Weapon* weapon) const {
    return weapon != nullptr && weapon == currentWeapon.get();
}

void WeaponController::UpdateAmmoText() {}

void WeaponController::UpdateAmmoText(RangedWeapon* rangedWeapon) {
    (void)rangedWeapon;
}

WeaponSlotTypes WeaponController::GetTargetSlot(const Weapon* weapon) {
    (void)weapon;
    return WeaponSlotTypes::Universal;
}

int WeaponController::EquipWeapon(GameItemWeapon* weaponItem, int slotIndex, bool temporary) {
    (void)weaponItem, (void)slotIndex, (void)temporary;
    return -1;
}

void WeaponController::UnEquipWeapon(int slotIndex) {
    (void)slotIndex;
}

void WeaponController::UpdateWeaponSlotPlaceholder(int slotIndex) {
    (void)slotIndex;
}

void WeaponController::OnAttackPerformed(Weapon* weapon) {
    (void)weapon;
}

void WeaponController::OnDamageInflicted(Weapon* weapon, HitEntity* owner, HitEntity* victim, Vector3 hitPos,
                                         Vector3 hitVector, float defenceReduction) {
    (void)weapon, (void)owner, (void)victim, (void)hitPos, (void)hitVector, (void)defenceReduction;
}

void WeaponController::OnAmmoChanged(Weapon* weapon) {
    (void)weapon;
}

void WeaponController::OnRechargeStarted(Weapon* weapon) {
    (void)weapon;
}

void WeaponController::InitWeapon() {
    if (Weapon* weapon = currentWeapon.get()) weapon->Init();
}

void WeaponController::DeInitWeapon(Weapon* weapon) {
    if (weapon != nullptr) weapon->DeInit();
}

void WeaponController::SetAmmoTextEnabled(bool on) {
    (void)on;
}

bool WeaponController::OwnerIsPlayer() const {
    return false;
}

}  // namespace vc
