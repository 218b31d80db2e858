// Player progress: start values, limits, the VIP bonus, the save step, the money mirror, listeners,
// lifetime totals, the profile reset and when everything is saved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/player_info_manager.h"
#include "characters/player_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/storage/player_prefs.h"
#include "framework/save/base_profile.h"
#include "framework/save/progress_holder.h"
#include "shop_ui/ui_game.h"
#include "support/headless_world.h"
#include "weapons/weapon_controller.h"

namespace vc {
namespace {

using Type = PlayerInfoType;

// The exact text the profile keeps for an int, type tag included: 5 becomes
// {"$content":5,"$type":"System.Int32"}. Comparing whole strings checks the stored format along
// with the number.
std::string StoredIntText(int value) {
    return "{\"$content\":" + std::to_string(value) + ",\"$type\":\"System.Int32\"}";
}

// The raw text under a progress key, empty when nothing is stored.
std::string StoredText(Type type) {
    // The prefix belongs to the raw store. BaseProfile calls in these tests take the key without
    // it, while direct PlayerPrefs reads and writes must add it.
    return PlayerPrefs::GetString("v1_3_" + PlayerInfoManager::InfoKey(type));
}

// A headless world with three empty scenes. Tests that prepare stored values do so before
// CreateManager, because the manager reads the store as it starts.
class PlayerProgress : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        // The scene builders are empty, so a load brings nothing but the change of scene itself.
        // "Other" stands for a scene that is neither the menu nor the game.
        SceneManager::RegisterScene("Menu", [] {});
        SceneManager::RegisterScene("Game", [] {});
        SceneManager::RegisterScene("Other", [] {});
    }

    // A kept progress object, past its first frame.
    PlayerInfoManager* CreateManager() {
        GameObject* go = GameObject::Create("PlayerInfo");
        PlayerInfoManager* manager = go->AddComponent<PlayerInfoManager>();
        // The frame lets the component start, which loads the stored values; it also gives a
        // duplicate the time to remove itself.
        Step(1);
        return manager;
    }

    void Load(const char* scene) {
        SceneManager::LoadScene(scene);
        Step(1);
    }
};

// With an empty store each value takes its start value. Level and VIP level begin at 1, not 0, and
// the money goes to its separate "Money" entry as well.
TEST_F(PlayerProgress, NewPlayerStartValues) {
    PlayerInfoManager* manager = CreateManager();
    ASSERT_EQ(PlayerInfoManager::Instance(), manager);
    EXPECT_EQ(PlayerInfoManager::Money(), 1000);
    EXPECT_EQ(PlayerInfoManager::Gems(), 0);
    EXPECT_EQ(PlayerInfoManager::Experience(), 0);
    EXPECT_EQ(PlayerInfoManager::Level(), 1);
    EXPECT_EQ(PlayerInfoManager::VipLevel(), 1);
    EXPECT_EQ(PlayerInfoManager::UpgradePoints(), 0);
    // The default of -1 tells a missing entry from a stored one.
    EXPECT_EQ(PlayerPrefs::GetInt("Money", -1), 1000);
    EXPECT_EQ(manager->InfoItems.size(), 10u);
}

// Saved progress is found again by these strings, so a changed spelling, even the capitals in
// "LvL", would leave existing values unread.
TEST_F(PlayerProgress, KeysAreMemberNamesFollowedByPlayerInfo) {
    const std::vector<std::pair<Type, const char*>> cases = {
        {Type::Money, "MoneyPlayerInfo"},
        {Type::Gems, "GemsPlayerInfo"},
        {Type::Experience, "ExperiencePlayerInfo"},
        {Type::LvL, "LvLPlayerInfo"},
        {Type::VipLvL, "VipLvLPlayerInfo"},
        {Type::UpgradePoints, "UpgradePointsPlayerInfo"},
        {Type::AllReceivedGems, "AllReceivedGemsPlayerInfo"},
        {Type::TotalReceivedMoney, "TotalReceivedMoneyPlayerInfo"},
        {Type::TotalSpentMoney, "TotalSpentMoneyPlayerInfo"},
        {Type::TotalTimeInGame, "TotalTimeInGamePlayerInfo"},
    };
    CreateManager();
    for (const auto& [type, key] : cases) {
        EXPECT_EQ(PlayerInfoManager::InfoKey(type), key);
        // Loading stores every missing value with its start value.
        EXPECT_TRUE(BaseProfile::HasKey(key)) << key;
    }
    // The level shows that the start value is what gets stored, not a plain zero.
    EXPECT_EQ(StoredText(Type::LvL), StoredIntText(1));
}

// Money is kept twice: in the profile, written in steps, and in the raw "Money" entry, which
// follows smaller changes too. Here 1000 + 250 = 1250 must come back although the profile was
// still behind.
TEST_F(PlayerProgress, MoneyIsRestoredFromTheRawMirror) {
    PlayerInfoManager* manager = CreateManager();
    manager->ChangeInfoValue(Type::Money, 250, false);  // below the save step: not in the profile yet
    EXPECT_EQ(PlayerPrefs::GetInt("Money"), 1250);
    // The old manager must be gone before the next one is created, or the new one would count as a
    // duplicate and destroy itself.
    Object::DestroyImmediate(manager->gameObject());
    EXPECT_EQ(PlayerInfoManager::Instance(), nullptr);

    CreateManager();
    EXPECT_EQ(PlayerInfoManager::Money(), 1250);
}

// The profile is written when the value has risen a full step above the last saved mark. Smaller
// rises and falls leave the stored text as it is.
TEST_F(PlayerProgress, SaveStepStoresOnlyFullRises) {
    PlayerPrefs::SetInt("Money", 5000);
    PlayerInfoManager* manager = CreateManager();  // the start raises money to 5000 and saves it
    ASSERT_EQ(StoredText(Type::Money), StoredIntText(5000));

    manager->ChangeInfoValue(Type::Money, 500, false);
    EXPECT_EQ(StoredText(Type::Money), StoredIntText(5000));
    // The two rises of 500 add up: 6000 is 1000 above the mark of 5000, so it is saved and becomes
    // the new mark.
    manager->ChangeInfoValue(Type::Money, 500, false);
    EXPECT_EQ(StoredText(Type::Money), StoredIntText(6000));
    // Money is now 5700, but the mark stays at 6000. The next rise of 1000 gives 6700, just 700
    // above the mark, and the 300 after it reaches 7000 and saves.
    manager->ChangeInfoValue(Type::Money, -300, false);
    EXPECT_EQ(StoredText(Type::Money), StoredIntText(6000));
    // After a fall the next step-save needs a rise past the old mark.
    manager->ChangeInfoValue(Type::Money, 1000, false);
    EXPECT_EQ(StoredText(Type::Money), StoredIntText(6000));
    manager->ChangeInfoValue(Type::Money, 300, false);
    EXPECT_EQ(StoredText(Type::Money), StoredIntText(7000));
    EXPECT_EQ(PlayerPrefs::GetInt("Money"), 7000);
}

// The bonus is a percentage for each type: at VIP level 1 it is 10 for money, 20 for experience, 1
// for gems and none for the spent total. Losses are scaled as well, and fractions are cut off: 15
// money gives 16.5, so 16.
TEST_F(PlayerProgress, VipBonusScalesChangesOnlyWhenAsked) {
    struct Case {
        Type type;
        int amount;
        int expectedChange;
    };
    const std::vector<Case> cases = {
        {Type::Money, 100, 110},   {Type::Experience, 100, 120}, {Type::Money, 15, 16},
        {Type::Money, -100, -110}, {Type::Gems, 100, 101},       {Type::TotalSpentMoney, 100, 100},
    };
    PlayerInfoManager* manager = CreateManager();
    ASSERT_EQ(PlayerInfoManager::VipLevel(), 1);
    for (const Case& c : cases) {
        // Starting each row from 500 keeps the rows independent and leaves room for the loss of
        // 110 above the lower limit of 0.
        manager->SetInfoValue(c.type, 500);
        manager->ChangeInfoValue(c.type, c.amount, true);
        EXPECT_EQ(manager->GetInfoValue(c.type), 500 + c.expectedChange)
            << PlayerInfoTypeName(c.type) << " " << c.amount;
        // The item remembers the change after scaling, not the amount the caller passed.
        EXPECT_EQ(manager->InfoItems.at(c.type).GetLastValueChange(), c.expectedChange);
    }
    // Setting a value takes no bonus: 2000 stays 2000.
    manager->SetInfoValue(Type::Money, 2000);
    EXPECT_EQ(PlayerInfoManager::Money(), 2000);
    EXPECT_FLOAT_EQ(manager->GetVipMult(Type::Money), 10.0f);
    // The percentage grows with the VIP level: 20 at level 1 becomes 60 at level 3.
    PlayerInfoManager::SetVipLevel(3);
    EXPECT_FLOAT_EQ(manager->GetVipMult(Type::Experience), 60.0f);
}

// Each type has its own range, and a change past an end stops at that end. The spent total may go
// below zero, down to -1000000, while money stops at 0.
TEST_F(PlayerProgress, ValuesStayWithinTheirLimits) {
    struct Case {
        Type type;
        int start;
        int amount;
        int expected;
    };
    const std::vector<Case> cases = {
        {Type::Money, 2146999000, 5000, 2147000000},
        {Type::Money, 2146999000, 2147483647, 2147000000},  // no wrap-around
        {Type::Money, 100, -500, 0},
        {Type::TotalSpentMoney, -999000, -5000, -1000000},
        {Type::LvL, 49, 5, 50},
        {Type::LvL, 1, -5, 1},
        {Type::VipLvL, 9, 4, 10},
        {Type::Experience, 999999, 10, 1000000},
        {Type::Gems, 0, 2000000, 1000000},
    };
    PlayerInfoManager* manager = CreateManager();
    for (const Case& c : cases) {
        // The start values lie inside the ranges, so it is the change that meets the limit:
        // 2146999000 + 5000 would be 2147004000 and stops at 2147000000.
        manager->SetInfoValue(c.type, c.start);
        manager->ChangeInfoValue(c.type, c.amount, false);
        EXPECT_EQ(manager->GetInfoValue(c.type), c.expected) << PlayerInfoTypeName(c.type) << " " << c.amount;
    }
    EXPECT_EQ(manager->GetMaxValue(Type::Money), 2147000000);
    // A huge VIP-scaled grant saturates instead of overflowing.
    PlayerInfoManager::SetVipLevel(10);
    // The amount alone is below the money limit; the bonus takes it past. Even ten percent would
    // make 2200000000, more than an int can hold, so the scaled amount has to be limited before it
    // becomes an int.
    manager->ChangeInfoValue(Type::Money, 2000000000, true);
    EXPECT_EQ(PlayerInfoManager::Money(), 2147000000);
    // Setting across the whole int range.
    manager->SetInfoValue(Type::TotalSpentMoney, -1000000);
    // The difference between the two values is 2148483647, one million more than the largest int,
    // so a change worked out by plain int subtraction would overflow.
    manager->SetInfoValue(Type::TotalSpentMoney, 2147483647);
    EXPECT_EQ(PlayerInfoManager::TotalSpentMoney(), 1000000);
}

// Limits apply to loaded values too: a level of 99 becomes 50 and -5 gems become 0.
TEST_F(PlayerProgress, StoredValuesAreClampedWhenLoaded) {
    BaseProfile::StoreValue<int>(99, "LvLPlayerInfo");
    BaseProfile::StoreValue<int>(-5, "GemsPlayerInfo");
    // Written past BaseProfile, with the full raw key, to plant text that cannot be read as a
    // stored value.
    PlayerPrefs::SetString("v1_3_UpgradePointsPlayerInfo", "not a value");
    // The capture has to exist before the manager starts, since the damaged value is reported
    // during loading.
    LogCapture log;
    CreateManager();
    EXPECT_EQ(PlayerInfoManager::Level(), 50);
    EXPECT_EQ(PlayerInfoManager::Gems(), 0);
    // A damaged value starts from the start value and is reported.
    EXPECT_EQ(PlayerInfoManager::UpgradePoints(), 0);
    EXPECT_TRUE(log.Contains("UpgradePointsPlayerInfo"));
}

// The start value of 1 fills in for a missing VIP level and must not replace a stored one.
TEST_F(PlayerProgress, HigherSavedVipLevelIsKept) {
    BaseProfile::StoreValue<int>(4, "VipLvLPlayerInfo");
    CreateManager();
    EXPECT_EQ(PlayerInfoManager::VipLevel(), 4);
}

// Listeners run in the order they were added, and one added twice runs twice.
TEST_F(PlayerProgress, ListenersRunInOrderWithTheNewValue) {
    PlayerInfoManager* manager = CreateManager();
    std::vector<std::string> calls;
    auto a = [&](int v) { calls.push_back("a" + std::to_string(v)); };
    manager->AddOnValueChangedEvent(Type::Gems, a);
    manager->AddOnValueChangedEvent(Type::Gems, [&](int v) {
        calls.push_back("b" + std::to_string(v));
        // Added while the list runs: called this time too, after the rest.
        if (calls.size() < 3)
            manager->AddOnValueChangedEvent(Type::Gems,
                                            [&](int w) { calls.push_back("c" + std::to_string(w)); });
    });
    // The second entry for the same listener puts a call after b. The listener b adds during the
    // run therefore comes fourth, which requires the loop to cope with a list that grows under it.
    manager->AddOnValueChangedEvent(Type::Gems, a);
    manager->ChangeInfoValue(Type::Gems, 7, false);
    EXPECT_EQ(calls, (std::vector<std::string>{"a7", "b7", "a7", "c7"}));
}

// The received totals grow with gains and ignore losses. Spending is counted apart, when the
// caller reports it.
TEST_F(PlayerProgress, LifetimeTotalsCountOnlyGains) {
    PlayerInfoManager* manager = CreateManager();
    Load("Menu");
    // The total counts what was really received, bonus included: 100 gives 110.
    manager->ChangeInfoValue(Type::Money, 100, true);
    EXPECT_EQ(PlayerInfoManager::TotalReceivedMoney(), 110);
    PlayerInfoManager::SetMoney(PlayerInfoManager::Money() - 500);  // a purchase
    // A purchase takes both calls. The total ends at 500 and not 1000, so lowering the money does
    // not count as spending by itself.
    manager->AddSpendMoney(500);
    EXPECT_EQ(PlayerInfoManager::TotalReceivedMoney(), 110);
    EXPECT_EQ(PlayerInfoManager::TotalSpentMoney(), 500);

    manager->ChangeInfoValue(Type::Gems, 50, false);
    manager->ChangeInfoValue(Type::Gems, -20, false);
    EXPECT_EQ(PlayerInfoManager::Gems(), 30);
    EXPECT_EQ(PlayerInfoManager::AllRecievedGems(), 50);
}

// A reset puts experience and level back to their start values but sets money to 0, not to the
// 1000 of a new player. Gems return to the number ever received: 50 gained and 20 spent gives 50
// again, not 30.
TEST_F(PlayerProgress, ResetKeepsLifetimeTotalsAndGivesBackReceivedGems) {
    PlayerInfoManager* manager = CreateManager();
    Load("Menu");
    manager->ChangeInfoValue(Type::Gems, 50, false);
    manager->ChangeInfoValue(Type::Gems, -20, false);
    manager->ChangeInfoValue(Type::Experience, 5000, false);
    PlayerInfoManager::SetLevel(7);
    PlayerInfoManager::SetMoney(8000);
    manager->AddSpendMoney(1500);

    PlayerInfoManager::ClearPlayerInfo();
    EXPECT_EQ(PlayerInfoManager::Gems(), 50);
    EXPECT_EQ(PlayerInfoManager::AllRecievedGems(), 50);
    EXPECT_EQ(PlayerInfoManager::Experience(), 0);
    EXPECT_EQ(PlayerInfoManager::Level(), 1);
    EXPECT_EQ(PlayerInfoManager::Money(), 0);
    EXPECT_EQ(PlayerInfoManager::TotalSpentMoney(), 1500);

    // The reset money also holds after a restart, not the money from before the reset.
    Object::DestroyImmediate(manager->gameObject());
    // The new manager reads the store afresh. Both money entries must hold the reset: an old
    // mirror would bring 8000 back, and a zero taken for a missing value would give 1000.
    CreateManager();
    EXPECT_EQ(PlayerInfoManager::Money(), 0);
    EXPECT_EQ(PlayerInfoManager::Gems(), 50);
}

// The reset also works on the store alone. It removes the experience, writes the 12 received gems
// as the current gems, and leaves money at 0 for the next manager despite the 4000 in the mirror.
TEST_F(PlayerProgress, ResetWithoutAnInstanceClearsTheStore) {
    BaseProfile::StoreValue<int>(900, "ExperiencePlayerInfo");
    BaseProfile::StoreValue<int>(12, "AllReceivedGemsPlayerInfo");
    PlayerPrefs::SetInt("Money", 4000);
    PlayerInfoManager::ClearPlayerInfo();
    EXPECT_FALSE(BaseProfile::HasKey("ExperiencePlayerInfo"));
    EXPECT_EQ(PlayerPrefs::GetString("v1_3_GemsPlayerInfo"), StoredIntText(12));
    CreateManager();
    EXPECT_EQ(PlayerInfoManager::Money(), 0);
    EXPECT_EQ(PlayerInfoManager::Gems(), 12);
}

// Leaving the menu saves pending values and drops the listeners, so code that listens must add
// itself again afterwards.
TEST_F(PlayerProgress, SceneUnloadsOfGameAndMenuClearListenersAndSave) {
    PlayerInfoManager* manager = CreateManager();
    Load("Menu");
    int calls = 0;
    manager->AddOnValueChangedEvent(Type::Experience, [&](int) { ++calls; });
    manager->ChangeInfoValue(Type::Experience, 10, false);  // below the save step
    ASSERT_EQ(StoredText(Type::Experience), StoredIntText(0));

    Load("Other");  // unloading the menu
    EXPECT_EQ(StoredText(Type::Experience), StoredIntText(10));
    manager->ChangeInfoValue(Type::Experience, 10, false);
    // The one call came from the change before the unload; the change just made found no listener.
    EXPECT_EQ(calls, 1);

    manager->AddOnValueChangedEvent(Type::Experience, [&](int) { ++calls; });
    Load("Menu");  // unloading another scene keeps the listeners
    manager->ChangeInfoValue(Type::Experience, 10, false);
    EXPECT_EQ(calls, 2);
}

// Each change of 10 is too small for a step save, so a new number in the profile must come from
// the pause panel or the pause itself.
TEST_F(PlayerProgress, PauseAndPausePanelSaveEverything) {
    PlayerInfoManager* manager = CreateManager();
    Load("Game");
    Load("Game");  // loaded twice: still one pause-panel subscription
    EXPECT_EQ(UIGame::OnPausePanelOpen.Count(), 1);

    manager->ChangeInfoValue(Type::Experience, 10, false);
    UIGame::OnPausePanelOpen.Invoke();
    EXPECT_EQ(StoredText(Type::Experience), StoredIntText(10));

    manager->ChangeInfoValue(Type::Experience, 10, false);
    runtime->SetPaused(true);
    EXPECT_EQ(StoredText(Type::Experience), StoredIntText(20));
    runtime->SetPaused(false);
    // The pause saved once and did not switch saving on: after resuming, this change waits for the
    // next full save and the profile stays at 20.
    manager->ChangeInfoValue(Type::Experience, 10, false);
    EXPECT_EQ(StoredText(Type::Experience), StoredIntText(20));

    // Leaving the game scene must take the subscription away, or the event would keep a handler
    // from a scene that is over.
    Load("Menu");
    EXPECT_EQ(UIGame::OnPausePanelOpen.Count(), 0);
}

// A weapon whose attacks do nothing and whose DeInit is counted.
class CountingWeapon : public Weapon {
public:
    // Points at a counter owned by the test, so the count does not depend on the weapon still
    // existing. It must be set before DeInit runs, which uses it unchecked.
    int* deInits = nullptr;
    void DeInit() override { ++*deInits; }
    void Attack(HitEntity*) override {}
    void Attack(HitEntity*, Vector3) override {}
    void Attack(HitEntity*, HitEntity*) override {}
};

TEST_F(PlayerProgress, QuitWindsDownTheDefaultWeaponAndSaves) {
    PlayerInfoManager* manager = CreateManager();
    int deInits = 0;
    GameObject* player = GameObject::Create("Player");
    auto* weapon = player->AddComponent<CountingWeapon>();
    weapon->deInits = &deInits;
    auto* controller = player->AddComponent<WeaponController>();
    controller->currentWeapon = weapon;
    // This completes the path to the weapon: the player manager knows the default controller, and
    // the controller knows its current weapon.
    player->AddComponent<PlayerManager>()->SetDefaultWeaponController(controller);
    Step(1);

    manager->ChangeInfoValue(Type::Experience, 10, false);
    // Experience is 10 above its saved mark, too little for a step save, so the stored 10 checked
    // below comes from quitting. The weapon must be wound down exactly once.
    runtime->Quit();
    Step(1);
    EXPECT_EQ(deInits, 1);
    EXPECT_EQ(StoredText(Type::Experience), StoredIntText(10));
}

// The first manager wins. The newcomer removes its whole game object, not just the component, and
// leaves the live values alone.
TEST_F(PlayerProgress, SecondManagerDestroysItself) {
    PlayerInfoManager* first = CreateManager();
    GameObject* other = GameObject::Create("Another");
    other->AddComponent<PlayerInfoManager>();
    Step(1);
    EXPECT_EQ(PlayerInfoManager::Instance(), first);
    EXPECT_EQ(GameObject::Find("Another"), nullptr);
    EXPECT_EQ(PlayerInfoManager::Money(), 1000);
}

// The framework (the pause's money mirror, the save migration) reaches the live values through the
// holder: a duplicate going away must not take the kept manager's place with it.
TEST_F(PlayerProgress, TheKeptManagerIsTheFrameworksProgressHolderUntilItGoes) {
    PlayerInfoManager* first = CreateManager();
    GameObject::Create("Another")->AddComponent<PlayerInfoManager>();
    Step(1);
    ASSERT_EQ(ProgressHolder::Current(), first);
    // A write through the framework's interface reaches the same values the static getters read,
    // with no separate copy to keep in step.
    ProgressHolder::Current()->SetInfoValue(Type::Gems, 7);
    EXPECT_EQ(PlayerInfoManager::Gems(), 7);
    EXPECT_EQ(ProgressHolder::Current()->GetInfoValue(Type::Money), 1000);
    Object::DestroyImmediate(first->gameObject());
    EXPECT_EQ(ProgressHolder::Current(), nullptr);
}

// Loading a scene normally destroys the objects of the one before. The second load also unloads
// the menu, so the manager must survive its own clean-up there.
TEST_F(PlayerProgress, ManagerSurvivesSceneLoads) {
    PlayerInfoManager* manager = CreateManager();
    Load("Menu");
    Load("Game");
    EXPECT_EQ(PlayerInfoManager::Instance(), manager);
    EXPECT_TRUE(IsAlive(manager));
}

// An item works without a world. A copy takes the value but treats it as already saved, so a rise
// from 10 to 40 that was still waiting to be saved is no longer reported by the copy.
TEST(PlayerInfoItem, CopyMovesTheSaveMarkToTheValue) {
    PlayerInfoManager::InfoItem item(10, 0, 100, 1.0f, 5);
    item.SetValue(40);
    EXPECT_TRUE(item.AvaibleToSave());
    PlayerInfoManager::InfoItem copy(item);
    EXPECT_EQ(copy.Value(), 40);
    EXPECT_FALSE(copy.AvaibleToSave());
    EXPECT_EQ(copy.GetLastValueChange(), 0);
    const PlayerInfoManager::InfoItem fresh;
    EXPECT_EQ(fresh.GetMaxValue(), 1000000);
    EXPECT_EQ(fresh.Value(), 0);
}

}  // namespace
}  // namespace vc
