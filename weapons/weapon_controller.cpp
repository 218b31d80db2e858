/*
 * Decides which weapon a character has in hand and carries its attacks through to damage. Attack
 * merely records a request; AttackWithWeapon performs it later, called from outside or, for melee,
 * from the next FixedUpdate. The weapon answers through events connected in InitWeapon:
 * OnAttackPerformed plays the effects, OnDamageInflicted hits the victim, and their counts go out
 * as one ShotReport. Weapons come from the Weapons list or from the slots of WeaponSet, whose
 * instances are borrowed from the pool. A switch must run DeInitWeapon on the old weapon before
 * InitWeapon on the new one.
 */
#include "weapons/weapon_controller.h"

#include <algorithm>
#include <string>

#include "camera/effects/effect_manager.h"
#include "camera/effects/fire_kick.h"
#include "characters/damage/hit_entity.h"
#include "characters/player/player.h"
#include "characters/player_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/pool/pool_manager.h"
#include "framework/sound/base_sound_controller.h"
#include "shop_ui/game_item_weapon.h"
#include "shop_ui/loadout.h"
#include "shop_ui/player_store_profile.h"
#include "shop_ui/ui_game.h"
#include "weapons/melee_weapon.h"
#include "weapons/weapon_manager.h"

namespace vc {
namespace {

// The scene's pool, or null (logged) when the scene has none.
PoolManager* ScenePool() {
    try {
        return PoolManager::Instance();
    } catch (const NotInitializedError& error) {
        Log::Error(error.what());
        return nullptr;
    }
}

}  // namespace

// May run more than once on the same controller: it resets the hidden and pending flags, the
// recorded attack and the weapon in hand, while the menu subscription is made a single time.
void WeaponController::Initialization() {
    player = GetComponent<Player>();
    hidden_ = false;
    meleeSwingPending_ = false;
    ActivateFists();
    Owner = GetComponent<HitEntity>();
    if (Owner == nullptr)
        Log::Error("Can't find owner!");
    else if (OwnerIsPlayer() && AmmoText == nullptr)
        Log::Error("AmmoText is not set");
    if (AudioSource == nullptr) AudioSource = GetComponent<engine::AudioSource>();
    if (auto* sound = GetComponent<BaseSoundController>()) sound->IsInGameSound = true;
    attackTargetParameters.AttackMethod = AttackMethod::None;
    // Comparing with this, rather than testing a flag, lets a copied controller that carries the
    // original's pointer still subscribe for itself.
    if (exitToMenuSubscriber_ != this) {
        Ref<WeaponController> self(this);
        exitToMenuHandler_ = UIGame::OnExitInMenu.Add([self] {
            if (WeaponController* controller = self.get()) controller->OnExitToMenu();
        });
        exitToMenuSubscriber_ = this;
    }
}

// Calls the weapon's own DeInit and no more: the weapon stays current, visible and connected,
// unlike after DeInitWeapon.
void WeaponController::Deinitialization() {
    if (Weapon* weapon = currentWeapon.get()) weapon->DeInit();
}

void WeaponController::OnExitToMenu() {
    const PlayerManager* players = PlayerManager::Instance();
    if (players != nullptr && players->DefaultWeaponController() == this) Deinitialization();
}

void WeaponController::OnDestroy() {
    // A copy that never subscribed must not remove the handler of the controller it was copied
    // from.
    if (exitToMenuSubscriber_ == this) UIGame::OnExitInMenu.Remove(exitToMenuHandler_);
    exitToMenuSubscriber_ = nullptr;
}

// Refreshes the multiplier that OnDamageInflicted applies to melee hits and passes the stats on to
// a melee weapon in slot 1. It has to run again when that instance is replaced, as EquipWeapon
// does.
void WeaponController::UpdatePlayerStats() {
    Player* owner = player.get();
    if (owner == nullptr || owner->IsTransformer) return;
    meleeWeaponDamageMultipler = owner->stats.GetPlayerStat(StatsList::MeleeWeaponDamage);
    if (WeaponSet.Contains(1)) {
        if (auto* melee = dynamic_cast<MeleeWeapon*>(WeaponSet.Slots[1].WeaponInstance.get()))
            melee->UpdateStats(owner);
    }
}

// Nothing strikes yet. The request stays recorded until another replaces it or Initialization
// resets it, so the shooting state can repeat it for shot after shot.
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
    Weapon* weapon = currentWeapon.get();
    // A weapon put away for a vehicle ride does not strike.
    if (weapon == nullptr || hidden_) return;
    // The weapon's events raise these counters while its Attack runs, so they start from zero for
    // each request.
    performedAttacks_ = 0;
    damageEvents_ = 0;
    HitEntity* owner = Owner.get();
    switch (attackTargetParameters.AttackMethod) {
        case AttackMethod::Attack:
            weapon->Attack(owner);
            break;
        case AttackMethod::AttackByDirection:
            weapon->Attack(owner, attackTargetParameters.Direction);
            break;
        case AttackMethod::AttackEntity:
            weapon->Attack(owner, attackTargetParameters.Victim.get());
            break;
        default:
            Log::Error("Unsupported attack method!");
            return;
    }
    // An attack that raised no PerformAttackEvent, such as one refused by the weapon, is not
    // reported. One attack event with three damage events is reported as 1 and 3.
    if (performedAttacks_ > 0) ShotReported.Invoke(ShotReport{weapon, performedAttacks_, damageEvents_});
}

void WeaponController::MeleeWeaponAttack(int attackState) {
    if (auto* melee = dynamic_cast<MeleeWeapon*>(currentWeapon.get())) melee->MeleeAttack(attackState);
}

void WeaponController::FixedUpdate() {
    if (!meleeSwingPending_) return;
    // Lowered before the strike and for guns as well: several requests between two physics steps
    // make one swing, and a request made with a gun in hand cannot turn into a swing later.
    meleeSwingPending_ = false;
    // There are no swing clips to time a melee hit yet: it lands on the next physics step. Guns fire
    // from the shooting state's hook only.
    const Weapon* weapon = currentWeapon.get();
    if (weapon != nullptr && weapon->Archetype == WeaponArchetype::Melee) AttackWithWeapon();
}

// The refusals come before the old weapon is shut down, so a failed choice leaves the character
// armed as before.
void WeaponController::ChooseSlot(int slotIndex) {
    if (WeaponSet.Locked) return;
    if (!WeaponSet.Contains(slotIndex)) {
        Log::Error({"ChooseSlot: no slot ", std::to_string(slotIndex), " in the weapon set"});
        return;
    }
    Weapon* weapon = WeaponSet.Slots[static_cast<std::size_t>(slotIndex)].WeaponInstance.get();
    if (weapon == nullptr) {
        Log::Error({"ChooseSlot: slot ", std::to_string(slotIndex), " is empty"});
        return;
    }
    // The old weapon goes first because it may be the chosen one: in reverse order, choosing the
    // same slot twice would leave the weapon hidden and disconnected.
    DeInitWeapon(currentWeapon.get());
    currentWeapon = weapon;
    InitWeapon();
    currentSlotIndex = slotIndex;
}

void WeaponController::ActivateFists() {
    // A locked set keeps its weapon. It is initialised again only if the displayed icon belongs to
    // a different one.
    if (WeaponSet.Locked) {
        const Weapon* weapon = currentWeapon.get();
        const Image* image = WeaponImage.get();
        if (weapon != nullptr && image != nullptr && image->sprite() != weapon->image) InitWeapon();
        return;
    }
    const WeaponSlot* hands = WeaponSet.GetFirstSlotOfType(WeaponSlotTypes::None);
    Weapon* fists = hands != nullptr ? hands->WeaponInstance.get() : nullptr;
    // A character without a slot set keeps its bare hands first in its list.
    if (fists == nullptr && !Weapons.empty()) fists = Weapons.front().get();
    DeInitWeapon(currentWeapon.get());
    // With neither a hand slot nor a list this is null; InitWeapon then does nothing and the
    // character is left empty-handed.
    currentWeapon = fists;
    InitWeapon();
}

// Takes the first match in list order and skips ranged weapons without ammunition. A false result
// leaves the current weapon untouched; lists with fewer than two entries have nothing to switch
// to.
bool WeaponController::ActivateWeaponByType(WeaponArchetype weapArchetype) {
    if (Weapons.size() < 2) return false;
    for (std::size_t i = 0; i < Weapons.size(); ++i) {
        Weapon* weapon = Weapons[i].get();
        if (weapon == nullptr || weapon->Archetype != weapArchetype) continue;
        if (weapArchetype == WeaponArchetype::Ranged) {
            const auto* ranged = dynamic_cast<const RangedWeapon*>(weapon);
            if (ranged == nullptr || ranged->AmmoCount() <= 0) continue;
        }
        InitWeapon(static_cast<int>(i));
        return true;
    }
    return false;
}

void WeaponController::SwitchWeapon(bool right) {
    if (Weapons.size() < 2) return;
    InitWeapon(currentWeaponIndex + (right ? 1 : -1));
}

// Full switch within the list: shut down, select, start. The overload without an index only starts
// whatever is already current.
void WeaponController::InitWeapon(int index) {
    if (Weapons.empty()) return;
    DeInitWeapon(currentWeapon.get());
    GetWeapon(index);
    InitWeapon();
}

void WeaponController::GetWeapon(int index) {
    const int count = static_cast<int>(Weapons.size());
    if (count == 0) return;
    // Wraps in both directions, since % keeps the sign of a negative index: with three weapons, -1
    // gives 2 and 3 gives 0. SwitchWeapon relies on this at both ends of the list.
    currentWeaponIndex = (index % count + count) % count;
    currentWeapon = Weapons[static_cast<std::size_t>(currentWeaponIndex)];
}

// Matches the game object's name, not the weapon's Name field, and falls back to the first entry.
// Like the overload by index it merely selects; starting the weapon is left to the caller.
void WeaponController::GetWeapon(std::string_view name) {
    for (std::size_t i = 0; i < Weapons.size(); ++i) {
        const Weapon* weapon = Weapons[i].get();
        if (weapon != nullptr && weapon->gameObject()->name() == name) {
            GetWeapon(static_cast<int>(i));
            return;
        }
    }
    GetWeapon(0);
}

void WeaponController::AddWeaponInList(Weapon* weapon) {
    if (weapon == nullptr) return;
    for (const Ref<Weapon>& listed : Weapons) {
        // The list must stay free of duplicates, as RemoveWeaponFromList erases a single entry.
        if (listed.get() == weapon) return;
    }
    Weapons.emplace_back(weapon);
}

void WeaponController::RemoveWeaponFromList(Weapon* weapon) {
    for (std::size_t i = 0; i < Weapons.size(); ++i) {
        if (Weapons[i].get() != weapon || weapon == nullptr) continue;
        // Switches while the entry is still listed, so a removed weapon that was in hand is shut
        // down properly when a melee one can take over.
        ActivateWeaponByType(WeaponArchetype::Melee);
        Weapons.erase(Weapons.begin() + static_cast<std::ptrdiff_t>(i));
        for (std::size_t j = 0; j < Weapons.size(); ++j) {
            // Erasing shifts the later entries, so the index is found again: with the third of
            // three weapons in hand, removing the first turns index 2 into 1.
            if (Weapons[j].get() == currentWeapon.get()) currentWeaponIndex = static_cast<int>(j);
        }
        return;
    }
}

// The weapon remains current with its events connected, so ShowWeapon only has to make it visible
// again.
void WeaponController::HideWeapon() {
    hidden_ = true;
    if (Weapon* weapon = currentWeapon.get()) weapon->gameObject()->SetActive(false);
}

void WeaponController::ShowWeapon() {
    hidden_ = false;
    if (Weapon* weapon = currentWeapon.get()) weapon->gameObject()->SetActive(true);
}

void WeaponController::CheckReloadOnWakeUp() {
    if (auto* ranged = dynamic_cast<RangedWeapon*>(currentWeapon.get());
        ranged != nullptr && ranged->IsCartridgeEmpty())
        ranged->RechargeFinish();
}

bool WeaponController::CheckIsThisWeaponControllerWeapon(const Weapon* weapon) const {
    return weapon != nullptr && weapon == currentWeapon.get();
}

void WeaponController::UpdateAmmoText() {
    if (auto* ranged = dynamic_cast<RangedWeapon*>(currentWeapon.get())) UpdateAmmoText(ranged);
}

void WeaponController::UpdateAmmoText(RangedWeapon* rangedWeapon) {
    Text* text = AmmoText.get();
    if (rangedWeapon == nullptr || text == nullptr || !OwnerIsPlayer()) return;
    const std::string_view shown = rangedWeapon->AmmoCountText();
    // The counter is read every physics step; the text changes only with the counts.
    if (text->text() != shown) text->SetText(shown);
}

WeaponSlotTypes WeaponController::GetTargetSlot(const Weapon* weapon) {
    if (weapon == nullptr) return WeaponSlotTypes::None;
    switch (weapon->Type) {
        case WeaponTypes::None:
            return WeaponSlotTypes::None;
        case WeaponTypes::Melee:
            return WeaponSlotTypes::Melee;
        case WeaponTypes::Pistol:
        case WeaponTypes::SMG:
            return WeaponSlotTypes::Additional;
        case WeaponTypes::Rifle:
        case WeaponTypes::Shotgun:
            return WeaponSlotTypes::Main;
        case WeaponTypes::Heavy:
            return WeaponSlotTypes::Heavy;
    }
    // Reached by a value outside the cases above.
    return WeaponSlotTypes::Universal;
}

// Returns the item id the slot held before, or -1 when refused. A temporary item is noted in
// loans_ and leaves the loadout alone: with item 7 owned, lending 12 returns 7, then lending 15
// returns 12, and the loadout still says 7. A permanent item ends the loan and is saved.
int WeaponController::EquipWeapon(GameItemWeapon* weaponItem, int slotIndex, bool temporary) {
    if (WeaponSet.Locked || !WeaponSet.Contains(slotIndex)) return -1;
    Weapon* prefab = weaponItem != nullptr ? weaponItem->Weapon.get() : nullptr;
    if (prefab == nullptr) {
        Log::Error({"EquipWeapon: ", weaponItem == nullptr ? "no item" : "the item has no weapon",
                    " for slot ", std::to_string(slotIndex)});
        return -1;
    }
    Loadout& loadout = PlayerStoreProfile::CurrentLoadout();
    const std::string key = Loadout::KeyFromWeaponSlot(slotIndex);
    // Must come before the instance is swapped. If the outgoing weapon were still in hand,
    // ReturnInstance would clear currentWeapon and leave the character without even fists.
    if (slotIndex == currentSlotIndex) ActivateFists();
    auto loan =
        std::find_if(loans_.begin(), loans_.end(), [&](const Loan& l) { return l.slotIndex == slotIndex; });
    const int previous = loan != loans_.end() ? loan->lentItemId : loadout.WeaponId(key);
    if (temporary) {
        // The loadout keeps the player's own item, so a save during the loan cannot lose it.
        if (loan != loans_.end())
            loan->lentItemId = weaponItem->ID;
        else
            loans_.push_back(Loan{slotIndex, weaponItem->ID});
    } else {
        if (loan != loans_.end()) loans_.erase(loan);
        loadout.SetWeapon(key, weaponItem->ID);
    }
    WeaponSlot& slot = WeaponSet.Slots[static_cast<std::size_t>(slotIndex)];
    slot.WeaponPrefab = prefab;
    UpdateWeaponSlotPlaceholder(slotIndex);
    Weapon* instance = slot.WeaponInstance.get();
    // Written for both cases, because an instance from the pool may still carry the value of its
    // previous use. A lent gun has no finite ammunition.
    if (auto* ranged = dynamic_cast<RangedWeapon*>(instance)) ranged->IsFiniteAmmo = !temporary;
    // The new melee instance has not received the player's stats yet.
    if (dynamic_cast<MeleeWeapon*>(instance) != nullptr) UpdatePlayerStats();
    if (!temporary) PlayerStoreProfile::SaveLoadout();
    return previous;
}

// Ends a loan as well as clearing the player's own item, by storing id 0 for the slot. The prefab
// and the instance are dropped together, so the slot reads as empty.
void WeaponController::UnEquipWeapon(int slotIndex) {
    if (WeaponSet.Locked || !WeaponSet.Contains(slotIndex)) return;
    if (slotIndex == currentSlotIndex) ActivateFists();
    std::erase_if(loans_, [&](const Loan& l) { return l.slotIndex == slotIndex; });
    PlayerStoreProfile::CurrentLoadout().SetWeapon(Loadout::KeyFromWeaponSlot(slotIndex), 0);
    WeaponSlot& slot = WeaponSet.Slots[static_cast<std::size_t>(slotIndex)];
    slot.WeaponPrefab = nullptr;
    ReturnInstance(slot);
    PlayerStoreProfile::SaveLoadout();
}

// Makes the slot's instance match its prefab. If the pool is absent or yields no object, the slot
// keeps its prefab without an instance, and ChooseSlot then refuses it as empty.
void WeaponController::UpdateWeaponSlotPlaceholder(int slotIndex) {
    if (!WeaponSet.Contains(slotIndex)) return;
    WeaponSlot& slot = WeaponSet.Slots[static_cast<std::size_t>(slotIndex)];
    ReturnInstance(slot);
    Weapon* prefab = slot.WeaponPrefab.get();
    if (prefab == nullptr) return;
    PoolManager* pool = ScenePool();
    if (pool == nullptr) return;
    GameObject* object = pool->GetFromPool(prefab->gameObject());
    if (object == nullptr) return;
    Transform* holder = slot.Placeholder != nullptr ? &slot.Placeholder->transform() : &transform();
    object->transform().SetParent(holder, false);
    // The pooled object may come with the pose of an earlier holder, so the local transform is
    // reset under the new parent.
    object->transform().SetLocalPosition(Vector3::zero());
    object->transform().SetLocalRotation(Quaternion::identity());
    object->transform().SetLocalScale(Vector3::one());
    slot.WeaponInstance = object->GetComponent<Weapon>();
    // Shown when its slot is chosen.
    object->SetActive(false);
}

void WeaponController::ReturnInstance(WeaponSlot& slot) {
    Weapon* instance = slot.WeaponInstance.get();
    slot.WeaponInstance = nullptr;
    if (instance == nullptr) return;
    // A weapon in hand is disconnected before it goes back. Otherwise currentWeapon and the
    // handlers would still tie this controller to an object the pool may give to another
    // character.
    if (instance == currentWeapon.get()) {
        DeInitWeapon(instance);
        currentWeapon = nullptr;
    }
    if (PoolManager* pool = ScenePool()) pool->ReturnToPool(instance->gameObject());
}

// Runs inside weapon->Attack. The count is raised before any check, so the report does not depend
// on which effects can be played. Sound and muzzle effect serve any owner; the camera kick is for
// the player alone.
void WeaponController::OnAttackPerformed(Weapon* weapon) {
    ++performedAttacks_;
    if (weapon == nullptr) return;
    weapon->PlayAttackSound(AudioSource.get());
    auto* ranged = dynamic_cast<RangedWeapon*>(weapon);
    if (ranged == nullptr) return;
    WeaponManager* manager = WeaponManager::Instance.get();
    if (Transform* muzzle = ranged->Muzzle.get(); manager != nullptr && muzzle != nullptr)
        manager->StartShootSFX(muzzle, ranged->ShotSfx);
    if (!OwnerIsPlayer()) return;
    if (EffectManager* effects = EffectManager::Instance()) {
        // The cast turns a missing or different effect into null, and the kick is then left out.
        if (auto* kick = dynamic_cast<FireKick*>(effects->Create(CameraEffects::Type::FireKick))) {
            kick->KickAngle = ranged->FireKickPower;
            kick->Play();
        }
    }
}

void WeaponController::OnDamageInflicted(Weapon* weapon, HitEntity* owner, HitEntity* victim, Vector3 hitPos,
                                         Vector3 hitVector, float defenceReduction) {
    ++damageEvents_;
    if (weapon == nullptr || victim == nullptr) return;
    // The stat multiplier applies to melee hits of a controller that sits on a Player: damage 20
    // with a multiplier of 1.5 hits for 30, while another character's blow stays at 20.
    const bool melee = player != nullptr && weapon->Archetype == WeaponArchetype::Melee;
    const float damage = weapon->Damage * (melee ? meleeWeaponDamageMultipler : 1.0f);
    victim->OnHit(weapon->WeaponDamageType, owner, damage, hitPos, hitVector, defenceReduction);
}

void WeaponController::OnAmmoChanged(Weapon* weapon) {
    if (auto* ranged = dynamic_cast<RangedWeapon*>(weapon)) UpdateAmmoText(ranged);
}

void WeaponController::OnRechargeStarted(Weapon* weapon) {
    if (auto* ranged = dynamic_cast<RangedWeapon*>(weapon)) ranged->PlayRechargeSound(AudioSource.get());
}

void WeaponController::InitWeapon() {
    Weapon* weapon = currentWeapon.get();
    if (weapon == nullptr) return;
    if (Image* image = WeaponImage.get()) image->SetSprite(weapon->image);
    weapon->gameObject()->SetActive(true);
    weapon->Init();
    // The handlers live in the weapon and may outlast this controller, so they hold a Ref and
    // check it on each call.
    Ref<WeaponController> self(this);
    // Cleared before adding, so starting the same weapon again does not stack handlers; two damage
    // handlers would hurt the victim twice per hit.
    weapon->PerformAttackEvent.Clear();
    weapon->PerformAttackEvent.Add([self](Weapon* w) {
        if (WeaponController* controller = self.get()) controller->OnAttackPerformed(w);
    });
    weapon->InflictDamageEvent.Clear();
    weapon->InflictDamageEvent.Add([self](Weapon* w, HitEntity* owner, HitEntity* victim, Vector3 hitPos,
                                          Vector3 hitVector, float defenceReduction) {
        if (WeaponController* controller = self.get())
            controller->OnDamageInflicted(w, owner, victim, hitPos, hitVector, defenceReduction);
    });
    auto* ranged = dynamic_cast<RangedWeapon*>(weapon);
    // Melee weapons and guns with an energy cost show no counter, and their ammunition and
    // recharge events are not connected here.
    if (ranged == nullptr || ranged->EnergyCost != 0.0f) {
        SetAmmoTextEnabled(false);
        return;
    }
    ranged->AmmoChangedEvent.Clear();
    ranged->AmmoChangedEvent.Add([self](Weapon* w) {
        if (WeaponController* controller = self.get()) controller->OnAmmoChanged(w);
    });
    ranged->RechargeStartedEvent.Clear();
    ranged->RechargeStartedEvent.Add([self](Weapon* w) {
        if (WeaponController* controller = self.get()) controller->OnRechargeStarted(w);
    });
    SetAmmoTextEnabled(true);
    UpdateAmmoText(ranged);
}

void WeaponController::DeInitWeapon(Weapon* weapon) {
    if (weapon == nullptr) return;
    // Disconnected before DeInit, so an attack or damage event raised during the shutdown no
    // longer reaches a controller.
    weapon->PerformAttackEvent.Clear();
    weapon->InflictDamageEvent.Clear();
    weapon->DeInit();
    SetAmmoTextEnabled(false);
    weapon->gameObject()->SetActive(false);
}

void WeaponController::SetAmmoTextEnabled(bool on) {
    if (Text* text = AmmoText.get()) text->SetEnabled(on);
}

// Gates the ammunition text and the camera kick. The owner's type decides, so a controller whose
// owner was not found counts as not the player's.
bool WeaponController::OwnerIsPlayer() const {
    const HitEntity* owner = Owner.get();
    return owner != nullptr && dynamic_cast<const Player*>(owner) != nullptr;
}

}  // namespace vc
