// The weapon controller: equipping the player's slots from shop items and the loadout, choosing a
// slot, the list switching, the damage it turns weapon hits into, the firing cadence of the shooting
// state, the muzzle flash and the slot buttons of the choice panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camera/effects/effect_manager.h"
#include "camera/effects/fire_kick.h"
#include "characters/damage/hit_entity.h"
#include "characters/locomotion/shootin_ik_handler.h"
#include "characters/player/player.h"
#include "characters/player_interactions_manager.h"
#include "characters/player_manager.h"
#include "content/humanoid/humanoid_rig.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/instantiate.h"
#include "engine/core/time.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/gameplay_utils.h"
#include "framework/pool/pool_manager.h"
#include "shop_ui/game_item_weapon.h"
#include "shop_ui/loadout.h"
#include "shop_ui/player_store_profile.h"
#include "shop_ui/shop_manager.h"
#include "shop_ui/ui_game.h"
#include "shop_ui/weapon_dialog_panel.h"
#include "support/headless_world.h"
#include "weapons/choose_weapon_panel.h"
#include "weapons/fists.h"
#include "weapons/gun_sfx.h"
#include "weapons/ik_point_on_gun.h"
#include "weapons/ranged_weapon.h"
#include "weapons/shooting_assistant.h"
#include "weapons/ui_weapon_helper.h"
#include "weapons/weapon_controller.h"
#include "weapons/weapon_manager.h"

namespace vc {
namespace {

// A weapon that only keeps its cadence: an attack off cooldown is performed, nothing is hit.
class Metronome : public Weapon {
public:
    // Counts the DeInit calls, which lets a test see how often the controller put the weapon away.
    int putAway = 0;
    void DeInit() override { ++putAway; }

    // An attack on cooldown is dropped without a trace. The time is stamped before the event goes
    // out, so listeners already see the weapon cooling down.
    void Attack(HitEntity* owner) override {
        (void)owner;
        if (IsOnCooldown()) return;
        lastAttackTime = Time::time();
        PerformAttackEvent.Invoke(this);
    }
    // Direction and victim make no difference here: both other forms end in the plain attack, so
    // the cadence is the same whichever form the controller recorded.
    void Attack(HitEntity* owner, Vector3 direction) override {
        (void)direction;
        Attack(owner);
    }
    void Attack(HitEntity* owner, HitEntity* victim) override {
        (void)victim;
        Attack(owner);
    }
};

// The player's character with the slot set of the game: bare hands, melee, a side arm, two main
// slots, heavy and universal; a pool for the slot instances and an item per gun.
class Arsenal : public HeadlessWorld {
protected:
    // Clears the static state first, then builds the pool, the controller and the slots.
    // Initialization comes last, once the slot set is filled and the fists are in place.
    void SetUp() override {
        HeadlessWorld::SetUp();
        // The loadout and the shop's loaded values are reached through static calls and outlive a
        // test, so each test starts by resetting them.
        PlayerStoreProfile::CurrentLoadout() = Loadout{};
        ShopManager::ForgetLoaded();
        // Equipping takes the slot's copy from this pool. Without one the slot keeps its item but
        // has no instance, as the list tests show.
        GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        hero = GameObject::Create("Hero");
        player = hero->AddComponent<Player>();
        player->SetEnabled(false);
        weapons = hero->AddComponent<WeaponController>();
        ammoText = GameObject::Create("AmmoText")->AddComponent<Text>();
        weapons->AmmoText = ammoText;
        fists = Fists::Create(hero);
        // The order fixes the numbers used in the tests: 0 bare hands, 1 melee, 2 side arm, 3 and
        // 4 main, 5 heavy, 6 universal.
        const WeaponSlotTypes kinds[] = {
            WeaponSlotTypes::None, WeaponSlotTypes::Melee, WeaponSlotTypes::Additional, WeaponSlotTypes::Main,
            WeaponSlotTypes::Main, WeaponSlotTypes::Heavy, WeaponSlotTypes::Universal};
        for (WeaponSlotTypes kind : kinds) {
            WeaponSlot slot;
            slot.WeaponSlotType = kind;
            slot.Placeholder = GameObject::Create("Placeholder", hero);
            weapons->WeaponSet.Slots.push_back(slot);
        }
        // Slot 0 holds the fists directly as an instance, with no item behind it, so choosing slot
        // 0 means bare hands.
        weapons->WeaponSet.Slots[0].WeaponInstance = fists;
        pistol = MakeGunItem(101, "Glock", WeaponTypes::Pistol);
        otherPistol = MakeGunItem(102, "Magnum", WeaponTypes::Pistol);
        rifle = MakeGunItem(201, "Ak74", WeaponTypes::Rifle);
        weapons->Initialization();
    }

    GameItemWeapon* MakeGunItem(int id, const std::string& name, WeaponTypes type) {
        GameObject* gun = GameObject::CreateTemplate(name);
        // The gun finds its muzzle by this child's name, so the child is made before the weapon
        // component. No test assigns the muzzle of a gun built here.
        GameObject::Create(std::string(RangedWeapon::MuzzleName), gun);
        auto* weapon = gun->AddComponent<RangedWeapon>();
        weapon->Type = type;
        // The gun's image name is what its slot button later shows as the icon.
        weapon->image = name;
        // The ammunition tests count on 12: filling an empty cartridge from a reserve of 30 leaves
        // 18.
        weapon->AmmoCartridgeCapacity = 12;
        auto* item = GameObject::Create(name + "Item")->AddComponent<GameItemWeapon>();
        item->ID = id;
        item->Weapon = weapon;
        return item;
    }

    // The weapon slots as the profile holds them, read back from the store.
    static Loadout SavedLoadout() {
        // Loading overwrites the loadout in memory, so it is copied first and put back afterwards;
        // the check leaves the running state as it was. A store with nothing saved yields an empty
        // loadout.
        const Loadout inMemory = PlayerStoreProfile::CurrentLoadout();
        const bool found = PlayerStoreProfile::LoadLoadout();
        Loadout saved = found ? PlayerStoreProfile::CurrentLoadout() : Loadout{};
        PlayerStoreProfile::CurrentLoadout() = inMemory;
        return saved;
    }

    // The slot number must lie within the set, as it indexes the vector directly. The result is
    // null both for a slot without an instance and for a weapon that is not ranged.
    RangedWeapon* InstanceIn(int slot) const {
        return dynamic_cast<RangedWeapon*>(
            weapons->WeaponSet.Slots[static_cast<std::size_t>(slot)].WeaponInstance.get());
    }

    GameObject* hero = nullptr;
    Player* player = nullptr;
    WeaponController* weapons = nullptr;
    Text* ammoText = nullptr;
    Fists* fists = nullptr;
    GameItemWeapon* pistol = nullptr;
    GameItemWeapon* otherPistol = nullptr;
    GameItemWeapon* rifle = nullptr;
};

TEST_F(Arsenal, RefusedEquipsAnswerMinusOneAndChangeNothing) {
    GameItemWeapon* noWeapon = GameObject::Create("EmptyItem")->AddComponent<GameItemWeapon>();
    noWeapon->ID = 999;
    struct Case {
        const char* name;
        GameItemWeapon* item;
        int slot;
        bool locked;
    };
    // Each row breaks one condition. The locked row has a good item and a good slot, so the lock
    // alone refuses it; -1 and 7 lie just outside the seven slots.
    const Case cases[] = {
        {"locked set", pistol, 2, true},
        {"slot below the set", pistol, -1, false},
        {"slot past the set", pistol, 7, false},
        {"no item", nullptr, 2, false},
        {"item without a weapon", noWeapon, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        weapons->WeaponSet.Locked = c.locked;
        EXPECT_EQ(weapons->EquipWeapon(c.item, c.slot, false), -1);
        // Slot 2 is inspected in every round, even when the equip named another index, so a
        // refused call that strayed into a neighbouring slot would show.
        EXPECT_EQ(weapons->WeaponSet.WeaponInSlot(2), nullptr);
        EXPECT_EQ(InstanceIn(2), nullptr);
        EXPECT_FALSE(PlayerStoreProfile::CurrentLoadout().Weapons.Contains("WeaponSlot2"));
        EXPECT_EQ(weapons->CurrentWeapon(), fists);
    }
    // Runs after all the refusals: not even an empty loadout may have been written to the store.
    EXPECT_FALSE(PlayerStoreProfile::LoadLoadout()) << "nothing was saved";
}

TEST_F(Arsenal, EquipAnswersThePreviousItemAndSavesTheSlot) {
    // The answer is the ID of the item that was in the slot: 0 for an empty one, -1 for a refusal.
    // Callers must not take 0 for a failure.
    EXPECT_EQ(weapons->EquipWeapon(pistol, 2, false), 0) << "an empty slot held nothing";
    RangedWeapon* first = InstanceIn(2);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, pistol->Weapon.get()) << "the slot holds a pooled copy, not the template";
    EXPECT_EQ(first->transform().parent(), &weapons->WeaponSet.Slots[2].Placeholder->transform());
    EXPECT_FALSE(first->gameObject()->activeSelf()) << "hidden until the slot is chosen";
    EXPECT_TRUE(first->IsFiniteAmmo);
    EXPECT_EQ(SavedLoadout().WeaponId("WeaponSlot2"), 101);

    EXPECT_EQ(weapons->EquipWeapon(otherPistol, 2, false), 101);
    RangedWeapon* second = InstanceIn(2);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    // A pooled copy's name begins with its template's name; rfind with position 0 tests for that
    // prefix alone.
    EXPECT_EQ(second->gameObject()->name().rfind("Magnum", 0), 0u);
    EXPECT_NE(first->transform().parent(), &weapons->WeaponSet.Slots[2].Placeholder->transform())
        << "the replaced copy went back to the pool";
    EXPECT_EQ(SavedLoadout().WeaponId("WeaponSlot2"), 102);

    weapons->UnEquipWeapon(2);
    EXPECT_EQ(weapons->WeaponSet.WeaponInSlot(2), nullptr);
    EXPECT_EQ(InstanceIn(2), nullptr);
    EXPECT_EQ(SavedLoadout().WeaponId("WeaponSlot2"), 0);
    EXPECT_TRUE(SavedLoadout().Weapons.Contains("WeaponSlot2")) << "an emptied slot keeps its key at 0";
}

TEST_F(Arsenal, EquippingTheSlotInHandPutsTheFistsInHandFirst) {
    weapons->EquipWeapon(pistol, 2, false);
    weapons->ChooseSlot(2);
    ASSERT_EQ(weapons->CurrentWeapon(), InstanceIn(2));
    EXPECT_TRUE(InstanceIn(2)->gameObject()->activeSelf());

    // The copy in hand is about to go back to the pool, so the controller must let go of it first.
    // The new copy then waits hidden, although the old one was in use.
    EXPECT_EQ(weapons->EquipWeapon(otherPistol, 2, false), 101);
    EXPECT_EQ(weapons->CurrentWeapon(), fists);
    EXPECT_FALSE(InstanceIn(2)->gameObject()->activeSelf()) << "not in hand until chosen again";
    weapons->ChooseSlot(2);
    EXPECT_EQ(weapons->CurrentWeapon(), InstanceIn(2));
}

TEST_F(Arsenal, ALoanKeepsThePlayersOwnWeaponInTheSavedLoadout) {
    ASSERT_EQ(weapons->EquipWeapon(rifle, 3, false), 0);
    GameItemWeapon* lent = MakeGunItem(777, "Lent", WeaponTypes::Rifle);
    // The loan answers 201, the player's own rifle, so that whoever lends the gun knows what to
    // restore.
    EXPECT_EQ(weapons->EquipWeapon(lent, 3, true), 201) << "the loan answers the player's own item";
    EXPECT_FALSE(InstanceIn(3)->IsFiniteAmmo) << "a lent gun never runs dry";
    weapons->ChooseSlot(3);
    // The set is locked for the length of the loan. It must be unlocked again before the rifle
    // goes back, because a locked set refuses every equip with -1.
    weapons->LockWeponSet();

    // Another part saves the loadout during the loan (a skin, an ability slot).
    PlayerStoreProfile::SaveLoadout();
    EXPECT_EQ(SavedLoadout().WeaponId("WeaponSlot3"), 201);

    // The loan ends as a quest ends it.
    weapons->UnlockWeponSet();
    weapons->UnEquipWeapon(3);
    // Answers 0 and not 777, because the slot was emptied first. From here the rifle has finite
    // ammunition again.
    EXPECT_EQ(weapons->EquipWeapon(rifle, 3, false), 0);
    EXPECT_TRUE(InstanceIn(3)->IsFiniteAmmo);
    EXPECT_EQ(SavedLoadout().WeaponId("WeaponSlot3"), 201);
}

// With no weapon of the player's own to protect, a temporary equip does not touch the store at
// all, not even with a 0 for the slot.
TEST_F(Arsenal, ATemporaryEquipIntoAnEmptySlotSavesNothing) {
    EXPECT_EQ(weapons->EquipWeapon(pistol, 2, true), 0);
    EXPECT_NE(InstanceIn(2), nullptr);
    EXPECT_FALSE(PlayerStoreProfile::LoadLoadout());
}

TEST_F(Arsenal, ChoosingAMissingEmptyOrLockedSlotKeepsTheWeaponInHand) {
    weapons->EquipWeapon(pistol, 2, false);
    struct Case {
        const char* name;
        int slot;
        bool locked;
    };
    // Index 9 and -1 fall outside the set and 4 is a main slot with nothing in it. Slot 2 does
    // hold the pistol, so in the last row the lock is the only obstacle.
    const Case cases[] = {{"past the set", 9, false},
                          {"below the set", -1, false},
                          {"empty", 4, false},
                          {"locked set", 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        weapons->WeaponSet.Locked = c.locked;
        weapons->ChooseSlot(c.slot);
        EXPECT_EQ(weapons->CurrentWeapon(), fists);
        EXPECT_EQ(weapons->currentSlotIndex, 0);
    }
}

TEST_F(Arsenal, MeleeHitsTakeThePlayersMeleeStatAndGunHitsTheirOwnDamage) {
    GameObject* target = GameObject::Create("Target");
    auto* victim = target->AddComponent<HitEntity>();
    weapons->EquipWeapon(pistol, 2, false);
    struct Case {
        const char* name;
        int slot;
        float expectedDamage;
    };
    // Both weapons are given a damage of 20. The fists' hit is multiplied by the player's melee
    // value of 1.5 to make 30, while the pistol's stays at 20.
    const Case cases[] = {{"fists", 0, 30.0f}, {"pistol", 2, 20.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Brings the victim back to full health, so the second round's damage is not added to the
        // first's.
        victim->Initialization(true);
        weapons->ChooseSlot(c.slot);
        Weapon* weapon = weapons->CurrentWeapon();
        ASSERT_NE(weapon, nullptr);
        weapon->Damage = 20.0f;
        weapons->meleeWeaponDamageMultipler = 1.5f;
        // The event is raised by hand in place of a real hit. The health lost is then the work of
        // the controller, which listens to the weapon it has in hand.
        weapon->InflictDamageEvent.Invoke(weapon, player, victim, target->transform().position(),
                                          Vector3::forward(), 0.0f);
        EXPECT_FLOAT_EQ(victim->Health.Current, victim->Health.Max - c.expectedDamage);
        EXPECT_EQ(victim->LastHitOwner.get(), player);
    }
}

TEST_F(Arsenal, TheAmmunitionTextFollowsTheGunInHand) {
    weapons->EquipWeapon(pistol, 2, false);
    weapons->ChooseSlot(2);
    RangedWeapon* gun = InstanceIn(2);
    EXPECT_TRUE(ammoText->isActiveAndEnabled());
    EXPECT_EQ(ammoText->text(), gun->AmmoCountText());
    // Changing the count on the gun is followed by an explicit UpdateAmmoText, which rewrites the
    // text from the gun.
    gun->SetAmmoInCartridgeCount(5);
    weapons->UpdateAmmoText();
    EXPECT_EQ(ammoText->text(), gun->AmmoCountText());
    weapons->ActivateFists();
    EXPECT_FALSE(ammoText->enabled()) << "bare hands show no counter";
}

TEST_F(Arsenal, AGunEmptiedWhileDownIsFullAgainOnWakingUp) {
    weapons->EquipWeapon(pistol, 2, false);
    weapons->ChooseSlot(2);
    RangedWeapon* gun = InstanceIn(2);
    gun->SetAmmoInCartridgeCount(0);
    gun->AmmoOutOfCartridgeCount = 30;
    // Moves rounds from the reserve into the empty cartridge up to its capacity: 0 and 30 become
    // 12 and 18, and the text is refreshed in the same call.
    weapons->CheckReloadOnWakeUp();
    EXPECT_EQ(gun->AmmoInCartridgeCount(), 12) << "at once, without the reload delay";
    EXPECT_EQ(gun->AmmoOutOfCartridgeCount, 18);
    EXPECT_EQ(ammoText->text(), "12 / 18");
    // The cartridge now holds 12, so the second call must take nothing; a repeated wake-up costs
    // no ammunition.
    weapons->CheckReloadOnWakeUp();
    EXPECT_EQ(gun->AmmoOutOfCartridgeCount, 18) << "a cartridge with rounds is left as it is";
}

TEST_F(Arsenal, OnlyTheDefaultPlayersWeaponIsPutAwayOnTheWayToTheMenu) {
    weapons->EquipWeapon(pistol, 2, false);
    RangedWeapon* gun = InstanceIn(2);
    // Choosing the gun loads its empty cartridge from the reserve. Exactly one cartridge is
    // supplied, so the reserve reads 0 afterwards and the later return of 12 is plain to see.
    gun->AmmoOutOfCartridgeCount = 12;
    weapons->ChooseSlot(2);
    ASSERT_EQ(gun->AmmoOutOfCartridgeCount, 0);
    ASSERT_EQ(gun->AmmoInCartridgeCount(), 12);
    auto* players = GameObject::Create("PlayerManager")->AddComponent<PlayerManager>();
    // The first signal comes while the player manager has no default controller, so the gun stays
    // loaded. After the controller is registered, the same signal unloads it.
    UIGame::OnExitInMenu.Invoke();
    EXPECT_EQ(gun->AmmoInCartridgeCount(), 12) << "not the default player's controller";
    players->SetDefaultWeaponController(weapons);
    UIGame::OnExitInMenu.Invoke();
    EXPECT_EQ(gun->AmmoInCartridgeCount(), 0);
    EXPECT_EQ(gun->AmmoOutOfCartridgeCount, 12) << "the cartridge went back to the reserve";
}

// The same call is made twice, and only the vehicle flag differs. While the player sits in a
// vehicle neither the panel nor the pause may appear; on foot both come together, and closing ends
// both.
TEST_F(Arsenal, TheChoicePanelPausesTheGameButNotFromAVehicle) {
    GameObject::Create("UIGame")->AddComponent<UIGame>();
    auto* interactions = GameObject::Create("Interactions")->AddComponent<PlayerInteractionsManager>();
    auto* manager = GameObject::Create("WeaponManager")->AddComponent<WeaponManager>();
    GameObject* panel = GameObject::Create("ChooseWeaponPanel");
    panel->SetActive(false);
    manager->chooseWeaponPanel = panel;
    auto* button = GameObject::Create("WeaponButton")->AddComponent<ChooseWeaponPanel>();
    Step();

    interactions->sitInVehicle = true;
    button->OpenPanel();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(GameplayUtils::OnPause());
    interactions->sitInVehicle = false;
    button->OpenPanel();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(GameplayUtils::OnPause());
    button->ClosePanel();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(GameplayUtils::OnPause());
}

TEST_F(Arsenal, AShotFlashesAtItsMuzzleAndKicksOnlyThePlayersCamera) {
    auto* effects = GameObject::Create("CameraEffects")->AddComponent<EffectManager>();
    GameObject* holder = GameObject::Create("WeaponManager");
    auto* light = GameObject::Create("FlashLight", holder)->AddComponent<Light>();
    holder->AddComponent<WeaponManager>()->FlashLight = light;
    weapons->EquipWeapon(pistol, 2, false);
    weapons->ChooseSlot(2);
    RangedWeapon* gun = InstanceIn(2);
    gun->FireKickPower = 2.5f;
    // Raising the event stands in for a shot, so neither ammunition nor a target is needed. The
    // flash and the kick both hang on this event.
    gun->PerformAttackEvent.Invoke(gun);
    ASSERT_NE(gun->Muzzle.get(), nullptr);
    // The light moves under the muzzle that fired and stays there until another shot claims it.
    EXPECT_EQ(light->transform().parent(), gun->Muzzle.get());
    EXPECT_FLOAT_EQ(light->intensity, 1.0f);
    auto* kick = effects->GetComponent<FireKick>();
    ASSERT_NE(kick, nullptr);
    EXPECT_TRUE(kick->Playing());
    EXPECT_FLOAT_EQ(kick->KickAngle, 2.5f);
    // Ends the player's kick, so that a kick seen after the NPC's shot could only have been
    // started by that shot.
    kick->Stop();

    GameObject* npc = GameObject::Create("Npc");
    npc->AddComponent<HitEntity>();
    // This controller sits beside a plain HitEntity instead of a Player, and its gun comes from
    // the Weapons list. The list is filled before Initialization, which hooks the controller to
    // the gun's events.
    auto* npcWeapons = npc->AddComponent<WeaponController>();
    GameObject* npcGunObject = GameObject::Create("NpcGun", npc);
    GameObject::Create(std::string(RangedWeapon::MuzzleName), npcGunObject);
    auto* npcGun = npcGunObject->AddComponent<RangedWeapon>();
    npcGun->FireKickPower = 2.5f;
    npcWeapons->Weapons.emplace_back(npcGun);
    npcWeapons->Initialization();
    npcGun->PerformAttackEvent.Invoke(npcGun);
    EXPECT_EQ(light->transform().parent(), npcGun->Muzzle.get()) << "every holder's shot flashes";
    EXPECT_FALSE(kick->Playing()) << "an NPC's shot leaves the camera alone";
}

class WeaponSlots : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        ShopManager::ForgetLoaded();
    }

    // Fills in only what the search for a slot looks at. The weapon goes in as the prefab with no
    // instance, and that is enough for the slot to count as taken.
    WeaponSlot Slot(WeaponSlotTypes kind, GameItem* unlock = nullptr, Weapon* weapon = nullptr) {
        WeaponSlot slot;
        slot.WeaponSlotType = kind;
        slot.BuyToUnlock = unlock;
        slot.WeaponPrefab = weapon;
        return slot;
    }
};

TEST_F(WeaponSlots, AFreeSlotIsTheFirstUsableEmptyOneOfTheKindOrUniversal) {
    auto* unlock = GameObject::Create("SlotItem")->AddComponent<GameItem>();
    unlock->ID = 5001;
    Weapon* held = GameObject::Create("Held")->AddComponent<Metronome>();
    WeaponSet set;
    set.Slots = {Slot(WeaponSlotTypes::None),
                 Slot(WeaponSlotTypes::Main, nullptr, held),
                 Slot(WeaponSlotTypes::Universal, unlock),
                 Slot(WeaponSlotTypes::Universal),
                 Slot(WeaponSlotTypes::Main),
                 Slot(WeaponSlotTypes::Heavy)};
    // The search runs in slot order and takes a universal slot as readily as one of the kind. Slot
    // 1 is taken and 2 is unbought, so 3 wins over the empty main slot at 4.
    EXPECT_EQ(set.GetEmptySlotOfTypeInt(WeaponSlotTypes::Main), 3)
        << "the unbought universal slot is skipped";
    // The universal slot at 3 comes before the real heavy slot at 5.
    EXPECT_EQ(set.GetEmptySlotOfTypeInt(WeaponSlotTypes::Heavy), 3);
    // Asks for the kind alone: slot 1 is named although it holds a weapon.
    EXPECT_EQ(set.FirstSlotOfType(WeaponSlotTypes::Main), 1);
    // The pointer form wants the exact kind and passes over universal slots, so it gives slot 4
    // where the index form gives 3. The two cannot be swapped for each other.
    EXPECT_EQ(set.GetEmptySlotOfType(WeaponSlotTypes::Main), &set.Slots[4]);
    EXPECT_EQ(set.WeaponInSlot(1), held);
    // An index outside the set is answered, not refused: no weapon at 6, one past the last slot,
    // and "empty" at -1.
    EXPECT_EQ(set.WeaponInSlot(6), nullptr);
    EXPECT_TRUE(set.SlotIsEmpty(-1));

    // A value of 1 under the unlock item's ID marks it as bought. Slot 2 then becomes the first
    // usable one.
    ShopManager::SetBIValue(unlock->ID, 1);
    EXPECT_EQ(set.GetEmptySlotOfTypeInt(WeaponSlotTypes::Main), 2) << "bought, the slot is usable";

    set.Slots = {Slot(WeaponSlotTypes::Main, nullptr, held), Slot(WeaponSlotTypes::Additional)};
    EXPECT_EQ(set.GetEmptySlotOfTypeInt(WeaponSlotTypes::Main), -1);
    EXPECT_EQ(set.GetFirstSlotOfType(WeaponSlotTypes::Heavy), nullptr);
}

TEST_F(WeaponSlots, AWeaponGoesToTheSlotKindOfItsSort) {
    auto* weapon = GameObject::Create("Weapon")->AddComponent<Metronome>();
    // Several sorts share a kind: pistols and SMGs take the side-arm slot, rifles and shotguns the
    // main ones. The value 42 matches no listed sort and falls through to the universal kind.
    const std::pair<WeaponTypes, WeaponSlotTypes> cases[] = {
        {WeaponTypes::None, WeaponSlotTypes::None},
        {WeaponTypes::Melee, WeaponSlotTypes::Melee},
        {WeaponTypes::Pistol, WeaponSlotTypes::Additional},
        {WeaponTypes::SMG, WeaponSlotTypes::Additional},
        {WeaponTypes::Rifle, WeaponSlotTypes::Main},
        {WeaponTypes::Shotgun, WeaponSlotTypes::Main},
        {WeaponTypes::Heavy, WeaponSlotTypes::Heavy},
        {static_cast<WeaponTypes>(42), WeaponSlotTypes::Universal},
    };
    for (const auto& [sort, slot] : cases) {
        SCOPED_TRACE(static_cast<int>(sort));
        weapon->Type = sort;
        EXPECT_EQ(WeaponController::GetTargetSlot(weapon), slot);
    }
}

class WeaponList : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        hero = GameObject::Create("Hero");
        hero->AddComponent<HitEntity>();
        weapons = hero->AddComponent<WeaponController>();
    }

    // Puts the weapon under the hero, so a copy of the hero brings its own. Tests add their
    // weapons before Initialization, which takes the first one in hand.
    Metronome* Add(const char* name) {
        auto* weapon = GameObject::Create(name, hero)->AddComponent<Metronome>();
        weapons->Weapons.emplace_back(weapon);
        return weapon;
    }

    GameObject* hero = nullptr;
    WeaponController* weapons = nullptr;
};

TEST_F(WeaponList, SwitchingWalksTheListRoundAndAnEmptyListDoesNothing) {
    // Both calls come before any weapon is added. With a list length of 0 there is nothing to wrap
    // the index by, so they must return without choosing.
    weapons->SwitchWeapon(true);
    weapons->InitWeapon(3);
    EXPECT_EQ(weapons->CurrentWeapon(), nullptr);

    Metronome* first = Add("First");
    Metronome* second = Add("Second");
    weapons->Initialization();
    ASSERT_EQ(weapons->CurrentWeapon(), first);
    // With two weapons a step either way reaches the other one, so these two calls check the wrap
    // at the ends of the list rather than the direction.
    weapons->SwitchWeapon(false);
    EXPECT_EQ(weapons->CurrentWeapon(), second);
    EXPECT_EQ(weapons->currentWeaponIndex, 1);
    EXPECT_FALSE(first->gameObject()->activeSelf()) << "one weapon in sight at a time";
    weapons->SwitchWeapon(true);
    EXPECT_EQ(weapons->CurrentWeapon(), first);
    // For a list of two, -3 wraps to 1. The plain C++ remainder would be -1, which is no valid
    // index.
    weapons->InitWeapon(-3);
    EXPECT_EQ(weapons->CurrentWeapon(), second) << "a negative index wraps";
    weapons->GetWeapon(std::string_view("First"));
    EXPECT_EQ(weapons->CurrentWeapon(), first);
}

// The copy registers for the menu signal too and takes its registration away when it is destroyed.
// The original's own registration must survive that.
TEST_F(WeaponList, AControllersCopyGoingAwayLeavesTheOriginalListeningForTheMenu) {
    Metronome* gun = Add("Gun");
    weapons->Initialization();
    GameObject::Create("PlayerManager")->AddComponent<PlayerManager>()->SetDefaultWeaponController(weapons);
    GameObject* copy = Instantiate(hero);
    copy->GetComponent<WeaponController>()->Initialization();
    Object::DestroyImmediate(copy);
    // Taken after the copy is gone, so only the menu signal is counted. One more than before means
    // that the original still listens, and listens once.
    const int before = gun->putAway;
    UIGame::OnExitInMenu.Invoke();
    EXPECT_EQ(gun->putAway, before + 1);
}

TEST_F(WeaponList, WithoutAPoolAnEquippedSlotStaysWithoutItsCopy) {
    // This fixture does not reset the static loadout, so the test does it before it equips
    // anything.
    PlayerStoreProfile::CurrentLoadout() = Loadout{};
    weapons->WeaponSet.Slots.resize(3);
    weapons->Initialization();
    GameObject* gun = GameObject::CreateTemplate("Gun");
    auto* item = GameObject::Create("GunItem")->AddComponent<GameItemWeapon>();
    item->ID = 301;
    item->Weapon = gun->AddComponent<Metronome>();
    // The equip still succeeds with 0 and records the item's weapon in the slot; only the instance
    // is missing, because no pool exists to supply the copy.
    EXPECT_EQ(weapons->EquipWeapon(item, 2, false), 0);
    EXPECT_EQ(weapons->WeaponSet.WeaponInSlot(2), item->Weapon.get());
    EXPECT_EQ(weapons->WeaponSet.Slots[2].WeaponInstance.get(), nullptr);
    // Choosing and emptying a slot without an instance must both get by on a null copy.
    weapons->ChooseSlot(2);
    weapons->UnEquipWeapon(2);
    EXPECT_TRUE(weapons->WeaponSet.SlotIsEmpty(2));
}

// The player's shooting state: Fire held keeps the character in it, its hook fires the recorded
// attack and the weapon's cooldown spaces the shots.
TEST_F(WeaponList, FireHeldShootsOneAttackDelayApartFromTheFirstUpdateOfTheShootingState) {
    Metronome* gun = Add("Gun");
    gun->Archetype = WeaponArchetype::Ranged;
    // A quarter of a second gives a shoot speed of 1 / 0.25 = 4, the value the animator's
    // parameter must show after the first shots.
    gun->AttackDelay = 0.25f;
    weapons->Initialization();
    auto controller = std::make_shared<AnimatorController>("Shooter");
    controller->AddParameter("Fire", AnimatorControllerParameterType::Bool);
    controller->AddParameter(ShootingAssistant::ShootSpeedParameter, AnimatorControllerParameterType::Float);
    controller->SetDefaultFloat(ShootingAssistant::ShootSpeedParameter, 1.0f);
    const int idle = controller->AddState("Idle");
    const int shoot = controller->AddState("Shoot");
    controller->SetSpeedParameter(shoot, ShootingAssistant::ShootSpeedParameter);
    // The behaviour lives on the shooting state alone, so its updates, and with them the shots,
    // run only while the animator is in that state.
    controller->AddBehaviour<ShootingAssistant>(shoot);
    controller->AddTransition(idle, shoot, {{AnimatorConditionMode::If, "Fire", 0.0f}});
    controller->AddTransition(shoot, idle, {{AnimatorConditionMode::IfNot, "Fire", 0.0f}});
    auto* animator = hero->AddComponent<Animator>();
    animator->SetController(controller);
    std::vector<float> shots;
    weapons->ShotReported.Add([&](const WeaponController::ShotReport& report) {
        EXPECT_EQ(report.weapon, gun);
        EXPECT_EQ(report.fired, 1);
        shots.push_back(Time::time());
    });
    // Records which form of attack to fire. It does not shoot: the half second that follows passes
    // in the idle state without a single report.
    weapons->Attack();
    StepSeconds(0.5f);
    EXPECT_TRUE(shots.empty()) << "no shot outside the shooting state";

    const float pressed = Time::time();
    animator->SetBool("Fire", true);
    StepSeconds(2.0f);
    // Shots can only fall on frames, so a gap may run up to one frame over the delay; the small
    // extra covers float rounding.
    const float frame = 1.0f / 60.0f + 1e-4f;
    // At the longest gap, 0.25 s plus a frame or about 0.267 s, two seconds still hold seven
    // shots.
    ASSERT_GE(shots.size(), 7u);
    // Two frames are allowed: one for the transition into the state and one for its first update.
    EXPECT_LE(shots[0] - pressed, 2.0f * frame) << "the first update of the state fires";
    EXPECT_FLOAT_EQ(animator->GetFloat(ShootingAssistant::ShootSpeedParameter), 4.0f);
    for (std::size_t i = 1; i < shots.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(shots[i] - shots[i - 1], gun->AttackDelay - 1e-4f);
        EXPECT_LE(shots[i] - shots[i - 1], gun->AttackDelay + frame);
    }

    animator->SetBool("Fire", false);
    // Gives the animator time to leave the shooting state before the count is taken; after that a
    // full second must add nothing.
    StepSeconds(0.1f);
    const std::size_t fired = shots.size();
    StepSeconds(1.0f);
    EXPECT_EQ(shots.size(), fired);
}

TEST_F(WeaponList, AnAttackWithNoRecordedFormIsLoggedAndFiresNothing) {
    Metronome* gun = Add("Gun");
    weapons->Initialization();
    int performed = 0;
    weapons->ShotReported.Add([&](const WeaponController::ShotReport&) { ++performed; });
    // The step that the shooting state would take, called with no Attack before it. With no
    // recorded form the weapon is never asked, so its cooldown does not start either.
    weapons->AttackWithWeapon();
    EXPECT_EQ(performed, 0);
    EXPECT_FALSE(gun->IsOnCooldown());
}

class MuzzleFlash : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        GameObject* holder = GameObject::Create("WeaponManager");
        light = GameObject::Create("FlashLight", holder)->AddComponent<Light>();
        GameObject* effect = GameObject::Create("GunShotSfx", holder);
        auto* particles = GameObject::Create("Sparks", effect)->AddComponent<ParticleSystem>();
        // Neither starting by itself nor emitting over time, the system holds particles only if
        // the shot itself puts them out.
        particles->playOnAwake = false;
        particles->emissionRate = 0.0f;
        // Added after its particle child exists. The test never fills the list of emitters, yet
        // later reads the first entry from it.
        sfx = effect->AddComponent<GunSFX>();
        manager = holder->AddComponent<WeaponManager>();
        manager->FlashLight = light;
        manager->GunShotSfx = sfx;
        muzzle = &GameObject::Create("Muzzle")->transform();
        muzzle->SetPosition({1.0f, 1.5f, 2.0f});
        Step();
    }

    Light* light = nullptr;
    GunSFX* sfx = nullptr;
    WeaponManager* manager = nullptr;
    Transform* muzzle = nullptr;
};

TEST_F(MuzzleFlash, TheFlashLightsAtTheMuzzleForATenthOfASecond) {
    EXPECT_FLOAT_EQ(light->intensity, 0.0f) << "dark until a shot";
    // Starts the light and the sparks in the same call; both are checked before time moves on.
    manager->StartShootSFX(muzzle, ShotSFXType::Gun);
    EXPECT_EQ(light->transform().parent(), muzzle);
    EXPECT_EQ(light->transform().position(), muzzle->position());
    EXPECT_FLOAT_EQ(light->intensity, 1.0f);
    EXPECT_GT(sfx->emmiters.front()->particleCount(), 0);
    // The two steps fall on either side of the tenth of a second: after 0.08 s the light is still
    // on, after 0.13 s it is out.
    StepSeconds(0.08f);
    EXPECT_FLOAT_EQ(light->intensity, 1.0f);
    StepSeconds(0.05f);
    EXPECT_FLOAT_EQ(light->intensity, 0.0f);
    EXPECT_FALSE(manager->isFlashing);
}

TEST_F(MuzzleFlash, ADestroyedLightOrEffectIsNoFlashAndNoCrash) {
    // The parts go one at a time, the effect first and then the light, so each is shown to be
    // optional by itself. The manager still holds its references to them.
    Object::DestroyImmediate(sfx->gameObject());
    manager->StartShootSFX(muzzle, ShotSFXType::Laser);
    EXPECT_FLOAT_EQ(light->intensity, 1.0f) << "the light still flashes without an effect";
    Object::DestroyImmediate(light->gameObject());
    manager->StartShootSFX(muzzle, ShotSFXType::Gun);
    // Runs past the end of the flash that was started while the light still existed, so the code
    // that would darken it meets the destroyed light.
    StepSeconds(0.2f);
    manager->ResetShootSFX();
    EXPECT_FALSE(manager->isFlashing);
}

// The choice panel's slot buttons over the player's set.
class SlotButtons : public Arsenal {
protected:
    void SetUp() override {
        Arsenal::SetUp();
        auto* players = GameObject::Create("PlayerManager")->AddComponent<PlayerManager>();
        // MakeButton gives a button its slot index and no controller, so the default one is
        // registered before any button is made.
        players->SetDefaultWeaponController(weapons);
        unlock = GameObject::Create("SlotItem")->AddComponent<GameItem>();
        unlock->ID = 5001;
        // Slot 6 is universal and empty. The unbought item makes it the locked slot in the tests
        // below.
        weapons->WeaponSet.Slots[6].BuyToUnlock = unlock;
        weapons->EquipWeapon(pistol, 2, false);
        panel = GameObject::Create("ChooseWeaponPanel");
        manager = GameObject::Create("WeaponManager")->AddComponent<WeaponManager>();
        manager->chooseWeaponPanel = panel;
    }

    UIWeaponHelper* MakeButton(int slot) {
        GameObject* object = GameObject::Create("Slot" + std::to_string(slot), panel);
        object->AddComponent<Image>();
        object->AddComponent<Button>();
        GameObject* icon = GameObject::Create("Icon", object);
        GameObject* mark = GameObject::Create("WaterMark", object);
        // Kept inactive while the helper is wired, so its start-up code runs only on activation,
        // when the index, the icon and the mark are already set.
        object->SetActive(false);
        auto* helper = object->AddComponent<UIWeaponHelper>();
        helper->RelatedSlotIndex = slot;
        helper->WeaponIcon = icon->AddComponent<Image>();
        helper->EmptySlotIcon = "EmptySlot";
        helper->WaterMark = mark;
        object->SetActive(true);
        Step();
        return helper;
    }

    GameItem* unlock = nullptr;
    GameObject* panel = nullptr;
    WeaponManager* manager = nullptr;
};

TEST_F(SlotButtons, EachButtonShowsItsSlotAndOnlyUsableOnesChoose) {
    struct Case {
        const char* name;
        int slot;
        const char* icon;
        bool mark;
        bool clickable;
    };
    // Empty and locked differ in the last column. An empty slot has nothing to offer and takes no
    // click, while a locked one must take it, because the click opens the purchase.
    const Case cases[] = {{"gun", 2, "Glock", false, true},
                          {"empty", 4, "EmptySlot", true, false},
                          {"locked", 6, "LockedSlot", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIWeaponHelper* helper = MakeButton(c.slot);
        EXPECT_EQ(helper->WeaponIcon->sprite(), c.icon);
        EXPECT_EQ(helper->WaterMark->activeSelf(), c.mark);
        EXPECT_EQ(helper->Button->IsInteractable(), c.clickable);
    }
}

TEST_F(SlotButtons, AClickChoosesTheSlotAndClosesThePanel) {
    // A copy of a wired button, as a panel cloned from a template holds.
    UIWeaponHelper* helper = Instantiate(MakeButton(2), &panel->transform());
    Step();
    ASSERT_TRUE(helper->Button->Click());
    EXPECT_EQ(weapons->CurrentWeapon(), InstanceIn(2));
    EXPECT_EQ(weapons->currentSlotIndex, 2);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(SlotButtons, ALockedSlotOffersItsPurchaseInsteadOfBeingChosen) {
    GameObject* dialogObject = GameObject::Create("WeaponDialogPanel");
    // The dialog starts hidden, so finding it open after the click means that the click opened it.
    dialogObject->SetActive(false);
    auto* dialog = dialogObject->AddComponent<WeaponDialogPanel>();
    UIWeaponHelper* helper = MakeButton(6);
    ASSERT_TRUE(helper->Button->Click());
    EXPECT_TRUE(dialog->IsOpen());
    EXPECT_EQ(weapons->CurrentWeapon(), fists);
    EXPECT_TRUE(panel->activeSelf()) << "the choice panel stays open behind the question";
}

class LeftHandGrip : public HeadlessWorld {};

TEST_F(LeftHandGrip, TheLeftHandHoldsTheGunsGripWhileTheGripPointIsEnabled) {
    GameObject* hero = GameObject::Create("Hero");
    humanoid::BuildHumanoid(*hero);
    auto* animator = hero->AddComponent<Animator>();
    humanoid::SetUpHumanoidAnimator(*animator);
    auto* handler = hero->AddComponent<ShootinIKHandler>();
    handler->leftIKHandTarget = &GameObject::Create("LeftHandTarget")->transform();
    handler->leftIKHandHint = &GameObject::Create("LeftHandHint")->transform();
    Step();
    Transform* hand = animator->GetBoneTransform(HumanBone::LeftHand);
    Transform* shoulder = animator->GetBoneTransform(HumanBone::LeftUpperArm);
    ASSERT_NE(hand, nullptr);
    // The resting place of the hand, kept for two uses: to show that the grip is elsewhere, and to
    // check the return at the end.
    const Vector3 free = hand->position();

    GameObject* grip = GameObject::Create("Grip");
    // Inactive until it is placed and has its elbow hint, because enabling the point is what hands
    // the grip to the handler.
    grip->SetActive(false);
    // About 0.38 m from the shoulder, the root of 0.35² + 0.15², which keeps the grip within the
    // arm's reach.
    grip->transform().SetPosition(shoulder->position() + hero->transform().forward() * 0.35f +
                                  hero->transform().right() * 0.15f);
    auto* point = grip->AddComponent<IKPointOnGun>();
    point->LeftHandHintOnWeapon = &GameObject::Create("Elbow", grip)->transform();
    point->LeftHandHintOnWeapon->SetPosition(shoulder->position() - Vector3::up() * 0.3f);
    // Without this distance the later closeness check would pass even if the hand had never moved.
    ASSERT_GT(Vector3::Distance(free, grip->transform().position()), 0.1f)
        << "the grip is away from the hand";
    // The flag on the handler changes at once, while the hand itself needs the animator's next
    // updates to arrive.
    grip->SetActive(true);
    EXPECT_TRUE(handler->DoIKAnimation);
    StepSeconds(0.1f);
    EXPECT_LT(Vector3::Distance(hand->position(), grip->transform().position()), 0.02f);
    EXPECT_EQ(handler->leftIKHandHint->position(), point->LeftHandHintOnWeapon->position());

    // Disabling the grip point clears the flag, and the animation's own pose takes the hand back.
    // The looser 0.05 m leaves room for the pose to differ a little from the first reading.
    grip->SetActive(false);
    EXPECT_FALSE(handler->DoIKAnimation);
    StepSeconds(0.1f);
    EXPECT_LT(Vector3::Distance(hand->position(), free), 0.05f) << "the hand goes back to its pose";
}

}  // namespace
}  // namespace vc
