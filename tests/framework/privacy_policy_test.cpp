// The consent answer is committed the moment it is given: a run that ends without its orderly close
// (killed, or the phone's battery gone) must not ask for consent again.
#include <sqlite3.h>

#include <gtest/gtest.h>

#include <string>

#include "engine/prelude.h"
#include "engine/storage/player_prefs.h"
#include "framework/flow/privacy_policy.h"
#include "support/headless_world.h"

namespace vc {
namespace {

// The value as another connection sees it: only what was committed. "<none>" when it is not there.
std::string CommittedText(const std::string& file, const char* key) {
    sqlite3* db = nullptr;
    std::string value = "<none>";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* query = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &query, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(query, 1, key, -1, SQLITE_STATIC);
            if (sqlite3_step(query) == SQLITE_ROW && sqlite3_column_type(query, 0) == SQLITE_TEXT)
                value = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
        }
        sqlite3_finalize(query);
    }
    sqlite3_close(db);
    return value;
}

using ConsentCommit = HeadlessWorld;

TEST_F(ConsentCommit, TheAnswerIsCommittedAtOnce) {
    PlayerPrefs::SetInt("unrelated", 1);  // an earlier write the game has not saved yet
    const std::string file = PlayerPrefs::FilePath();
    ASSERT_FALSE(file.empty());
    ASSERT_EQ(CommittedText(file, PrivacyPolicy::kAcceptedKey), "<none>");
    auto* policy = GameObject::Create("PrivacyPolicy")->AddComponent<PrivacyPolicy>();
    policy->PrivacyPolicyAccepted();
    EXPECT_EQ(CommittedText(file, PrivacyPolicy::kAcceptedKey), "Yes");
}

}  // namespace
}  // namespace vc
