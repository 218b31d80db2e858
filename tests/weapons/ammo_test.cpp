// The shared ammunition stores: the starting grant once ever, the saved counts across a restart,
// pickups that are saved at once, new stores made from the catalogue, and the player's stamina store.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "characters/player/player.h"
#include "characters/player_manager.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "shop_ui/game_item_ammo.h"
#include "shop_ui/shop_manager.h"
#include "support/headless_world.h"
#include "weapons/ammo_manager.h"
#include "weapons/energy_ammo_container.h"
#include "weapons/joint_ammo_container.h"
#include "weapons/ranged_weapon.h"
#include "weapons/weapon_controller.h"

namespace vc {
namespace {

// Drives an AmmoManager with real stores and checks two numbers that must agree: the live count in
// a store and the count ShopManager holds for the store's item. Build() wires the items and stores
// and then steps, and that step is where the starting grant appears. Tests then change counts
// through a store, the manager or ShopManager::Give. Restart() throws the runtime away and builds
// the same scene on the same data folder, so whatever a test reads afterwards must have been saved
// before it.
constexpr int kPistolAmmo = -2720466;
constexpr int kRifleAmmo = 5011;
constexpr int kShells = 5012;

// The scene's AmmoManager with placed stores for 9 mm (60 to start, stacks of 30) and 7.62 mm
// (90, stacks of 30), and a shell item that has no store yet. Restart() ends the run and builds the
// scene again on the same data folder.
class AmmoStores : public HeadlessWorld {
protected:
    // ShopManager is used through static calls, so what it has loaded can outlive a runtime. It is
    // cleared before Build() so that no count from an earlier test reaches this scene's stores.
    void SetUp() override {
        HeadlessWorld::SetUp();
        ShopManager::ForgetLoaded();
        Build();
    }

    void TearDown() override {
        ShopManager::ForgetLoaded();
        HeadlessWorld::TearDown();
    }

    // Serves both SetUp() and Restart(), and assigns every pointer below anew. The items come
    // first because a store needs its item, and the closing Step() comes last so that the stores
    // start with their item and starting amount already set.
    void Build() {
        GameObject* catalogue = GameObject::Create("Items");
        pistolItem = Item(catalogue, kPistolAmmo, AmmoTypes::mm9, 30);
        rifleItem = Item(catalogue, kRifleAmmo, AmmoTypes::mm762, 30);
        shellItem = Item(catalogue, kShells, AmmoTypes::cal12, 8);
        GameObject* object = GameObject::Create("AmmoManager");
        manager = object->AddComponent<AmmoManager>();
        pistol = Store(object, pistolItem, 60);
        rifle = Store(object, rifleItem, 90);
        Step();
    }

    // The old runtime is reset first; assigning the new one directly would construct it while the
    // old one still lived. Objects from before the call are gone: the members are set again by
    // Build(), but a local pointer kept by a test is dead.
    void Restart() {
        runtime.reset();
        ShopManager::ForgetLoaded();
        engine::RuntimeOptions options;
        options.headless = true;
        options.frameTime = 1.0f / 60.0f;
        options.dataDir = dataDir;
        runtime = std::make_unique<engine::Runtime>(options);
        Build();
    }

    static GameItemAmmo* Item(GameObject* catalogue, int id, AmmoTypes type, int stack) {
        auto* item = GameObject::Create(std::to_string(id), catalogue)->AddComponent<GameItemAmmo>();
        item->ID = id;
        item->AmmoType = type;
        item->ShopVariables.PerStackAmount = stack;
        return item;
    }

    // The type parameter lets a test place another kind of container, as the stamina test does.
    // The store has no ammunition set up yet on return; the caller steps the world after filling
    // in any further fields.
    template <class S = JointAmmoContainer>
    static S* Store(GameObject* manager, GameItemAmmo* item, int starting) {
        auto* store = GameObject::Create(std::string(kAmmoTypesMembers.Name(item->AmmoType)), manager)
                          ->AddComponent<S>();
        store->GameItemAmmo = item;
        store->Starting_DefaultAmmo = starting;
        return store;
    }

    // Reads the count by item ID, past the live store, so a change that was never saved shows up
    // as a difference. An item without a store reads 0, as the shells do.
    static int Saved(int id) { return ShopManager::GetBIValue(id, false); }

    AmmoManager* manager = nullptr;
    GameItemAmmo* pistolItem = nullptr;
    GameItemAmmo* rifleItem = nullptr;
    GameItemAmmo* shellItem = nullptr;
    JointAmmoContainer* pistol = nullptr;
    JointAmmoContainer* rifle = nullptr;
};

TEST_F(AmmoStores, TheStartingAmmunitionIsGrantedOnceEver) {
    EXPECT_EQ(manager->GetContainer(AmmoTypes::mm9), pistol);
    EXPECT_EQ(pistol->AmmoCount(), 60);
    EXPECT_EQ(Saved(kPistolAmmo), 60);
    // The mark of the grant is an entry whose key is the item's ID as text. It holds 1 while the
    // count is 60, so it is kept apart from the count.
    EXPECT_EQ(PlayerPrefs::GetInt("-2720466"), 1);
    EXPECT_EQ(rifle->AmmoCount(), 90);

    // 35 differs from 60 and from 95, so a second grant would show whether it replaced the saved
    // count or was added to it.
    pistol->SetAmmoCount(35);
    pistol->SaveAmmo();
    Restart();
    EXPECT_EQ(manager->GetContainer(AmmoTypes::mm9)->AmmoCount(), 35) << "the saved count, not a new grant";
    EXPECT_EQ(Saved(kPistolAmmo), 35);
    EXPECT_EQ(manager->GetContainer(AmmoTypes::mm762)->AmmoCount(), 90);
}

// One stack on top of 12 gives 42. SaveAmmo() is not called after the pickup, so the 42 read after
// the restart can only come from AddAmmo() saving by itself.
TEST_F(AmmoStores, APickupIsSavedAtOnce) {
    pistol->SetAmmoCount(12);
    pistol->SaveAmmo();
    manager->AddAmmo(AmmoTypes::mm9);
    EXPECT_EQ(pistol->AmmoCount(), 42);
    EXPECT_EQ(Saved(kPistolAmmo), 42);
    Restart();
    EXPECT_EQ(manager->GetContainer(AmmoTypes::mm9)->AmmoCount(), 42) << "kept though no gun reloaded";
}

TEST_F(AmmoStores, APurchaseAfterAPickupLosesNothing) {
    pistol->SetAmmoCount(12);
    pistol->SaveAmmo();
    manager->AddAmmo(AmmoTypes::mm9);
    // Give() raises the saved count and UpdateAmmo() brings it into the live store. With the
    // pickup saved the sum is 12 + 30 + 30 = 72; had it stayed in the live store alone, the
    // purchase would start from 12 and end at 42.
    ShopManager::Give(pistolItem, true);
    manager->UpdateAmmo(AmmoTypes::mm9);
    EXPECT_EQ(pistol->AmmoCount(), 72);
}

TEST_F(AmmoStores, NoneAndKindsWithoutAStoreChangeNothing) {
    manager->AddAmmo(AmmoTypes::None);
    manager->AddAmmo(AmmoTypes::cal12);
    manager->UpdateAmmo(AmmoTypes::cal12);
    EXPECT_EQ(manager->GetContainer(AmmoTypes::None), nullptr);
    EXPECT_EQ(manager->GetContainer(AmmoTypes::cal12), nullptr);
    EXPECT_EQ(pistol->AmmoCount(), 60);
    EXPECT_EQ(rifle->AmmoCount(), 90);
    EXPECT_EQ(Saved(kPistolAmmo), 60);
    EXPECT_EQ(Saved(kShells), 0);
}

TEST_F(AmmoStores, TheCatalogueMakesAStoreForAKindWithoutOne) {
    // The new store holds its stack in the same frame, with no Step() needed. Creating is
    // idempotent: repeating it adds neither a store nor rounds, while AddContainer() on an
    // existing store adds a stack, 8 + 8 = 16.
    manager->CreateContainer(shellItem);
    JointAmmoContainer* shells = manager->GetContainer(AmmoTypes::cal12);
    ASSERT_NE(shells, nullptr);
    EXPECT_EQ(shells->gameObject()->name(), "cal12");
    EXPECT_EQ(shells->transform().parent(), &manager->transform());
    EXPECT_EQ(shells->AmmoCount(), 8) << "one stack";
    manager->CreateContainer(shellItem);
    EXPECT_EQ(manager->ammoContainers.size(), 3u) << "never a second store of a kind";
    manager->CreateContainer(pistolItem);
    EXPECT_EQ(pistol->AmmoCount(), 60);

    manager->AddContainer(shellItem);
    EXPECT_EQ(shells->AmmoCount(), 16);
    EXPECT_EQ(Saved(kShells), 16);
}

TEST_F(AmmoStores, AddContainerMakesTheStoreWhenThereIsNone) {
    // The stack that comes with the new store is the whole addition, hence 8 and not 16. For the
    // rifle, which has a store, a stack is added: 90 + 30 = 120.
    manager->AddContainer(shellItem);
    ASSERT_NE(manager->GetContainer(AmmoTypes::cal12), nullptr);
    EXPECT_EQ(manager->GetContainer(AmmoTypes::cal12)->AmmoCount(), 8);
    manager->AddContainer(rifleItem);
    EXPECT_EQ(rifle->AmmoCount(), 120);
    EXPECT_EQ(Saved(kRifleAmmo), 120);
}

TEST_F(AmmoStores, ThePlayersAmmunitionTextFollowsItsStore) {
    GameObject* hero = GameObject::Create("Hero");
    auto* player = hero->AddComponent<Player>();
    player->SetEnabled(false);
    auto* weapons = hero->AddComponent<WeaponController>();
    weapons->Owner = player;
    weapons->AmmoText = UiFactory::CreateText("Ammo", UiFactory::CreateCanvas("Hud")->gameObject(), "",
                                              {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 40.0f});
    auto* players = GameObject::Create("PlayerManager")->AddComponent<PlayerManager>();
    players->SetPlayer(player);
    players->SetDefaultWeaponController(weapons);
    auto* pistolGun = GameObject::Create("Glock", hero)->AddComponent<RangedWeapon>();
    pistolGun->AmmoType = AmmoTypes::mm9;
    pistolGun->AmmoCartridgeCapacity = 12;
    // Init() fills the 12-round cartridge from the shared store, 60 - 12 = 48. The text then shows
    // cartridge / store: 48 + 30 = 78 after the pickup and 78 + 30 = 108 after the purchase.
    pistolGun->Init();
    weapons->currentWeapon = pistolGun;
    ASSERT_EQ(pistolGun->AmmoContainer.get(), pistol);
    EXPECT_EQ(Saved(kPistolAmmo), 48) << "the cartridge came out of the store";

    manager->AddAmmo(AmmoTypes::mm9);
    EXPECT_EQ(weapons->AmmoText->text(), "12 / 78");
    ShopManager::Give(pistolItem, true);
    manager->UpdateAmmo(AmmoTypes::mm9);
    EXPECT_EQ(weapons->AmmoText->text(), "12 / 108");
    manager->AddAmmo(AmmoTypes::mm762);
    EXPECT_EQ(weapons->AmmoText->text(), "12 / 108") << "another kind leaves it";
}

TEST_F(AmmoStores, ThePlayersEnergyStoreCountsTheStaminaAndIsNeverSavedByPickups) {
    GameObject* hero = GameObject::Create("Hero");
    auto* player = hero->AddComponent<Player>();
    player->SetEnabled(false);
    GameObject::Create("PlayerManager")->AddComponent<PlayerManager>()->SetPlayer(player);
    GameItemAmmo* batteryItem = Item(GameObject::Create("More"), 5013, AmmoTypes::Battery, 10);
    auto* battery = Store<EnergyAmmoContainer>(manager->gameObject(), batteryItem, 0);
    battery->IsPlayer = true;
    Step();
    // The count is the stamina with its fraction cut off, so 57.8 gives 57 and not 58. A battery
    // pickup changes neither this number nor the saved one.
    player->stats.stamina.Current = 57.8f;
    EXPECT_EQ(battery->AmmoCount(), 57);

    const int before = Saved(5013);
    manager->AddAmmo(AmmoTypes::Battery);
    EXPECT_EQ(Saved(5013), before);
    EXPECT_EQ(battery->AmmoCount(), 57);
}

}  // namespace
}  // namespace vc
