// The enumerations' name tables: every name leads back to its own member and every member to its own
// name, so no table repeats a name or a value (a copied line would save two members under one key).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "camera/config/config_param.h"
#include "camera/modes/modes.h"
#include "framework/save/player_info_type.h"
#include "framework/enum_member.h"
#include "framework/flow/constants.h"
#include "framework/save/qwest_profile_list.h"
#include "framework/save/stats_list.h"
#include "framework/save/weapon_name_list.h"

namespace vc {
namespace {

// Checks enumeration names in both directions. A helper template walks a table once, collecting
// names and values in sets to catch repeats, and sends every member through the value-to-name and
// name-to-value lookups. One test feeds it five tables, another asks for values and names that the
// tables lack. Camera modes and parameter kinds are checked by counting through their integer
// values instead.
template <class Table>
void ExpectRoundTrips(const Table& table, const char* what) {
    std::set<std::string_view> names;
    // Widening to long long lets one set type serve enumerations of different underlying types.
    std::set<long long> values;
    for (const auto& member : table) {
        EXPECT_FALSE(member.name.empty()) << what;
        EXPECT_TRUE(names.insert(member.name).second) << what << ": the name " << member.name << " repeats";
        EXPECT_TRUE(values.insert(static_cast<long long>(member.value)).second)
            << what << ": the value of " << member.name << " repeats";
        EXPECT_EQ(table.Name(member.value), member.name) << what;
        // NameText is compared as a C string; the expected side goes through std::string to get a
        // terminator.
        EXPECT_STREQ(table.NameText(member.value), std::string(member.name).c_str()) << what;
        // decltype of a member access gives the declared type without the loop reference's const,
        // so found can be written to.
        auto found = decltype(member.value){};
        // A failed ASSERT leaves only this helper, so the remaining tables are still checked.
        ASSERT_TRUE(table.Find(member.name, found)) << what << ": " << member.name;
        EXPECT_EQ(found, member.value) << what << ": " << member.name;
    }
    EXPECT_EQ(names.size(), table.size()) << what;
}

TEST(EnumNames, EveryTableLeadsBothWays) {
    ExpectRoundTrips(kStatsListMembers, "StatsList");
    ExpectRoundTrips(kWeaponNameListMembers, "WeaponNameList");
    ExpectRoundTrips(kQwestProfileListMembers, "QwestProfileList");
    ExpectRoundTrips(kPlayerInfoTypeNames, "PlayerInfoType");
    ExpectRoundTrips(Constants::kSceneNames, "Constants::Scenes");
}

TEST(EnumNames, UnknownValuesAndNamesFindNothing) {
    EXPECT_EQ(kStatsListMembers.Name(static_cast<StatsList>(99)), "");
    EXPECT_STREQ(kStatsListMembers.NameText(static_cast<StatsList>(99), "Unknown"), "Unknown");
    // Starts as a known member, so the check after the failed lookups shows that they left the
    // output untouched.
    StatsList stat = StatsList::Health;
    // Names are matched exactly: a saved key in another case is a different key.
    EXPECT_FALSE(kStatsListMembers.Find("health", stat));
    EXPECT_FALSE(kStatsListMembers.Find("", stat));
    EXPECT_EQ(stat, StatsList::Health);
    EXPECT_EQ(Constants::SceneName(static_cast<Constants::Scenes>(7)), "");
    EXPECT_EQ(PlayerInfoTypeName(static_cast<PlayerInfoType>(-1)), "");
}

TEST(EnumNames, CameraModesAndParameterKindsKeepTheirNames) {
    std::set<std::string> modeNames;
    // Counting works only while the modes run from 0 to ThirdPersonBig without a gap; a mode added
    // after it needs a new upper bound here.
    for (int i = 0; i <= static_cast<int>(Modes::Type::ThirdPersonBig); ++i) {
        const std::string name = Modes::Name(static_cast<Modes::Type>(i));
        EXPECT_NE(name, "Unknown") << i;
        EXPECT_TRUE(modeNames.insert(name).second) << name;
    }
    EXPECT_STREQ(Modes::Name(Modes::Type::ThirdPersonBig), "ThirdPersonBig");
    EXPECT_STREQ(Modes::Name(static_cast<Modes::Type>(13)), "Unknown");

    for (int i = 0; i <= static_cast<int>(ConfigValue::Selection); ++i) {
        const auto kind = static_cast<ConfigValue>(i);
        ConfigValue back = ConfigValue::Bool;
        ASSERT_TRUE(Param::KindFromName(Param::KindName(kind), back)) << i;
        EXPECT_EQ(back, kind) << Param::KindName(kind);
    }
    // An unnamed kind gives an empty text, where Modes::Name answers "Unknown".
    EXPECT_STREQ(Param::KindName(static_cast<ConfigValue>(6)), "");
    ConfigValue kind = ConfigValue::Bool;
    EXPECT_FALSE(Param::KindFromName("Vector4", kind));
}

}  // namespace
}  // namespace vc
