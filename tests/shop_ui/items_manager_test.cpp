// The catalogue registry: which items it collects, lookups by ID, and items whose IDs cannot be kept.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "shop_ui/game_item.h"
#include "shop_ui/game_item_ammo.h"
#include "shop_ui/game_item_weapon.h"
#include "shop_ui/items_manager.h"
#include "support/headless_world.h"
#include "weapons/ranged_weapon.h"

namespace vc {
namespace {

// Fills a catalogue object with items, runs the registry's Init and checks which items can be
// found by ID afterwards. CountedItem counts its own Init calls, which shows that an item was
// reached even where its ID was refused. Items are added before Init, since a later call collects
// nothing more. The last two tests look at ammunition items matching by kind and at the limits
// that weapon items keep in static fields.
class CountedItem : public GameItem {
public:
    int inits = 0;
    void Init() override { ++inits; }
};

class Catalogue : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        root = GameObject::Create("Items");
        manager = root->AddComponent<ItemsManager>();
    }
    // Without a parent the item goes directly under the registry's object. The name serves both
    // the object and the shop entry, so log lines can be searched for it.
    CountedItem* Add(int id, const std::string& name, GameObject* parent = nullptr) {
        auto* item = GameObject::Create(name, parent != nullptr ? parent : root)->AddComponent<CountedItem>();
        item->ID = id;
        item->ShopVariables.Name = name;
        return item;
    }

    GameObject* root = nullptr;
    ItemsManager* manager = nullptr;
};

// Of the four items, only IDs 8 and 11 remain: 15 is inactive and 30 lies outside the registry's
// object. The rifle shows that nested items are found too.
TEST_F(Catalogue, CollectsActiveItemsUnderItsObjectOnce) {
    CountedItem* pistol = Add(8, "Pistol");
    GameObject* category = GameObject::Create("Guns", root);
    CountedItem* rifle = Add(11, "Rifle", category);
    CountedItem* hidden = Add(15, "Hidden", category);
    hidden->gameObject()->SetActive(false);
    auto* outside = GameObject::Create("Loose")->AddComponent<CountedItem>();
    outside->ID = 30;

    manager->Init();
    EXPECT_EQ(manager->GetItem(8), pistol);
    EXPECT_EQ(manager->GetItem(11), rifle);
    EXPECT_EQ(manager->GetItem(15), nullptr) << "inactive items are not collected";
    EXPECT_EQ(manager->GetItem(30), nullptr) << "only items under the registry";
    EXPECT_EQ(manager->GetItem(99), nullptr);
    EXPECT_EQ(manager->Items().size(), 2u);

    Add(40, "Late");
    manager->Init();
    EXPECT_EQ(manager->GetItem(40), nullptr) << "a second Init collects nothing";
    EXPECT_EQ(pistol->inits, 1);
    EXPECT_EQ(ItemsManager::Instance(), manager);
}

TEST_F(Catalogue, TakenOrZeroIdsAreLoggedAndTheFirstItemKeepsItsId) {
    CountedItem* first = Add(5, "First");
    CountedItem* second = Add(5, "Second");
    CountedItem* unnamed = Add(0, "NoId");

    engine::LogCapture log;
    manager->Init();
    EXPECT_EQ(manager->GetItem(5), first);
    EXPECT_EQ(manager->GetItem(0), nullptr);
    // Each refused item must be named in exactly one log line, the second holder of ID 5 as well
    // as the one with ID 0.
    EXPECT_EQ(log.Count("\"Second\""), 1);
    EXPECT_EQ(log.Count("\"NoId\""), 1);
    EXPECT_EQ(second->inits, 1) << "a refused item still hears it was collected";
    EXPECT_EQ(unnamed->inits, 1);
}

TEST_F(Catalogue, AmmunitionItemsAnswerTheSearchByTheirKind) {
    auto* ammo = GameObject::Create("Ammo", root)->AddComponent<GameItemAmmo>();
    ammo->AmmoType = AmmoTypes::cal12;
    const std::any same[] = {AmmoTypes::cal12};
    const std::any other[] = {AmmoTypes::mm9};
    // This holds a plain int, not an AmmoTypes value, so the types differ and the answer must be
    // no. The empty list below must also answer no instead of reading a first element.
    const std::any wrongKind[] = {12};
    EXPECT_TRUE(ammo->SameParametrWithOther(same));
    EXPECT_FALSE(ammo->SameParametrWithOther(other));
    EXPECT_FALSE(ammo->SameParametrWithOther(wrongKind));
    EXPECT_FALSE(ammo->SameParametrWithOther({}));
}

// The limits are static and shared by all weapon items, so the test notes them, starts from zero
// and puts them back at the end. EXPECT checks do not stop the test, so the restore is reached
// even when one fails.
TEST_F(Catalogue, WeaponItemsKeepTheCataloguesLargestDamageAndShortestDelay) {
    const float savedDamage = GameItemWeapon::maxDamage;
    const float savedDelay = GameItemWeapon::minAttackDelay;
    GameItemWeapon::maxDamage = 0.0f;
    GameItemWeapon::minAttackDelay = 0.0f;
    struct Gun {
        float damage;
        float delay;
    };
    int id = 1;
    // The middle gun has the largest damage, 500, and the recorded maximum ends at DamageLimit.
    // The delay starts at 0 and ends at 0.1, so a stored 0 has to count as not set yet and not as
    // the shortest delay.
    for (Gun gun : {Gun{120.0f, 0.3f}, Gun{500.0f, 0.5f}, Gun{80.0f, 0.1f}}) {
        GameObject* host = GameObject::Create("Gun" + std::to_string(id), root);
        auto* weapon = host->AddComponent<RangedWeapon>();
        weapon->Damage = gun.damage;
        weapon->AttackDelay = gun.delay;
        auto* item = host->AddComponent<GameItemWeapon>();
        item->ID = id++;
        item->Weapon = weapon;
    }
    manager->Init();
    EXPECT_EQ(GameItemWeapon::maxDamage, GameItemWeapon::DamageLimit);
    EXPECT_FLOAT_EQ(GameItemWeapon::minAttackDelay, 0.1f);
    GameItemWeapon::maxDamage = savedDamage;
    GameItemWeapon::minAttackDelay = savedDelay;
}

}  // namespace
}  // namespace vc
