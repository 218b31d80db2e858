// The saved quest progress: the done-quests dictionary round trip in its stored form, a damaged
// status read as empty (and logged), and the arrow flag's default.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/log.h"
#include "engine/storage/player_prefs.h"
#include "missions/qwest_profile.h"
#include "support/headless_world.h"

namespace vc {
namespace {

class QwestProgress : public HeadlessWorld {};

TEST_F(QwestProgress, StatusIsStoredAsATaggedTextToBoolDictionary) {
    EXPECT_TRUE(QwestProfile::QwestStatus().empty());
    const std::map<std::string, bool> done = {{"Tasko____", true}, {"Car business", true}};
    QwestProfile::SetQwestStatus(done);
    EXPECT_EQ(QwestProfile::QwestStatus(), done);
    const std::string stored = engine::PlayerPrefs::GetString("v1_3_QwestStatus");
    EXPECT_NE(stored.find("System.Collections.Generic.Dictionary`2"), std::string::npos) << stored;
    EXPECT_NE(stored.find("\"Car business\":true"), std::string::npos) << stored;
}

TEST_F(QwestProgress, DamagedStatusIsLoggedAndReadAsEmpty) {
    for (const char* damaged : {"{\"Tasko____\":tru", "[1,2]", "{\"Tasko____\":\"yes\"}"}) {
        engine::PlayerPrefs::SetString("v1_3_QwestStatus", damaged);
        engine::LogCapture log;
        EXPECT_TRUE(QwestProfile::QwestStatus().empty()) << damaged;
        EXPECT_TRUE(log.Contains("v1_3_QwestStatus")) << damaged;
        // Replaced by the empty status, so the next read is clean.
        log.Clear();
        EXPECT_TRUE(QwestProfile::QwestStatus().empty());
        EXPECT_FALSE(log.Contains("v1_3_QwestStatus")) << damaged;
    }
}

TEST_F(QwestProgress, ArrowIsShownUntilSwitchedOff) {
    EXPECT_TRUE(QwestProfile::QwestArrow());
    QwestProfile::SetQwestArrow(false);
    EXPECT_FALSE(QwestProfile::QwestArrow());
    QwestProfile::SetQwestArrow(true);
    EXPECT_TRUE(QwestProfile::QwestArrow());
}

}  // namespace
}  // namespace vc
