// The loadout: a new one, its slot keys, its saved form under "Loadout" and what a damaged or
// foreign saved loadout loads as.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/player_prefs.h"
#include "framework/save/base_profile.h"
#include "shop_ui/loadout.h"
#include "shop_ui/player_store_profile.h"
#include "support/headless_world.h"

namespace vc {
namespace {

// Covers the loadout in memory, its JSON text in the preferences and the way back through
// PlayerStoreProfile. The plain tests need no world; the LoadoutStore ones read and write the
// saved text directly, to pin its exact form and to plant damaged text. Loading has two outcomes:
// text of the wrong kind gives a new loadout and a log line, while odd entries inside a sound one
// are repaired singly. The current loadout is shared state, so tests overwrite it before they
// load.
constexpr std::string_view kNoLoadout = "Cant find saved loadout. Creating new one.";

class LoadoutStore : public HeadlessWorld {
protected:
    // The profile stores the name "Loadout" under a key with a prefix, so raw access has to use
    // the full key. The fallback text marks that nothing is saved.
    static std::string Raw() { return engine::PlayerPrefs::GetString("v1_3_Loadout", "<none>"); }
    static void SetRaw(const std::string& text) { engine::PlayerPrefs::SetString("v1_3_Loadout", text); }
};

TEST(Loadout, NewOneHoldsEverySkinKeyInOrderAndEmptySlots) {
    const Loadout loadout;
    std::vector<std::string> skinKeys;
    // The loop follows the map's own order, so the comparison below fails on a moved key as well
    // as on a missing one.
    for (const auto& [key, id] : loadout.Skin) {
        skinKeys.push_back(key);
        EXPECT_EQ(id, 0) << key;
    }
    EXPECT_EQ(skinKeys, (std::vector<std::string>{"HeadID",         "FaceID",
                                                  "BodyID",         "ArmsID",
                                                  "ForearmsID",     "HandsID",
                                                  "UpperLegsID",    "LowerLegsID",
                                                  "FootsID",        "HatID",
                                                  "GlassID",        "MaskID",
                                                  "LeftBraceletID", "RightBraceletID",
                                                  "LeftHuckleID",   "RightHuckleID",
                                                  "LeftPalmID",     "RightPalmID",
                                                  "LeftToeID",      "RightToeID",
                                                  "ExternalBodyID", "ExternalForearmsID",
                                                  "ExternalFootsID"}));
    EXPECT_TRUE(loadout.Weapons.empty());
    EXPECT_EQ(loadout.ActiveSuperpowers, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(loadout.PasiveSuperpowers, (std::vector<int>{0, 0, 0, 0, 0}));
}

// Key and slot number must convert both ways. A missing number, a letter before or after the
// digits, a minus sign or another prefix gives -1, which no real slot uses.
TEST(Loadout, WeaponSlotKeys) {
    for (int slot : {0, 1, 6, 12}) {
        EXPECT_EQ(Loadout::KeyFromWeaponSlot(slot), "WeaponSlot" + std::to_string(slot));
        EXPECT_EQ(Loadout::WeaponSlotFromKey(Loadout::KeyFromWeaponSlot(slot)), slot);
    }
    for (std::string_view bad :
         {"WeaponSlot", "WeaponSlotX", "WeaponSlot3a", "WeaponSlot-1", "Weapon3", "HeadID", ""})
        EXPECT_EQ(Loadout::WeaponSlotFromKey(bad), -1) << bad;
}

// Setting slot 2 back to 0 empties it but keeps its entry in first place. WeaponId also gives 0
// for a key never set, so only the map itself tells an emptied slot from an absent one.
TEST(Loadout, WeaponIdsKeepTheirKeysInTheOrderFirstSet) {
    Loadout loadout;
    EXPECT_EQ(loadout.WeaponId("WeaponSlot2"), 0);
    loadout.SetWeapon("WeaponSlot2", 14);
    loadout.SetWeapon("WeaponSlot0", 8);
    loadout.SetWeapon("WeaponSlot2", 0);
    EXPECT_EQ(loadout.WeaponId("WeaponSlot0"), 8);
    EXPECT_EQ(loadout.WeaponId("WeaponSlot2"), 0);
    EXPECT_EQ(loadout.Weapons, (LoadoutMap{{"WeaponSlot2", 0}, {"WeaponSlot0", 8}}));
}

TEST_F(LoadoutStore, SavedFormIsOneTypedObjectInInsertionOrder) {
    Loadout loadout;
    loadout.SetWeapon("WeaponSlot3", 12);
    loadout.SetWeapon("WeaponSlot1", 5);
    loadout.Skin.Set("HatID", 40);
    loadout.ActiveSuperpowers = {7, 0, 0};
    BaseProfile::StoreValue(loadout, "Loadout");

    const std::string raw = Raw();
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // text begins with the weapons in the order they were set, slot 3 before slot 1.
    EXPECT_EQ(raw.rfind(R"({"Weapons":{"WeaponSlot3":12,"WeaponSlot1":5},"Skin":{"HeadID":0,)", 0), 0u)
        << raw;
    EXPECT_NE(raw.find(R"("HatID":40,)"), std::string::npos) << raw;
    // The closing brace is part of the expected text, so "$type" has to be the last member.
    EXPECT_NE(
        raw.find(
            R"("ExternalFootsID":0},"ActiveSuperpowers":[7,0,0],"PasiveSuperpowers":[0,0,0,0,0],"$type":"Loadout"})"),
        std::string::npos)
        << raw;
}

TEST_F(LoadoutStore, SaveAndLoadKeepTheCurrentLoadout) {
    Loadout& current = PlayerStoreProfile::CurrentLoadout();
    current = Loadout{};
    current.SetWeapon("WeaponSlot4", 21);
    current.SetWeapon("WeaponSlot0", 3);
    current.PasiveSuperpowers = {0, 0, 9, 0, 1};
    // CurrentLoadout returns a reference to the shared loadout, so a copy is kept to compare with
    // after the original is blanked.
    const Loadout saved = current;
    PlayerStoreProfile::SaveLoadout();

    // Blanking the loadout means that the load has to bring the values back; otherwise the
    // comparison would pass on what was still in memory.
    current = Loadout{};
    engine::LogCapture log;
    EXPECT_TRUE(PlayerStoreProfile::LoadLoadout());
    EXPECT_EQ(PlayerStoreProfile::CurrentLoadout(), saved);
    EXPECT_FALSE(log.Contains(kNoLoadout));
}

struct DamagedLoadoutCase {
    const char* name;
    const char* text;  // nullptr: nothing saved
};

void PrintTo(const DamagedLoadoutCase& c, std::ostream* os) {
    *os << c.name;
}

class DamagedLoadout : public LoadoutStore, public ::testing::WithParamInterface<DamagedLoadoutCase> {};

// A failed load must do three things: return false, log one line and leave a new loadout as the
// current one. The saved text stays as it was.
TEST_P(DamagedLoadout, GivesANewLoadoutAndKeepsTheSavedText) {
    const DamagedLoadoutCase& c = GetParam();
    if (c.text != nullptr) SetRaw(c.text);
    // The 77 makes the current loadout differ from a new one, so a failed load that left it
    // untouched would be noticed.
    PlayerStoreProfile::CurrentLoadout().SetWeapon("WeaponSlot0", 77);

    engine::LogCapture log;
    EXPECT_FALSE(PlayerStoreProfile::LoadLoadout());
    EXPECT_EQ(log.Count(kNoLoadout), 1);
    EXPECT_EQ(PlayerStoreProfile::CurrentLoadout(), Loadout{});
    EXPECT_EQ(Raw(), c.text != nullptr ? c.text : "<none>") << "nothing saved is replaced by a load";
}

// The cases fail at different depths: no text, text cut off in the middle, a different "$type", a
// bare null, and the right type with a list where a map belongs or a number where a list belongs.
INSTANTIATE_TEST_SUITE_P(
    LoadoutStore, DamagedLoadout,
    ::testing::Values(DamagedLoadoutCase{"NothingSaved", nullptr},
                      DamagedLoadoutCase{"NotJson", "{\"Weapons\":{\"WeaponSl"},
                      DamagedLoadoutCase{"OtherType", R"({"$content":5,"$type":"System.Int32"})"},
                      DamagedLoadoutCase{"Null", "null"},
                      DamagedLoadoutCase{"WeaponsNotAMap", R"({"Weapons":[1,2],"$type":"Loadout"})"},
                      DamagedLoadoutCase{"SlotsNotAList", R"({"ActiveSuperpowers":3,"$type":"Loadout"})"}),
    [](const ::testing::TestParamInfo<DamagedLoadoutCase>& info) { return std::string(info.param.name); });

// Weapon values that are not whole numbers, "rifle" and 2.5, become 0 but keep their slots, while
// the unknown keys Pocket and TailID are dropped. The list [1,true] loads as 1, 0, 0: the odd
// value turns to 0 and the missing third slot is filled in. Six passive entries are cut to five.
TEST_F(LoadoutStore, UnknownKeysAndOddIdsAreEmptySlots) {
    SetRaw(
        R"({"Weapons":{"WeaponSlot1":"rifle","Pocket":3,"WeaponSlot2":4,"WeaponSlot5":2.5},)"
        R"("Skin":{"TailID":6,"HatID":9},"ActiveSuperpowers":[1,true],"PasiveSuperpowers":[1,2,3,4,5,6],"$type":"Loadout"})");
    // ASSERT ends the test here if the load fails, since the checks below would then only describe
    // a new loadout.
    ASSERT_TRUE(PlayerStoreProfile::LoadLoadout());
    const Loadout& loaded = PlayerStoreProfile::CurrentLoadout();
    EXPECT_EQ(loaded.Weapons, (LoadoutMap{{"WeaponSlot1", 0}, {"WeaponSlot2", 4}, {"WeaponSlot5", 0}}));
    EXPECT_EQ(loaded.Skin.Get("HatID"), 9);
    EXPECT_FALSE(loaded.Skin.Contains("TailID"));
    // The saved text names just one known skin key, so a full count shows that the others were
    // filled in.
    EXPECT_EQ(loaded.Skin.size(), Loadout::SkinKeys().size());
    EXPECT_EQ(loaded.ActiveSuperpowers, (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(loaded.PasiveSuperpowers, (std::vector<int>{1, 2, 3, 4, 5}));
}

}  // namespace
}  // namespace vc
