// Quest rewards: what each kind pays and logs (with and without a VIP level), an owned weapon paying
// ammunition instead, relation changes saved, and the payout in the save the moment it is paid.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "characters/level_manager.h"
#include "characters/player_info_manager.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "framework/in_game_log_manager.h"
#include "framework/pool/pool_manager.h"
#include "framework/save/base_profile.h"
#include "missions/universal_reward.h"
#include "shop_ui/game_item_ammo.h"
#include "shop_ui/game_item_weapon.h"
#include "shop_ui/items_manager.h"
#include "shop_ui/shop_manager.h"
#include "support/headless_world.h"
#include "support/test_hud_log.h"
#include "weapons/ammo_manager.h"
#include "weapons/joint_ammo_container.h"
#include "weapons/weapon.h"
#include "world/factions/factions_manager.h"
#include "world/factions/relation_manager.h"

namespace vc {
namespace {

// Builds a small game scene with a HUD log, player progress, an item catalogue and two factions,
// then pays rewards in it. Each payout is compared with the returned PaidReward, the log lines,
// the ammunition store and the stored progress. The Rewards fixture makes the scene, RewardPayout
// runs one test body over a table of cases, and two plain tests cover relation changes and the
// check for having something to pay. ShopManager is told to forget what it loaded around each test
// and before purchases are read back, so values come from the save.
constexpr int kPistol = 701;
constexpr int kPistolAmmo = 702;
constexpr int kJacket = 703;

// A gun that only names its ammunition.
class TestGun : public Weapon {
public:
    // The attacks do nothing because these tests never fire the gun; just its AmmoType is set, to
    // link it to the ammunition store.
    void Attack(HitEntity*) override {}
    void Attack(HitEntity*, Vector3) override {}
    void Attack(HitEntity*, HitEntity*) override {}
};

// A game scene with the HUD log, the player's progress and levels, a catalogue (a pistol with its
// 9 mm store of stacks of 30, a jacket) and the factions.
class Rewards : public HeadlessWorld {
protected:
    // The base world has to exist before Build creates objects in it.
    void SetUp() override {
        HeadlessWorld::SetUp();
        Build();
    }
    void TearDown() override {
        ShopManager::ForgetLoaded();
        HeadlessWorld::TearDown();
    }

    // Loaded shop values are dropped first so that an earlier test's purchases cannot show up
    // here. The closing Step runs a frame, which lets the new components start before a test uses
    // them.
    void Build() {
        ShopManager::ForgetLoaded();
        GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        log = BuildTestHudLog();
        GameObject::Create("PlayerInfo")->AddComponent<PlayerInfoManager>();
        GameObject::Create("Levels")->AddComponent<LevelManager>();
        BuildCatalogue();
        BuildFactions();
        Step();
    }
    // Reads the number from the profile by its key instead of asking PlayerInfoManager, so a
    // payout held only in memory would fail the comparison.
    static int Stored(PlayerInfoType type) {
        return BaseProfile::ResolveValueWitoutDefault<int>(ProgressHolder::InfoKey(type));
    }

    // The gun, the ammunition item and the store have to agree for an owned pistol to pay rounds:
    // gun and item share the kind mm9, and the store points at the item, whose stack size is 30.
    void BuildCatalogue() {
        GameObject* catalogue = GameObject::Create("Items");
        auto* items = catalogue->AddComponent<ItemsManager>();
        auto* weapon = GameObject::Create("PistolWeapon")->AddComponent<TestGun>();
        weapon->AmmoType = AmmoTypes::mm9;
        auto* pistol = GameObject::Create("Pistol", catalogue)->AddComponent<GameItemWeapon>();
        pistol->ID = kPistol;
        pistol->ShopVariables.Name = "Pistol";
        pistol->ShopVariables.MaxAmount = 1;
        pistol->Weapon = weapon;
        auto* ammo = GameObject::Create("9mm", catalogue)->AddComponent<GameItemAmmo>();
        ammo->ID = kPistolAmmo;
        ammo->AmmoType = AmmoTypes::mm9;
        ammo->ShopVariables.PerStackAmount = 30;
        auto* jacket = GameObject::Create("Jacket", catalogue)->AddComponent<GameItem>();
        jacket->ID = kJacket;
        jacket->ShopVariables.Name = "Jacket";
        jacket->ShopVariables.MaxAmount = 1;
        // The list type is spelled out because the three pointers have different types, and a
        // plain braced list could not deduce a common one.
        for (GameItem* item : std::initializer_list<GameItem*>{pistol, ammo, jacket}) items->AddItem(item);

        GameObject* stores = GameObject::Create("AmmoManager");
        stores->AddComponent<AmmoManager>();
        auto* store = GameObject::Create("mm9", stores)->AddComponent<JointAmmoContainer>();
        store->GameItemAmmo = ammo;
        store->Starting_DefaultAmmo = 0;
        ammoStore = store;
    }
    // The object stays inactive while the component is added and given its RelationManager, so the
    // manager is in place by the time the object is switched on. Both factions start at 0, which
    // makes the expected standings equal to the changes themselves.
    void BuildFactions() {
        PlayerRelationsList standings;
        standings.m_Details.emplace();
        for (Faction f : {Faction::Gang, Faction::Mafia}) standings.Add(PlayerRelations{f, 0.0f});
        GameObject* object = GameObject::Create("FactionsManager");
        object->SetActive(false);
        auto* factions = object->AddComponent<FactionsManager>();
        factions->m_RelationManager =
            std::make_shared<RelationManager>(std::move(standings), NpcRelationsList{});
        object->SetActive(true);
    }

    // Gathers lines on screen first and waiting lines after them, so the result does not depend on
    // how many the HUD shows at once. References whose text is gone are skipped.
    std::vector<std::string> LogLines() const {
        std::vector<std::string> out;
        for (const Ref<Text>& line : log->shown())
            if (Text* t = line.get()) out.push_back(t->text());
        for (const Ref<Text>& line : log->queued())
            if (Text* t = line.get()) out.push_back(t->text());
        return out;
    }

    InGameLogManager* log = nullptr;
    Ref<JointAmmoContainer> ammoStore;
};

// One row of the table. The paid values are in the order money, gems, experience, item, so {120,
// 0, 70, 0} means 120 money and 70 experience. The lines must match in number and order as well as
// in text.
struct RewardCase {
    const char* name;
    int vip;
    UniversalReward reward;
    bool ownsPistol;
    PaidReward paid;
    std::vector<std::string> lines;
};
// GoogleTest finds this function by the argument's type and prints the case name in messages
// instead of the raw bytes of the struct.
void PrintTo(const RewardCase& c, std::ostream* os) {
    *os << c.name;
}

// Money and gems share one amount, and the flag picks the currency: Reward(0, 5, true) is five
// gems. An item of 0 stands for no item.
UniversalReward Reward(int exp, int money, bool gems = false, int item = 0) {
    UniversalReward r;
    r.ExperienceReward = exp;
    r.MoneyReward = money;
    r.RewardInGems = gems;
    r.ItemRewardID = item;
    return r;
}

class RewardPayout : public Rewards, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardPayout, PaysLogsAndSavesAtOnce) {
    const RewardCase& c = GetParam();
    PlayerInfoManager::SetVipLevel(c.vip);
    // A stored count of 1 makes the pistol owned before the payout, which is what turns the weapon
    // reward into ammunition.
    if (c.ownsPistol) ShopManager::SetBIValue(kPistol, 1);
    // Starting amounts are noted after the setup, so the checks below compare changes and do not
    // depend on what a new player starts with.
    const int ammoBefore = ammoStore->AmmoCount();
    const int money = PlayerInfoManager::Money(), gems = PlayerInfoManager::Gems();
    const int exp = PlayerInfoManager::Experience();

    const PaidReward paid = c.reward.GiveReward();

    EXPECT_EQ(paid, c.paid) << "money " << paid.money << " gems " << paid.gems << " exp " << paid.exp
                            << " item " << paid.item;
    EXPECT_EQ(LogLines(), c.lines);
    // An owned pistol adds one stack, 30 rounds, to the store; in the other cases, the new pistol
    // among them, the count must not move.
    EXPECT_EQ(ammoStore->AmmoCount() - ammoBefore, c.ownsPistol && c.reward.ItemRewardID == kPistol ? 30 : 0);

    // What a run killed now leaves in the save: everything just paid.
    EXPECT_EQ(Stored(PlayerInfoType::Money), money + c.paid.money);
    EXPECT_EQ(Stored(PlayerInfoType::Gems), gems + c.paid.gems);
    EXPECT_EQ(Stored(PlayerInfoType::Experience), exp + c.paid.exp);
    // Without this the count could come from memory. In the owned case the saved count stays at 1,
    // so paying ammunition must not raise it to 2.
    ShopManager::ForgetLoaded();
    EXPECT_EQ(ShopManager::GetBIValue(kPistol, false), c.paid.item == kPistol ? 1 : 0);
}

// With VIP 1 the share of 125 is 12.5: the line keeps the fraction, but the amount paid drops it,
// 137. With VIP 2 five gems show a share of 1 while 5 are paid. An ID that the catalogue lacks,
// 999, must pay item 0 and log nothing. The case name becomes the last part of the test's name.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RewardPayout,
    ::testing::Values(
        RewardCase{"MoneyAndExperience", 0, Reward(50, 100), false, {100, 0, 50, 0}, {"100$", "+50 EXP"}},
        // VIP 2: money +10 % per level, experience +20 % per level, shown as the share beside the amount.
        RewardCase{"MoneyAndExperienceVip2",
                   2,
                   Reward(50, 100),
                   false,
                   {120, 0, 70, 0},
                   {"100 + 20$", "+50 + 20 EXP"}},
        RewardCase{"ShareWithAFraction", 1, Reward(0, 125), false, {137, 0, 0, 0}, {"125 + 12.5$"}},
        // Gems are a plain sum at any VIP level; the line still shows the share.
        RewardCase{"FiveGemsVip2", 2, Reward(0, 5, true), false, {0, 5, 0, 0}, {"+5 + 1 Gems"}},
        RewardCase{"ExperienceOnly", 0, Reward(40, 0), false, {0, 0, 40, 0}, {"+40 EXP"}},
        RewardCase{"NewWeapon", 0, Reward(0, 0, false, kPistol), false, {0, 0, 0, kPistol}, {"Pistol"}},
        RewardCase{"OwnedWeaponPaysAmmunition",
                   0,
                   Reward(0, 0, false, kPistol),
                   true,
                   {0, 0, 0, kPistol},
                   {"Pistol"}},
        RewardCase{"UnknownItemIsNoItem", 0, Reward(0, 0, false, 999), false, {0, 0, 0, 0}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Relation changes alone count as a reward, yet the result equals an empty PaidReward, because
// standings are not reported in it.
TEST_F(Rewards, EachRelationChangeIsSaved) {
    UniversalReward reward;
    reward.RelationRewards = {{Faction::Gang, 2.5f}, {Faction::Mafia, -1.0f}};
    EXPECT_TRUE(reward.IsHaveReward());
    EXPECT_EQ(reward.GiveReward(), PaidReward{});

    FactionsManager* factions = FactionsManager::Instance();
    EXPECT_FLOAT_EQ(factions->GetPlayerRelationsValue(Faction::Gang), 2.5f);
    EXPECT_FLOAT_EQ(factions->GetPlayerRelationsValue(Faction::Mafia), -1.0f);
    // A missing array becomes an empty one, so the comparison below fails with a readable message
    // instead of reading an empty optional.
    const std::vector<float> saved =
        BaseProfile::ResolveArray<float>(FactionsManager::PlayerRelationsValuesArrayName)
            .value_or(std::vector<float>{});
    // The saved values follow the order in which BuildFactions added the factions: Gang, then
    // Mafia.
    EXPECT_EQ(saved, (std::vector<float>{2.5f, -1.0f}));
}

// A single point of experience or a single gem is enough. An item counts only if its ID is found
// in the catalogue, so 999 on its own is nothing to pay.
TEST_F(Rewards, HasARewardOnlyWithSomethingToPay) {
    EXPECT_FALSE(UniversalReward{}.IsHaveReward());
    EXPECT_FALSE(Reward(0, 0, false, 999).IsHaveReward()) << "an item the catalogue does not know";
    EXPECT_TRUE(Reward(0, 0, false, kJacket).IsHaveReward());
    EXPECT_TRUE(Reward(1, 0).IsHaveReward());
    EXPECT_TRUE(Reward(0, 1, true).IsHaveReward());
}

}  // namespace
}  // namespace vc
