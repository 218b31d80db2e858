#pragma once
// WeaponController: one per armed character: the weapon in hand, the player's slot set and list,
// the attack a character asked for until its weapon fires it, and what a weapon's events turn into
// (the attack sound, the muzzle flash, the camera kick, hits on victims, the ammunition text).
#include <string_view>
#include <vector>

#include "engine/prelude.h"
#include "weapons/attack_target_parameters.h"
#include "weapons/ranged_weapon.h"
#include "weapons/weapon.h"
#include "weapons/weapon_set.h"

namespace engine {
class AudioSource;
class Image;
class Text;
}  // namespace engine

namespace vc {

class GameItemWeapon;
class HitEntity;
class Player;

class WeaponController : public GameBehaviour {
public:
    // What one fired attack did: the rounds it paid and the damage events it raised.
    struct ShotReport {
        const Weapon* weapon = nullptr;
        int fired = 0;
        int hits = 0;
    };

    Ref<engine::AudioSource> AudioSource;
    // The character; found on the same object at initialisation.
    Ref<HitEntity> Owner;
    // The player's HUD links.
    Ref<Text> AmmoText;
    Ref<Image> WeaponImage;
    // The list the list-based switching walks.
    std::vector<Ref<Weapon>> Weapons;
    vc::WeaponSet WeaponSet;
    Ref<Weapon> currentWeapon;
    int currentSlotIndex = 0;
    int currentWeaponIndex = 0;
    AttackTargetParameters attackTargetParameters;
    Ref<vc::Player> player;
    float meleeWeaponDamageMultipler = 1.0f;

    // Raised after each AttackWithWeapon whose weapon performed an attack.
    engine::Event<const ShotReport&> ShotReported;

    Weapon* CurrentWeapon() const { return currentWeapon.get(); }

    void Initialization();
    void Deinitialization();
    // The player's default controller puts its weapon away when the game goes back to the menu.
    void OnExitToMenu();
    void UpdatePlayerStats();

    // Record the form; the shooting state's hook (or, for melee, the next physics step) fires it.
    void Attack();
    void Attack(HitEntity* entity);
    void Attack(Vector3 direction);
    void AttackWithWeapon();
    void MeleeWeaponAttack(int attackState);
    // Melee swings still waiting for the next physics step (0 or 1).
    int AttackRequests() const { return meleeSwingPending_ ? 1 : 0; }

    void Aim() {}
    void Hold() {}
    void LostCurrentWeapon() {}

    void ChooseSlot(int slotIndex);
    void ActivateFists();
    bool ActivateWeaponByType(WeaponArchetype weapArchetype);
    void SwitchWeapon(bool right);
    void InitWeapon(int index);
    void GetWeapon(int index);
    void GetWeapon(std::string_view name);
    void AddWeaponInList(Weapon* weapon);
    void RemoveWeaponFromList(Weapon* weapon);
    void HideWeapon();
    void ShowWeapon();
    bool WeaponHidden() const { return hidden_; }
    void CheckReloadOnWakeUp();
    bool CheckIsThisWeaponControllerWeapon(const Weapon* weapon) const;
    void UpdateAmmoText();
    void UpdateAmmoText(RangedWeapon* rangedWeapon);

    static WeaponSlotTypes GetTargetSlot(const Weapon* weapon);
    bool WeaponSlotIsEmpty(int slotIndex) const { return WeaponSet.SlotIsEmpty(slotIndex); }
    // The item ID the slot held before (0 when none); -1 when refused (locked set, a slot outside
    // the set, no item or an item without a weapon).
    int EquipWeapon(GameItemWeapon* weaponItem, int slotIndex, bool temporary);
    void UnEquipWeapon(int slotIndex);
    void UpdateWeaponSlotPlaceholder(int slotIndex);
    void LockWeponSet() { WeaponSet.Locked = true; }
    void UnlockWeponSet() { WeaponSet.Locked = false; }

    // The weapon events' handlers, set on the weapon in hand.
    void OnAttackPerformed(Weapon* weapon);
    void OnDamageInflicted(Weapon* weapon, HitEntity* owner, HitEntity* victim, Vector3 hitPos,
                           Vector3 hitVector, float defenceReduction);
    void OnAmmoChanged(Weapon* weapon);
    void OnRechargeStarted(Weapon* weapon);

protected:
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void InitWeapon();
    void DeInitWeapon(Weapon* weapon);
    // The slot's instance goes back to the pool (out of the hand first when it is in hand).
    void ReturnInstance(WeaponSlot& slot);
    void SetAmmoTextEnabled(bool on);
    bool OwnerIsPlayer() const;

    bool hidden_ = false;
    bool meleeSwingPending_ = false;
    // Counted while AttackWithWeapon runs, for the shot report.
    int performedAttacks_ = 0;
    int damageEvents_ = 0;
    int exitToMenuHandler_ = 0;
    // Who holds exitToMenuHandler_: a copy made by Instantiate carries the original's id, which is
    // not its own to remove. Compared only, never followed.
    const WeaponController* exitToMenuSubscriber_ = nullptr;
    // A lent weapon's slot keeps the player's own item in the loadout while the loan lasts; the lent
    // ID is kept here instead, as the slot's previous item for the next equip.
    struct Loan {
        int slotIndex = -1;
        int lentItemId = 0;
    };
    std::vector<Loan> loans_;
};

}  // namespace vc
