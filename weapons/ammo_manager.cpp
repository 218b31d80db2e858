/*
 * Keeps the ammunition stores found among the children of one shared manager. The lookups and
 * changes call Init first, so they work whichever runs first and the children are gathered only
 * once. Pickups go to a store by ammo type, purchases by item ID, and a store is created when the
 * item has none.
 */
#include "weapons/ammo_manager.h"

#include "characters/player/player.h"
#include "shop_ui/game_item_ammo.h"
#include "weapons/energy_ammo_container.h"
#include "weapons/joint_ammo_container.h"
#include "weapons/ranged_weapon.h"
#include "weapons/weapon_controller.h"

namespace vc {

namespace {

AmmoTypes KindOf(const JointAmmoContainer& container) {
    const GameItemAmmo* item = container.GameItemAmmo.get();
    return item != nullptr ? item->AmmoType : AmmoTypes::None;
}

// The player's count of an EnergyAmmoContainer is the stamina: it is never
// saved.
bool Saves(const JointAmmoContainer& container) {
    // A container of another class gives a null cast and is always saved; an energy container is
    // saved only when it is not the player's.
    const auto* energy = dynamic_cast<const EnergyAmmoContainer*>(&container);
    return energy == nullptr || !energy->IsPlayer;
}

}  // namespace

AmmoManager* AmmoManager::Instance() {
    return instance_.GetOrFind();
}

void AmmoManager::Awake() {
    instance_.KeepFirst(this);
}

void AmmoManager::OnDestroy() {
    instance_.Forget(this);
}

void AmmoManager::Init() {
    if (inited) return;
    // Set before the loop, so a call back into the manager from UpdateAmmo would not gather the
    // containers twice.
    inited = true;
    for (JointAmmoContainer* container : gameObject()->GetComponentsInChildren<JointAmmoContainer>()) {
        ammoContainers.emplace_back(container);
        container->UpdateAmmo();
    }
}

JointAmmoContainer* AmmoManager::GetContainer(AmmoTypes type) {
    Init();
    // KindOf also gives None for a container without an item, so without this test a search for
    // None would return such a container.
    if (type == AmmoTypes::None) return nullptr;
    for (const Ref<JointAmmoContainer>& ref : ammoContainers) {
        JointAmmoContainer* container = ref.get();
        if (container != nullptr && KindOf(*container) == type) return container;
    }
    return nullptr;
}

void AmmoManager::AddAmmo(AmmoTypes type) {
    Init();
    if (type == AmmoTypes::None) return;
    if (JointAmmoContainer* container = GetContainer(type)) {
        // The item is certainly set here, because GetContainer matched its type. With 12 rounds
        // left and a stack of 30 the count becomes 42.
        container->ammoCount += container->GameItemAmmo->ShopVariables.PerStackAmount;
        // Saved at once: a pickup must outlive a game that ends before the gun
        // reloads.
        if (Saves(*container)) container->SaveAmmo();
    }
    RefreshPlayerAmmoText(type);
}

void AmmoManager::CreateContainer(vc::GameItemAmmo* item) {
    Init();
    // A type that already has a container gets no second one, since GetContainer would only ever
    // return the first.
    if (item == nullptr || GetContainer(item->AmmoType) != nullptr) return;
    GameObject* object =
        GameObject::Create(std::string(kAmmoTypesMembers.Name(item->AmmoType)), gameObject());
    auto* container = object->AddComponent<JointAmmoContainer>();
    container->GameItemAmmo = item;
    container->ammoCount = item->ShopVariables.PerStackAmount;
    ammoContainers.emplace_back(container);
}

void AmmoManager::AddContainer(vc::GameItemAmmo* item) {
    Init();
    if (item == nullptr) return;
    for (const Ref<JointAmmoContainer>& ref : ammoContainers) {
        JointAmmoContainer* container = ref.get();
        // Matches by the item's ID, not by its ammo type, and passes over containers that are gone
        // or have no item.
        if (container == nullptr || container->GameItemAmmo.get() == nullptr ||
            container->GameItemAmmo->ID != item->ID)
            continue;
        container->ammoCount += item->ShopVariables.PerStackAmount;
        if (Saves(*container)) container->SaveAmmo();
        return;
    }
    CreateContainer(item);
}

void AmmoManager::UpdateAmmo(AmmoTypes type) {
    Init();
    if (JointAmmoContainer* container = GetContainer(type)) container->UpdateAmmo();
}

// Redraws only when the weapon in hand uses this ammo type. A given store narrows that to a weapon
// fed from that very container; null accepts any store.
void AmmoManager::RefreshPlayerAmmoText(AmmoTypes type, const JointAmmoContainer* store) {
    Player* player = Player::active();
    WeaponController* weapons = player != nullptr ? player->WeaponController() : nullptr;
    auto* ranged = weapons != nullptr ? dynamic_cast<RangedWeapon*>(weapons->currentWeapon.get()) : nullptr;
    if (ranged == nullptr || ranged->AmmoType != type) return;
    if (store != nullptr && ranged->AmmoContainer.get() != store) return;
    weapons->UpdateAmmoText(ranged);
}

}  // namespace vc
