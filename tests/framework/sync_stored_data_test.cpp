// Save migration of old profiles, and the per-level records of the level mode.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "characters/player_info_manager.h"
#include "content/subsystem_links.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/text.h"
#include "framework/save/base_profile.h"
#include "framework/save/levels_profile.h"
#include "framework/save/sync_stored_data.h"
#include "shop_ui/player_store_profile.h"
#include "support/headless_world.h"

namespace vc {
namespace {

std::string IntText(int value) {
    return "{\"$content\":" + std::to_string(value) + ",\"$type\":\"System.Int32\"}";
}
std::string BoolText(bool value) {
    return std::string("{\"$content\":") + (value ? "true" : "false") + ",\"$type\":\"System.Boolean\"}";
}

class SaveMigration : public HeadlessWorld {
protected:
    // The wipe's steps and the old weapon flags' reader, as the game registers them.
    void SetUp() override {
        HeadlessWorld::SetUp();
        RegisterSubsystemLinks();
    }

    // The store as an older version of the game left it.
    void WriteOldProfile(int money, int experience, int upgradePoints,
                         std::initializer_list<const char*> weapons) {
        PlayerPrefs::SetInt("Money", money);
        PlayerPrefs::SetString("v1_3_MoneyPlayerInfo", IntText(money));
        PlayerPrefs::SetString("v1_3_ExperiencePlayerInfo", IntText(experience));
        PlayerPrefs::SetString("v1_3_UpgradePointsPlayerInfo", IntText(upgradePoints));
        for (const char* weapon : weapons)
            PlayerPrefs::SetString(std::string("v1_3_") + weapon, BoolText(true));
    }

    // The kept progress object of the first scene, then the menu's store profile and migration.
    SyncStoredData* StartMigration(bool work = true, bool withStoreProfile = true) {
        GameObject::Create("PlayerInfo")->AddComponent<PlayerInfoManager>();
        Step(1);
        if (withStoreProfile) GameObject::Create("Store")->AddComponent<PlayerStoreProfile>();
        GameObject* panel = GameObject::Create("Panel");
        text = panel->AddComponent<Text>();
        auto* sync = GameObject::Create("Sync")->AddComponent<SyncStoredData>();
        sync->work = work;
        sync->VersionKey = "1.3";
        sync->MoneyExchangeRate = 0.5f;
        sync->ExpExchangeRate = 0.1f;
        sync->debug = text;
        sync->Panel = panel;
        Step(1);
        return sync;
    }

    Text* text = nullptr;
};

TEST_F(SaveMigration, OldProfileIsExchangedIntoAFreshStart) {
    WriteOldProfile(500, 1000, 4, {"Glock", "Minigun"});
    SyncStoredData* sync = StartMigration();
    EXPECT_EQ(PlayerInfoManager::Money(), 3250);
    EXPECT_EQ(PlayerInfoManager::Experience(), 100);
    EXPECT_EQ(PlayerInfoManager::UpgradePoints(), 4);
    EXPECT_EQ(sync->currentMoney, 6500);
    EXPECT_EQ(text->text(), "old money 6500, new money 3250 \n old exp 1000, new exp 100");
    EXPECT_EQ(PlayerPrefs::GetString("VersionKey"), "1.3");
    EXPECT_EQ(PlayerPrefs::GetInt("Money"), 3250);
    // The legacy weapon flags went with the wipe.
    EXPECT_FALSE(BaseProfile::HasKey("Glock"));
    EXPECT_FALSE(BaseProfile::HasKey("Minigun"));
}

TEST_F(SaveMigration, CurrentProfileIsLeftAloneAndThePanelHides) {
    WriteOldProfile(500, 1000, 4, {"Glock"});
    PlayerPrefs::SetString("VersionKey", "1.3");
    StartMigration();
    EXPECT_EQ(PlayerInfoManager::Money(), 500);
    EXPECT_EQ(PlayerInfoManager::Experience(), 1000);
    EXPECT_TRUE(BaseProfile::HasKey("Glock"));
    EXPECT_EQ(text->text(), "User already have version actual key");
    GameObject* panel = text->gameObject();
    StepSeconds(4.8f);
    EXPECT_TRUE(panel->activeSelf());
    StepSeconds(0.4f);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(SaveMigration, EmptyOldProfileOnlyGetsTheVersionKey) {
    PlayerPrefs::SetInt("Money", 0);
    StartMigration();
    EXPECT_EQ(PlayerPrefs::GetString("VersionKey"), "1.3");
    EXPECT_EQ(PlayerInfoManager::Money(), 0);
    EXPECT_EQ(text->text(), "");

    // Money earned meanwhile is never taken for old data.
    PlayerInfoManager::SetMoney(4000);
    Object::DestroyImmediate(GameObject::Find("PlayerInfo"));
    Object::DestroyImmediate(GameObject::Find("Sync"));
    StartMigration();
    EXPECT_EQ(PlayerInfoManager::Money(), 4000);
    EXPECT_EQ(text->text(), "User already have version actual key");
}

// A store with no progress when the run began is a new player's: the first 1000 coins written by
// the progress manager this run are not old money.
TEST_F(SaveMigration, ANewPlayersStoreOnlyGetsTheVersionKey) {
    for (const char* storedVersion : {"", "1.2"}) {
        SCOPED_TRACE(storedVersion);
        PlayerPrefs::DeleteAll();
        PlayerPrefs::Close();  // the next run opens the store anew
        if (*storedVersion != '\0') PlayerPrefs::SetString("VersionKey", storedVersion);
        SyncStoredData* sync = StartMigration();
        EXPECT_EQ(PlayerPrefs::GetString("VersionKey"), "1.3");
        EXPECT_EQ(PlayerInfoManager::Money(), PlayerInfoManager::StartMoney);
        EXPECT_EQ(PlayerPrefs::GetInt("Money"), PlayerInfoManager::StartMoney);
        EXPECT_EQ(PlayerPrefs::GetString("v1_3_MoneyPlayerInfo"), IntText(PlayerInfoManager::StartMoney));
        EXPECT_EQ(sync->currentMoney, 0);  // nothing was collected for exchange
        EXPECT_EQ(sync->newMoney, 0);
        EXPECT_EQ(text->text(), "");
        // The next start finds a current profile.
        Object::DestroyImmediate(GameObject::Find("PlayerInfo"));
        Object::DestroyImmediate(GameObject::Find("Sync"));
        StartMigration();
        EXPECT_EQ(PlayerInfoManager::Money(), PlayerInfoManager::StartMoney);
        EXPECT_EQ(text->text(), "User already have version actual key");
        Object::DestroyImmediate(GameObject::Find("PlayerInfo"));
        Object::DestroyImmediate(GameObject::Find("Sync"));
    }
}

// A first run that ended before the menu (at the consent panel) leaves only the start values behind;
// the next start still finds a new player's store.
TEST_F(SaveMigration, ARunThatEndedBeforeTheMenuLeavesANewPlayersStore) {
    GameObject::Create("PlayerInfo")->AddComponent<PlayerInfoManager>();
    Step(1);
    Object::DestroyImmediate(GameObject::Find("PlayerInfo"));
    PlayerPrefs::Close();
    ASSERT_EQ(PlayerPrefs::GetInt("Money"), PlayerInfoManager::StartMoney);
    ASSERT_FALSE(PlayerPrefs::HasKey("VersionKey"));
    PlayerPrefs::Close();
    StartMigration();
    EXPECT_EQ(PlayerInfoManager::Money(), PlayerInfoManager::StartMoney);
    EXPECT_EQ(PlayerPrefs::GetString("VersionKey"), "1.3");
    EXPECT_EQ(text->text(), "");
}

// The start money is still old money when the old profile owns a legacy weapon or has experience.
TEST_F(SaveMigration, StartMoneyWithOtherOldProgressIsExchanged) {
    struct Case {
        int experience;
        std::initializer_list<const char*> weapons;
        int money;
        int newExperience;
    };
    for (const Case& c : {Case{0, {"Glock"}, 2000, 0}, Case{50, {}, 500, 5}}) {
        SCOPED_TRACE(c.money);
        PlayerPrefs::DeleteAll();
        WriteOldProfile(PlayerInfoManager::StartMoney, c.experience, 0, c.weapons);
        PlayerPrefs::Close();
        StartMigration();
        EXPECT_EQ(PlayerInfoManager::Money(), c.money);
        EXPECT_EQ(PlayerInfoManager::Experience(), c.newExperience);
        Object::DestroyImmediate(GameObject::Find("PlayerInfo"));
        Object::DestroyImmediate(GameObject::Find("Sync"));
    }
}

// Progress written before the store was opened this run is old progress, whoever wrote it.
TEST_F(SaveMigration, ProgressStoredBeforeTheRunCountsAsOld) {
    PlayerPrefs::SetString("v1_3_ExperiencePlayerInfo", IntText(1000));
    PlayerPrefs::Close();
    StartMigration();
    EXPECT_EQ(PlayerInfoManager::Experience(), 100);
    EXPECT_EQ(PlayerPrefs::GetString("VersionKey"), "1.3");
}

TEST_F(SaveMigration, OtherVersionStringCountsAsOld) {
    WriteOldProfile(1000, 0, 0, {});
    PlayerPrefs::SetString("VersionKey", "1.2");
    StartMigration();
    EXPECT_EQ(PlayerInfoManager::Money(), 500);
    EXPECT_EQ(PlayerPrefs::GetString("VersionKey"), "1.3");
}

TEST_F(SaveMigration, SwitchedOffDoesNothing) {
    WriteOldProfile(500, 1000, 4, {"Glock"});
    StartMigration(false);
    EXPECT_FALSE(PlayerPrefs::HasKey("VersionKey"));
    EXPECT_EQ(PlayerInfoManager::Money(), 500);
    EXPECT_EQ(text->text(), "");
    StepSeconds(6.0f);
    EXPECT_TRUE(text->gameObject()->activeSelf());
}

TEST_F(SaveMigration, WithoutProgressManagerTheOldProfileIsKept) {
    WriteOldProfile(500, 1000, 4, {"Glock"});
    LogCapture log;
    auto* sync = GameObject::Create("Sync")->AddComponent<SyncStoredData>();
    sync->VersionKey = "1.3";
    Step(1);
    EXPECT_TRUE(log.Contains("SyncStoredData"));
    EXPECT_FALSE(PlayerPrefs::HasKey("VersionKey"));
    EXPECT_EQ(PlayerPrefs::GetString("v1_3_ExperiencePlayerInfo"), IntText(1000));
}

TEST_F(SaveMigration, WithoutStoreProfileNothingIsConverted) {
    WriteOldProfile(500, 1000, 4, {"Glock"});
    LogCapture log;
    StartMigration(true, false);
    EXPECT_TRUE(log.Contains("PlayerStoreProfile is not initialized"));
    EXPECT_FALSE(PlayerPrefs::HasKey("VersionKey"));
    EXPECT_EQ(PlayerInfoManager::Money(), 500);
    EXPECT_EQ(PlayerPrefs::GetString("v1_3_ExperiencePlayerInfo"), IntText(1000));
    EXPECT_TRUE(BaseProfile::HasKey("Glock"));
}

// A process killed right after the exchange must not find the profile old again at its next start.
TEST_F(SaveMigration, TheVersionKeyIsCommittedWithTheExchange) {
    for (int experience : {0, 2000}) {
        PlayerPrefs::DeleteAll();
        WriteOldProfile(0, experience, 0, {});
        PlayerPrefs::Close();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            StartMigration();
            _exit(0);  // no orderly end: nothing more is committed
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_EQ(PlayerPrefs::GetString("VersionKey"), "1.3") << experience;
    }
}

class LevelRecords : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        RegisterSubsystemLinks();
    }
};

TEST_F(LevelRecords, NeverPlayedLevelIsStoredAsUnavailable) {
    EXPECT_EQ(LevelsProfile::GetLevelId(3, LevelsProfile::LevelInfo_isAvaiable),
              "LevelInfo_3_LevelInfo.isAvaiable");
    EXPECT_EQ(LevelsProfile::GetLevelId(3, LevelsProfile::LevelInfo_StarsCount),
              "LevelInfo_3_LevelInfo.StarsCount");
    const LevelInfo info = LevelsProfile::GetLevelInfo(7);
    EXPECT_FALSE(info.IsAvailable());
    EXPECT_EQ(info.StarsCount(), 0);
    EXPECT_EQ(PlayerPrefs::GetString("v1_3_LevelInfo_7_LevelInfo.isAvaiable"), BoolText(false));
    EXPECT_EQ(PlayerPrefs::GetString("v1_3_LevelInfo_7_LevelInfo.StarsCount"), IntText(0));
}

TEST_F(LevelRecords, RecordsRoundTripAndSurviveTheProgressWipe) {
    LevelInfo won;
    won.SetIsAvailable(true);
    won.SetStarsCount(2);
    LevelsProfile::SetLevelInfo(3, won);
    EXPECT_EQ(PlayerPrefs::GetString("v1_3_LevelInfo_3_LevelInfo.StarsCount"), IntText(2));
    BaseProfile::ClearBaseProfileWithoutSystemSettings();
    const LevelInfo read = LevelsProfile::GetLevelInfo(3);
    EXPECT_TRUE(read.IsAvailable());
    EXPECT_EQ(read.StarsCount(), 2);
}

}  // namespace
}  // namespace vc
