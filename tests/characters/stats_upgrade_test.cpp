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
#include "framework/save/base_profile.h"
#include "support/headless_world.h"

namespace vc {
namespace {

class Stats : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        GameObject::Create("PlayerInfo")->AddComponent<PlayerInfoManager>();
        StatsMas stamina;
        stamina.stat = StatsList::Stamina;
        stamina.values = {100, 120, 140, 160, 180, 200};
        StatsMas armour;
        armour.stat = StatsList::BulletsDefence;
        armour.values = {0, 0.05f, 0.1f, 0.15f, 0.2f, 0.25f};
        list.m_Details = std::vector<StatsMas>{stamina, armour};
        stats.upgradeValues = &list;
        stats.Init();
        Step(1);
    }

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
        BaseProfile::StoreValue(c.stored, "Stamina");
        LogCapture log;
        stats.Init();
        EXPECT_EQ(StatsManager::GetStat(StatsList::Stamina), c.read) << c.stored;
        EXPECT_FLOAT_EQ(stats.GetPlayerStat(StatsList::Stamina), c.value) << c.stored;
        EXPECT_EQ(log.Contains("outside 0..5"), c.stored != c.read) << c.stored;
    }
}

TEST_F(Stats, StaminaFollowsItsLevel) {
    StatsManager::SaveStat(StatsList::Stamina, 2);
    EXPECT_FLOAT_EQ(stats.stamina.Max, 140.0f);
    EXPECT_FLOAT_EQ(stats.stamina.Current, 140.0f);
    EXPECT_FLOAT_EQ(stats.stamina.RegenPerSecond, 140.0f / 60.0f);
}

TEST_F(Stats, BonusAddsAtAnyLevelAndMissingStatsReadZero) {
    list.GetStatMas(StatsList::BulletsDefence)->bonusvalue = 0.1f;
    for (int level : {0, 3}) {
        StatsManager::SaveStat(StatsList::BulletsDefence, level);
        EXPECT_FLOAT_EQ(stats.GetPlayerStat(StatsList::BulletsDefence), list[1].values[level] + 0.1f) << level;
    }
    list.ResetBonusValues();
    EXPECT_FLOAT_EQ(stats.GetPlayerStat(StatsList::BulletsDefence), 0.15f);
    EXPECT_FLOAT_EQ(stats.GetPlayerStat(StatsList::Health), 0.0f);
    EXPECT_EQ(StatsManager::GetStat(StatsList::Health), 0);
}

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
        PlayerManager::PlayerStatsUpdater = [](HitEntity* p, bool refill) {
            if (refill) p->Health.Setup();
        };
        Step(1);
    }
    void TearDown() override {
        PlayerManager::PlayerStatsUpdater = nullptr;
        Stats::TearDown();
    }

    UpgradeManager* manager = nullptr;
    UpgradeElement* element = nullptr;
    PlayerManager* players = nullptr;
    HitEntity* player = nullptr;
};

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
    PlayerInfoManager::SetUpgradePoints(0);
    element->Upgrade();
    EXPECT_EQ(StatsManager::GetStat(StatsList::Stamina), 0);

    PlayerInfoManager::SetUpgradePoints(2);
    player->Health.Set(10.0f);
    stats.stamina.Set(5.0f);
    element->Upgrade();
    EXPECT_EQ(StatsManager::GetStat(StatsList::Stamina), 1);
    EXPECT_EQ(PlayerInfoManager::UpgradePoints(), 1);
    EXPECT_FLOAT_EQ(player->Health.Current, 100.0f);
    EXPECT_FLOAT_EQ(stats.stamina.Current, 120.0f);
}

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

}  // namespace
}  // namespace vc
