#pragma once
// WeaponController: one per armed character: the weapon in hand and its set, raising and lowering
// it, the attack requests the animation fires, and the HUD links of the ammunition and the weapon.
// The fists are the set's first slot and the only weapon so far.
#include <vector>

#include "engine/prelude.h"
#include "weapons/ranged_weapon.h"
#include "weapons/weapon.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace vc {

class HitEntity;

class WeaponController : public GameBehaviour {
public:
    // The weapon in hand.
    Ref<Weapon> currentWeapon;
    // The set the controller chooses from; the first slot holds the fists.
    std::vector<Ref<Weapon>> Weapons;
    // A locked set keeps its weapons as they are (only a changed HUD image re-initialises).
    bool WeaponSetLocked = false;
    // HUD links a newly switched character takes over from the default one.
    Ref<Text> AmmoText;
    Ref<Image> WeaponImage;
    // The holder, read by the camera kick (only the player's shots kick the camera).
    Ref<HitEntity> WeaponOwner;

    // Prepares the controller of a (re)initialised character: the first weapon of the set in hand.
    void Initialization();
    // De-initialises the weapon in hand, if any.
    void Deinitialization() {
        if (Weapon* weapon = currentWeapon.get()) weapon->DeInit();
    }

    void Aim() { aiming_ = true; }
    void Hold() { aiming_ = false; }
    bool IsAiming() const { return aiming_; }

    // Records an attack request; the weapon fires it when the animation reaches the hit.
    void Attack();
    void Attack(HitEntity* entity);
    void Attack(Vector3 direction);
    // The request recorded since the last take, and clears it.
    bool TakeAttackRequest();
    // Fires a recorded request with the weapon in hand (the animation's hit); the entity struck.
    HitEntity* FireRecordedAttack();
    int AttackRequests() const { return attackRequests_; }

    // Puts the first weapon of that archetype in hand; false when the set has none.
    bool ActivateWeaponByType(WeaponArchetype weapArchetype);
    void ActivateFists();
    void HideWeapon();
    void ShowWeapon();
    bool WeaponHidden() const { return hidden_; }
    void CheckReloadOnWakeUp() {}
    void UpdatePlayerStats() {}
    void UpdateAmmoText(RangedWeapon* rangedWeapon);
    bool CheckIsThisWeaponControllerWeapon(const Weapon* weapon) const;
    void MakeShotFireKick(float kickPower);

protected:
    // The fists strike as soon as they are asked to: there are no swing clips to time the hit yet.
    void FixedUpdate() override { FireRecordedAttack(); }

private:
    void Switch(Weapon* weapon);

    bool aiming_ = false;
    bool hidden_ = false;
    int attackRequests_ = 0;
    Vector3 attackDirection_;
};

}  // namespace vc
