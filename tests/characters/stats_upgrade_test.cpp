// Stats and upgrades: levels read from the profile (clamped into 0..5), values from the list with
// the worn bonus, stamina from the Stamina stat, and the raise with its points, level rule and cap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/player_info_manager.h"
#include "characters/player_manager.h"
#include "characters/stats/stats_manager.h"
#include "characters/stats/upgrade_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "framework/save/base_profile.h"
#include "support/headless_world.h"

namespace vc {
namespace {

// Tests stat levels and their upgrades against a small hand-made list instead of the shipped one.
// A level is kept in the profile, picks one of six values from the list and, for stamina, also
// sizes the live stamina pool. The Stats fixture connects list and manager, and Upgrades adds the
// panel, a player and the refill hook on top. Raises then go through the element, which checks
// points, player level and cap before the level changes. Separate tests read the shipped list and
// feed broken JSON to the parser.
class Stats : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        GameObject::Create("PlayerInfo")->AddComponent<PlayerInfoManager>();
        StatsMas stamina;
        stamina.stat = StatsList::Stamina;
        // One value for each level from 0 to 5, so the index is the level: level 2 gives 140.
        stamina.values = {100, 120, 140, 160, 180, 200};
        StatsMas armour;
        armour.stat = StatsList::BulletsDefence;
        armour.values = {0, 0.05f, 0.1f, 0.15f, 0.2f, 0.25f};
        // Only these two stats are listed, stamina first and armour second. Later tests rely on
        // that order and on Health being absent.
        list.m_Details = std::vector<StatsMas>{stamina, armour};
        stats.upgradeValues = &list;
        // Init comes after the list is attached, as the stamina pool takes its size from the
        // list's values.
        stats.Init();
        Step(1);
    }

    // Declared before the manager that points at it, so it is destroyed after the manager.
    UpgradeList list;
    StatsManager stats;
};

TEST_F(Stats, StoredLevelsOutsideTheRangeAreClamped) {
    struct Case {
        int stored;
        int read;
        float value;
    };
    for (const Case& c : {Case{-3, 0, 100}, Case{2, 2, 140}, Case{9, 5, 200}}) {
        // Writes straight to the profile, past SaveStat, so a level outside the range can be
        // stored; Init then has to read it again.
        BaseProfile::StoreValue(c.stored, "Stamina");
        // A new capture for each case keeps one case's warning from counting for the next, and it
        // must exist before Init logs.
        LogCapture log;
        stats.Init();
        EXPECT_EQ(StatsManager::GetStat(StatsList::Stamina), c.read) << c.stored;
        EXPECT_FLOAT_EQ(stats.GetPlayerStat(StatsList::Stamina), c.value) << c.stored;
        // The warning is expected only when clamping changed the level: for -3 and 9, but not for
        // 2.
        EXPECT_EQ(log.Contains("outside 0..5"), c.stored != c.read) << c.stored;
    }
}

TEST_F(Stats, StaminaFollowsItsLevel) {
    // SaveStat is static, yet the fixture's manager shows the new pool at once, with no further
    // Init.
    StatsManager::SaveStat(StatsList::Stamina, 2);
    EXPECT_FLOAT_EQ(stats.stamina.Max, 140.0f);
    EXPECT_FLOAT_EQ(stats.stamina.Current, 140.0f);
    // The regeneration rate grows with the maximum, so an empty pool fills in 60 seconds at any
    // level; here it is 140 / 60, about 2.33 per second.
    EXPECT_FLOAT_EQ(stats.stamina.RegenPerSecond, 140.0f / 60.0f);
}

TEST_F(Stats, BonusAddsAtAnyLevelAndMissingStatsReadZero) {
    list.GetStatMas(StatsList::BulletsDefence)->bonusvalue = 0.1f;
    for (int level : {0, 3}) {
        StatsManager::SaveStat(StatsList::BulletsDefence, level);
        // Index 1 is the armour entry. At level 0 the sum is 0 + 0.1, at level 3 it is 0.15 + 0.1
        // = 0.25.
        EXPECT_FLOAT_EQ(stats.GetPlayerStat(StatsList::BulletsDefence), list[1].values[level] + 0.1f)
            << level;
    }
    list.ResetBonusValues();
    // The loop left the level at 3, so without the bonus the plain 0.15 remains.
    EXPECT_FLOAT_EQ(stats.GetPlayerStat(StatsList::BulletsDefence), 0.15f);
    EXPECT_FLOAT_EQ(stats.GetPlayerStat(StatsList::Health), 0.0f);
    EXPECT_EQ(StatsManager::GetStat(StatsList::Health), 0);
}

TEST(UpgradeListFile, TheShippedListHoldsEveryStatAndTheLevelTable) {
    const UpgradeList& shipped = UpgradeList::Shared();
    for (const EnumMember<StatsList>& m : kStatsListMembers) {
        // This member is not a stat and needs no entry in the list.
        if (m.value == StatsList::none) continue;
        EXPECT_NE(shipped.GetStatMas(m.value), nullptr) << m.name;
    }
    // An entry for every level a raise starts from, and for level 5, which the button look reads.
    EXPECT_EQ(shipped.levelPerStatLevel.size(), 6u);
}

// Each text breaks one rule: the JSON syntax, the stats array, a known stat name, six values,
// numeric values, and whole numbers in the level table.
TEST(UpgradeListFile, BrokenTextsAreRefusedWithTheReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    const Case cases[] = {
        {"{", ""},
        {R"({"levels": []})", "no \"stats\" array"},
        {R"({"stats": [{"stat": "Speed", "values": [1, 2, 3, 4, 5, 6]}]})", "known \"stat\""},
        {R"({"stats": [{"stat": "Health", "values": [1, 2, 3]}]})", "six"},
        {R"({"stats": [{"stat": "Health", "values": [1, 2, 3, 4, 5, "x"]}]})", "not a number"},
        {R"({"stats": [], "levelPerStatLevel": [1, 2.5]})", "whole number"},
    };
    for (const Case& c : cases) {
        UpgradeList list;
        std::string error;
        EXPECT_FALSE(UpgradeList::FromJson(c.text, list, error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << ": " << error;
        // A refused text leaves the list unset. In the last case the stats array is acceptable and
        // only the level table is wrong, yet nothing is kept.
        EXPECT_FALSE(list.m_Details.has_value()) << c.text;
    }
}

// The manager and the element share one panel object, and the element is tied to Stamina, so
// raises in these tests move that stat.
class Upgrades : public Stats {
protected:
    void SetUp() override {
        Stats::SetUp();
        GameObject* panel = GameObject::Create("Upgrades");
        manager = panel->AddComponent<UpgradeManager>();
        element = panel->AddComponent<UpgradeElement>();
        element->stat = StatsList::Stamina;
        players = GameObject::Create("PlayerManager")->AddComponent<PlayerManager>();
        player = players->gameObject()->AddComponent<HitEntity>();
        players->SetPlayer(player);
        // A static hook that stands in for the game's stat update; when a refill is asked for, it
        // sets the player's health up again.
        PlayerManager::PlayerStatsUpdater = [](HitEntity* p, bool refill) {
            if (refill) p->Health.Setup();
        };
        Step(1);
    }
    void TearDown() override {
        // The hook is static and would otherwise carry over into later tests.
        PlayerManager::PlayerStatsUpdater = nullptr;
        Stats::TearDown();
    }

    UpgradeManager* manager = nullptr;
    UpgradeElement* element = nullptr;
    PlayerManager* players = nullptr;
    HitEntity* player = nullptr;
};

// The stat's current level is the index into the table, and the entry is the player level needed:
// at stat level 1 the entry is 3, so player level 4 is enough; at stat level 2 it is 5 and the
// raise is refused. An empty table sets no limit.
TEST_F(Upgrades, LevelRule) {
    struct Case {
        const char* name;
        std::vector<int> table;
        int playerLevel;
        int statLevel;
        bool allowed;
    };
    const Case cases[] = {
        {"empty table", {}, 1, 3, true},
        {"needs 3, has 4", {1, 3, 5, 8, 12}, 4, 1, true},
        {"needs 5, has 4", {1, 3, 5, 8, 12}, 4, 2, false},
        {"at the last entry", {1, 3, 5, 8, 12}, 12, 4, true},
        {"past the table's end", {1, 3, 5, 8, 12}, 11, 5, false},
    };
    for (const Case& c : cases) {
        manager->LevelPerStatLevel = c.table;
        PlayerInfoManager::SetLevel(c.playerLevel);
        StatsManager::SaveStat(StatsList::Stamina, c.statLevel);
        EXPECT_EQ(manager->EnoughLevelForStatUping(*element), c.allowed) << c.name;
    }
}

TEST_F(Upgrades, RaiseCostsAPointAndRefills) {
    PlayerInfoManager::SetLevel(10);
    // With no points the raise does nothing. The same call succeeds below once points are given,
    // so the points alone make the difference.
    PlayerInfoManager::SetUpgradePoints(0);
    element->Upgrade();
    EXPECT_EQ(StatsManager::GetStat(StatsList::Stamina), 0);

    PlayerInfoManager::SetUpgradePoints(2);
    // Both pools are lowered first so that the refill shows: health returns to 100 through the
    // hook, and stamina fills to 120, the maximum of the new level 1.
    player->Health.Set(10.0f);
    stats.stamina.Set(5.0f);
    element->Upgrade();
    EXPECT_EQ(StatsManager::GetStat(StatsList::Stamina), 1);
    EXPECT_EQ(PlayerInfoManager::UpgradePoints(), 1);
    EXPECT_FLOAT_EQ(player->Health.Current, 100.0f);
    EXPECT_FLOAT_EQ(stats.stamina.Current, 120.0f);
}

// Player level and points are both sufficient here, so the refusal comes from the cap at level 5,
// and no point may be spent on it.
TEST_F(Upgrades, TheSixthRaiseIsRefusedAndKeepsThePoints) {
    PlayerInfoManager::SetLevel(10);
    PlayerInfoManager::SetUpgradePoints(3);
    StatsManager::SaveStat(StatsList::Stamina, 5);
    element->Upgrade();
    EXPECT_EQ(StatsManager::GetStat(StatsList::Stamina), 5);
    EXPECT_EQ(PlayerInfoManager::UpgradePoints(), 3);
    // The button look does not know the cap.
    EXPECT_TRUE(element->IsCanRaise());
}

TEST_F(Upgrades, ButtonDimsWithoutPointsAndFollowsTheirChanges) {
    GameObject* button = GameObject::Create("Raise");
    element->ButtonImage = button->AddComponent<Image>();
    PlayerInfoManager::SetLevel(10);
    PlayerInfoManager::SetUpgradePoints(0);
    // The first look is asked for directly. After the next points change there is no such call, so
    // the new opacity shows that the element reacts to the change itself.
    element->UpdateButtonImage();
    EXPECT_FLOAT_EQ(element->ButtonImage->color().a, 0.3f);
    PlayerInfoManager::SetUpgradePoints(1);
    EXPECT_FLOAT_EQ(element->ButtonImage->color().a, 1.0f);
}

// Each tab has an object for the chosen state and one for the other. Switching to Car must leave
// exactly one of the two active in every tab, including those not chosen.
TEST_F(Upgrades, TabsShowTheChosenPanel) {
    struct Tab {
        PanelsList type;
        GameObject* on;
        GameObject* off;
    };
    std::vector<Tab> tabs;
    for (PanelsList type : {PanelsList::Personage, PanelsList::Car, PanelsList::Defence}) {
        Tab tab{type, GameObject::Create("On"), GameObject::Create("Off")};
        manager->Panels.push_back({"tab", type, tab.on, tab.off});
        tabs.push_back(tab);
    }
    element->panel = PanelsList::Car;
    element->SwitchButton();
    for (const Tab& tab : tabs) {
        EXPECT_EQ(tab.on->activeSelf(), tab.type == PanelsList::Car);
        EXPECT_EQ(tab.off->activeSelf(), tab.type != PanelsList::Car);
    }
}

}  // namespace
}  // namespace vc
