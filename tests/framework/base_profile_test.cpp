// The save profile and its value text: exact stored text, round trips of every storable kind,
// conversions, damaged and unknown text, arrays, and the progress wipes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <random>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/subsystem_links.h"
#include "engine/core/log.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "framework/save/base_profile.h"
#include "framework/save/velmor_serializier.h"
#include "shop_ui/shop_manager.h"

namespace profile_test {

// Checks the save profile against a real prefs store in a temporary folder, comparing stored text,
// values read back and log lines. Tests write through StoreValue, or through SetRaw for text a
// store would not produce. They read with ResolveValue, which saves its default over a missing or
// unusable entry, ResolveValueWitoutDefault, which leaves the entry alone, or GetValue, which
// throws. Specializations in namespace vc teach the serializer the sample types. The open store,
// the folder path and the wipe steps are process-wide, so fixtures reset them around a test.
class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The store is reached through static calls, so one still open from an earlier test has to
        // be closed before the folder changes under it.
        engine::PlayerPrefs::Close();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Suite and test name both go into the folder name, as in
        // "vc-profile-BaseProfileArrays-AppendingAndClearing", so two different tests do not share
        // a store even when they run in parallel processes.
        folder_ = std::filesystem::temp_directory_path() /
                  ("vc-profile-" + std::string(info->test_suite_name()) + "-" + info->name());
        // Clears what a run that died before TearDown may have left; stale keys would break the
        // checks on missing entries. A folder that does not exist is no error here.
        std::filesystem::remove_all(folder_);
        engine::DataFolder::SetPath(folder_.string());
    }
    void TearDown() override {
        // Closing comes before the delete, so the store has no file open in a folder that is about
        // to vanish.
        engine::PlayerPrefs::Close();
        engine::DataFolder::SetPath("");
        std::filesystem::remove_all(folder_);
    }
    static std::string Raw(const std::string& key) { return engine::PlayerPrefs::GetString("v1_3_" + key, "<none>"); }
    // Plants text exactly as given, with no serializing, which is how the tests build damaged or
    // hand-edited saves.
    static void SetRaw(const std::string& key, const std::string& text) {
        engine::PlayerPrefs::SetString("v1_3_" + key, text);
    }

    std::filesystem::path folder_;
};

// The numbers have gaps, so a value such as 77 has no name; the stored text uses the name where
// there is one.
enum class VehicleList { None = 0, F80Guard = 1, Taxi = 23, HoneyBadger = 29 };
// Powers of two, so members combine as bits: 5 is Wheel and Roof (1 + 4), 6 is Door and Roof (2 +
// 4).
enum class Parts { Nothing = 0, Wheel = 1, Door = 2, Roof = 4 };

// The member defaults are also what a failed read without a stored value hands back, and the
// defaulted comparison lets a test check the whole record at once.
struct SaveLoadAchievmentStruct {
    bool isDone = false;
    int achiveCounter = 0;
    int achiveTarget = 0;
    bool operator==(const SaveLoadAchievmentStruct&) const = default;
};

// A default Loadout is not empty: Skin holds HeadID 0 and the two lists hold three and five zeros.
// Replacing an unreadable entry with Loadout{} therefore writes those members out in full.
struct Loadout {
    std::map<std::string, int> Weapons;
    std::map<std::string, int> Skin{{"HeadID", 0}};
    std::vector<int> ActiveSuperpowers{0, 0, 0};
    std::vector<int> PasiveSuperpowers{0, 0, 0, 0, 0};
    bool operator==(const Loadout&) const = default;
};

// Writing it fails, the way an unserializable value does.
struct Unwritable {};

// Reading it throws, the way a careless structure reader might.
struct Unreadable {};

}  // namespace profile_test

namespace vc {

// The specialization must be visible before the first store or read of the enum, since the
// templates pick it up when they are instantiated. kTypeName is the text written as "$type", and
// kMembers links stored names to values in both directions.
template <>
struct StoredEnum<profile_test::VehicleList> {
    static constexpr std::string_view kTypeName = "Game.Vehicle.VehicleList";
    // Without flags a value is written as one member name; HoneyBadger is stored as "HoneyBadger",
    // not as 29.
    static constexpr bool kFlags = false;
    static constexpr auto kMembers = MakeEnumNames<profile_test::VehicleList>({
        {"None", profile_test::VehicleList::None},
        {"F80Guard", profile_test::VehicleList::F80Guard},
        {"Taxi", profile_test::VehicleList::Taxi},
        {"HoneyBadger", profile_test::VehicleList::HoneyBadger},
    });
};

template <>
struct StoredEnum<profile_test::Parts> {
    static constexpr std::string_view kTypeName = "SuicideAchievment+DethType";
    // With flags a combined value is written as its member names joined by commas, so 5 becomes
    // "Wheel,Roof".
    static constexpr bool kFlags = true;
    static constexpr auto kMembers = MakeEnumNames<profile_test::Parts>({
        {"Nothing", profile_test::Parts::Nothing},
        {"Wheel", profile_test::Parts::Wheel},
        {"Door", profile_test::Parts::Door},
        {"Roof", profile_test::Parts::Roof},
    });
};

// Describes a structure to the serializer. TypeName must match the "$type" text in existing saves,
// because a reader finds the type by that name and treats an unlisted one as unreadable.
template <>
struct StoredType<profile_test::SaveLoadAchievmentStruct> {
    using T = profile_test::SaveLoadAchievmentStruct;
    static std::string_view TypeName() { return "Achievement+SaveLoadAchievmentStruct"; }
    static constexpr StoredKind kKind = StoredKind::Structure;
    // Written as an object, the members sit directly beside "$type"; there is no "$content"
    // wrapper such as numbers and strings get.
    static constexpr bool kWrittenAsObject = true;
    // The order of the Add calls is the order in the stored text, which the exact-text test
    // compares. "$type" is not added here; the serializer puts it after the members.
    static engine::JsonValue ToJson(const T& v) {
        engine::JsonValue o = engine::JsonValue::Object();
        o.Add("isDone", StoredType<bool>::ToJson(v.isDone));
        o.Add("achiveCounter", StoredType<int>::ToJson(v.achiveCounter));
        o.Add("achiveTarget", StoredType<int>::ToJson(v.achiveTarget));
        return o;
    }
    // Reading stops at the first member that fails, so v may be partly filled when this returns
    // false and must not be used then. The object check comes first because the members are looked
    // up by name.
    static bool FromJson(const engine::JsonValue& j, T& v) {
        return j.isObject() && ReadStoredMember(j, "isDone", v.isDone) &&
               ReadStoredMember(j, "achiveCounter", v.achiveCounter) && ReadStoredMember(j, "achiveTarget", v.achiveTarget);
    }
};

template <>
struct StoredType<profile_test::Loadout> {
    using T = profile_test::Loadout;
    static std::string_view TypeName() { return "Loadout"; }
    static constexpr StoredKind kKind = StoredKind::Structure;
    static constexpr bool kWrittenAsObject = true;
    // The nested maps and lists go in as bare JSON with no "$type" of their own, for example
    // "Weapons":{"WeaponSlot0":5}; the member's C++ type tells the reader what to expect.
    static engine::JsonValue ToJson(const T& v) {
        engine::JsonValue o = engine::JsonValue::Object();
        o.Add("Weapons", StoredType<std::map<std::string, int>>::ToJson(v.Weapons));
        o.Add("Skin", StoredType<std::map<std::string, int>>::ToJson(v.Skin));
        o.Add("ActiveSuperpowers", StoredType<std::vector<int>>::ToJson(v.ActiveSuperpowers));
        o.Add("PasiveSuperpowers", StoredType<std::vector<int>>::ToJson(v.PasiveSuperpowers));
        return o;
    }
    // Same rule as for the achievement record: the first member that does not read ends the chain,
    // and v is valid when the result is true.
    static bool FromJson(const engine::JsonValue& j, T& v) {
        return j.isObject() && ReadStoredMember(j, "Weapons", v.Weapons) && ReadStoredMember(j, "Skin", v.Skin) &&
               ReadStoredMember(j, "ActiveSuperpowers", v.ActiveSuperpowers) &&
               ReadStoredMember(j, "PasiveSuperpowers", v.PasiveSuperpowers);
    }
};

template <>
struct StoredType<profile_test::Unwritable> {
    static std::string_view TypeName() { return "Unwritable"; }
    static constexpr StoredKind kKind = StoredKind::Structure;
    static constexpr bool kWrittenAsObject = true;
    // The exception text matters: the store catches the failure and logs this message, and a test
    // looks for it.
    static engine::JsonValue ToJson(const profile_test::Unwritable&) { throw std::runtime_error("cannot write Unwritable"); }
    static bool FromJson(const engine::JsonValue&, profile_test::Unwritable&) { return true; }
};

template <>
struct StoredType<profile_test::Unreadable> {
    static std::string_view TypeName() { return "Unreadable"; }
    static constexpr StoredKind kKind = StoredKind::Structure;
    static constexpr bool kWrittenAsObject = true;
    // Writing has to work even though reading throws, because a read with a default stores that
    // default. The empty object comes out as {"$type":"Unreadable"}.
    static engine::JsonValue ToJson(const profile_test::Unreadable&) { return engine::JsonValue::Object(); }
    // Throws instead of returning false, the second way a reader can fail; the profile has to turn
    // both into unreadable text.
    static bool FromJson(const engine::JsonValue&, profile_test::Unreadable&) {
        throw std::runtime_error("cannot read Unreadable");
    }
};

}  // namespace vc

namespace {

using engine::LogCapture;
using engine::PlayerPrefs;
using profile_test::Loadout;
using profile_test::Parts;
using profile_test::ProfileTest;
using profile_test::SaveLoadAchievmentStruct;
using profile_test::VehicleList;
using vc::BaseProfile;
using vc::StoredValue;
using vc::VelmorSerializier;

using BaseProfileText = ProfileTest;

// Pins the save format character by character, since a change in member order, spacing or type
// name would stop matching saves already written. The kinds differ by "$type" alone where the
// content looks the same: an int and a 64-bit integer are both bare digits.
TEST_F(BaseProfileText, StoredEntriesMatchTheFormatExactly) {
    BaseProfile::StoreValue(true, "SkipTraining");
    BaseProfile::StoreValue(2, "LevelInfo_3_LevelInfo.StarsCount");
    // A whole floating-point number keeps its decimal part, so 1.0f is stored as 1.0 and not as 1.
    BaseProfile::StoreValue(1.0f, "MusicVolume");
    BaseProfile::StoreValue(0.5, "SoundVolume");
    BaseProfile::StoreValue(std::int64_t{5}, "Long");
    BaseProfile::StoreValue(std::string("Ab\"c"), "Text");
    BaseProfile::StoreValue(VehicleList::HoneyBadger, "Vehicle");
    BaseProfile::StoreValue(SaveLoadAchievmentStruct{false, 3, 10}, "Achievement");
    // An empty optional is stored as the bare word null, with no type name, so the entry says
    // nothing about which kind it was meant for.
    BaseProfile::StoreValue(std::optional<Loadout>{}, "Nothing");
    EXPECT_EQ(Raw("SkipTraining"), R"({"$content":true,"$type":"System.Boolean"})");
    EXPECT_EQ(Raw("LevelInfo_3_LevelInfo.StarsCount"), R"({"$content":2,"$type":"System.Int32"})");
    EXPECT_EQ(Raw("MusicVolume"), R"({"$content":1.0,"$type":"System.Single"})");
    EXPECT_EQ(Raw("SoundVolume"), R"({"$content":0.5,"$type":"System.Double"})");
    EXPECT_EQ(Raw("Long"), R"({"$content":5,"$type":"System.Int64"})");
    EXPECT_EQ(Raw("Text"), R"({"$content":"Ab\"c","$type":"System.String"})");
    EXPECT_EQ(Raw("Vehicle"), R"({"$content":"HoneyBadger","$type":"Game.Vehicle.VehicleList"})");
    EXPECT_EQ(Raw("Achievement"),
              R"({"isDone":false,"achiveCounter":3,"achiveTarget":10,"$type":"Achievement+SaveLoadAchievmentStruct"})");
    EXPECT_EQ(Raw("Nothing"), "null");
}

// An array has no entry under its own name. Storing three elements as "Example" writes
// ExampleLength and Example0 to Example2, each a complete typed value that can be read or damaged
// separately.
TEST_F(BaseProfileText, ArraysSpreadOverALengthKeyAndOneKeyPerElement) {
    BaseProfile::StoreArray(std::vector<int>{5, 0, 7}, "Example");
    EXPECT_EQ(Raw("ExampleLength"), R"({"$content":3,"$type":"System.Int32"})");
    EXPECT_EQ(Raw("Example0"), R"({"$content":5,"$type":"System.Int32"})");
    EXPECT_EQ(Raw("Example1"), R"({"$content":0,"$type":"System.Int32"})");
    EXPECT_EQ(Raw("Example2"), R"({"$content":7,"$type":"System.Int32"})");
}

TEST_F(BaseProfileText, NumbersAndStringsAreWrittenInTheStoredForm) {
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {VelmorSerializier::JSONSerialize(1.5f), R"({"$content":1.5,"$type":"System.Single"})"},
        {VelmorSerializier::JSONSerialize(0.1f), R"({"$content":0.1,"$type":"System.Single"})"},
        {VelmorSerializier::JSONSerialize(100.0), R"({"$content":100.0,"$type":"System.Double"})"},
        {VelmorSerializier::JSONSerialize(-7), R"({"$content":-7,"$type":"System.Int32"})"},
        {VelmorSerializier::JSONSerialize(std::int64_t{-9000000000}), R"({"$content":-9000000000,"$type":"System.Int64"})"},
        {VelmorSerializier::JSONSerialize(std::string("a\nb\xc3\xa9")), R"({"$content":"a\nb\u00e9","$type":"System.String"})"},
        {VelmorSerializier::JSONSerialize(static_cast<Parts>(5)), R"({"$content":"Wheel,Roof","$type":"SuicideAchievment+DethType"})"},
        {VelmorSerializier::JSONSerialize(std::map<int, int>{{1, 2}, {3, 4}}),
         R"({"$content":[{"Key":1,"Value":2},{"Key":3,"Value":4}],"$type":"System.Collections.Generic.Dictionary`2[[System.Int32],[System.Int32]]"})"},
        {VelmorSerializier::JSONSerialize(std::map<std::string, bool>{{"a", true}, {"b", false}}),
         R"({"a":true,"b":false,"$type":"System.Collections.Generic.Dictionary`2[[System.String],[System.Boolean]]"})"},
        {VelmorSerializier::JSONSerialize(Loadout{{{"WeaponSlot0", 5}}, {{"HeadID", 0}}, {1, 0, 0}, {0, 0, 0, 0, 2}}),
         R"({"Weapons":{"WeaponSlot0":5},"Skin":{"HeadID":0},"ActiveSuperpowers":[1,0,0],"PasiveSuperpowers":[0,0,0,0,2],"$type":"Loadout"})"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.text, c.expected);
}

// A store that fails does not throw to the caller. It leaves the marker "No---" in the entry, so
// whatever was there before is gone, and the reason is in the log.
TEST_F(BaseProfileText, AValueThatCannotBeWrittenIsStoredAsNoDashesAndLogged) {
    LogCapture log;
    BaseProfile::StoreValue(profile_test::Unwritable{}, "Broken");
    EXPECT_EQ(Raw("Broken"), "No---");
    EXPECT_TRUE(log.Contains("cannot write Unwritable"));
    // It reads back as nothing stored.
    EXPECT_EQ(BaseProfile::ResolveValue("Broken", 4), 4);
    // The read with a default has replaced the marker, and the entry now carries the type of the
    // default rather than of the value that failed.
    EXPECT_EQ(Raw("Broken"), R"({"$content":4,"$type":"System.Int32"})");
}

using BaseProfileValues = ProfileTest;

// Runs one value through the three ways of reading. ResolveValue comes last because it stores its
// default when a read fails; run first, it could put T{} in the entry and hide what the other two
// reads would have met. T must be default-constructible and comparable.
template <class T>
void ExpectRoundTrip(const T& value, const char* key) {
    BaseProfile::StoreValue(value, key);
    EXPECT_EQ(BaseProfile::ResolveValueWitoutDefault<T>(key), value) << key;
    EXPECT_EQ(BaseProfile::GetValue<T>(key), value) << key;
    EXPECT_EQ(BaseProfile::ResolveValue(key, T{}), value) << key;
}

TEST_F(BaseProfileValues, EveryStorableKindRoundTrips) {
    ExpectRoundTrip(true, "bool");
    // The smallest int is spelled as a subtraction because 2147483648 does not fit an int, so
    // negating that literal would give a wider type and select another stored kind.
    ExpectRoundTrip(-2147483647 - 1, "int");
    // This is 2 to the 53rd plus 1, the first whole number a double cannot hold. A path through
    // double would return 9007199254740992.
    ExpectRoundTrip(std::int64_t{9007199254740993}, "long");
    // Seven significant digits, which is what the stored text of a float keeps; a float that needs
    // more would not come back equal.
    ExpectRoundTrip(0.3333333f, "float");
    // The sum is 0.30000000000000004, which needs 17 digits, so it fails if doubles are cut to
    // fewer.
    ExpectRoundTrip(0.1 + 0.2, "double");
    ExpectRoundTrip(1e300, "bigdouble");
    // Covers quote, backslash, the short escapes, a control character without a short escape, and
    // UTF-8 sequences of two, three and four bytes.
    ExpectRoundTrip(std::string("q\"\\\a\b\f\n\r\t\x01/\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"), "text");
    // The length is passed explicitly because the constructor from a plain literal would stop at
    // the zero byte and test just "x".
    ExpectRoundTrip(std::string("x\0y", 3), "nul");
    // These bytes encode U+D800, U+DC00 and U+DFFF one by one, which proper UTF-8 does not do. The
    // first two form a surrogate pair, so a reader that joined them would return the four bytes of
    // U+10000 and not the original six.
    ExpectRoundTrip(std::string("\xed\xa0\x80\xed\xb0\x80 \xed\xbf\xbf"), "encoded surrogates");
    ExpectRoundTrip(VehicleList::Taxi, "enum");
    // 77 has no member name, yet the number must survive the trip.
    ExpectRoundTrip(static_cast<VehicleList>(77), "unnamed enum");
    ExpectRoundTrip(static_cast<Parts>(6), "flags");
    ExpectRoundTrip(SaveLoadAchievmentStruct{true, 7, 9}, "record");
    ExpectRoundTrip(std::map<int, int>{{-1, 5}, {2, 0}}, "intmap");
    ExpectRoundTrip(std::map<std::string, bool>{{"caf\xc3\xa9", true}, {"with \"quote\"", false}}, "boolmap");
    ExpectRoundTrip(Loadout{{{"WeaponSlot3", 12}}, {{"HeadID", 4}, {"FaceID", 0}}, {1, 2, 3}, {4, 5, 6, 7, 8}}, "loadout");
    ExpectRoundTrip(std::optional<Loadout>{Loadout{}}, "optional");
}

// The keys of a text-keyed map are member names of its stored object, beside the format's own "$type"
// and "$content"; any key must still read back as itself, at the top and inside a structure.
TEST_F(BaseProfileValues, TextKeyedMapsKeepKeysThatLookLikeTheFormatsOwnNames) {
    // The sets hold the reserved names alone and together, then names with extra dollar signs. An
    // escape that adds or strips a dollar has to keep "$type" and "$$type" apart when both are in
    // one map. The last set holds near misses that must pass through unchanged.
    const std::vector<std::string> keySets[] = {
        {"$type"},
        {"$content"},
        {"$content", "$type"},
        {"$$type", "$$$content", "$type"},
        {"$", "$$", "$types", "type", "content", "a$type"},
    };
    for (const auto& keys : keySets) {
        std::map<std::string, bool> flags;
        std::map<std::string, int> slots;
        for (size_t i = 0; i < keys.size(); ++i) {
            // Flags alternate and slots count up from 1, so two keys that were swapped or merged
            // give a different map and not an equal one by chance.
            flags[keys[i]] = i % 2 == 0;
            slots[keys[i]] = static_cast<int>(i) + 1;
        }
        const std::string name = keys.front() + " and " + std::to_string(keys.size() - 1) + " more";
        ExpectRoundTrip(flags, name.c_str());
        // Stores under the same key again, replacing the flag map, this time with the maps as
        // members inside a structure.
        ExpectRoundTrip(Loadout{slots, slots, {1, 2, 3}, {4, 5, 6, 7, 8}}, name.c_str());
    }
}

// Numbers written beyond a double's range read as the nearest double there is, never as 0.
TEST_F(BaseProfileValues, NumbersBeyondADoublesRangeReadAsInfinity) {
    const double inf = std::numeric_limits<double>::infinity();
    const float finf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* text;
        double asDouble;
        float asFloat;
    };
    // The same text is read as both kinds. 1e39 fits a double but lies beyond the largest float,
    // about 3.4e38, so it is finite in one column and infinite in the other. 1e-999 is too small
    // for either and reads as 0. The quoted cases go through text conversion, which accepts outer
    // spaces and a capital E.
    const Case cases[] = {
        {R"({"$content":1e999,"$type":"System.Double"})", inf, finf},
        {R"({"$content":-1.5E+9999,"$type":"System.Double"})", -inf, -finf},
        {R"({"$content":1e-999,"$type":"System.Double"})", 0.0, 0.0f},
        {R"({"$content":1e39,"$type":"System.Single"})", 1e39, finf},
        {R"({"$content":-1e999,"$type":"System.Single"})", -inf, -finf},
        {R"({"$content":"1e999","$type":"System.String"})", inf, finf},
        {R"({"$content":" -1E400 ","$type":"System.String"})", -inf, -finf},
    };
    for (const Case& c : cases) {
        SetRaw("Far", c.text);
        LogCapture log;
        // The default 7 matches no expected value, so a read that fell back to it would show.
        EXPECT_EQ(BaseProfile::ResolveValue("Far", 7.0), c.asDouble) << c.text;
        EXPECT_EQ(BaseProfile::ResolveValue("Far", 7.0f), c.asFloat) << c.text;
        // Reading a number as another kind does not rewrite the entry: a System.Double read as
        // float is still stored as System.Double.
        EXPECT_EQ(Raw("Far"), c.text);
        EXPECT_EQ(log.Lines().size(), 0u) << c.text;
    }
}

TEST_F(BaseProfileValues, FloatsKeepSevenDigitsAndNonFiniteNumbersSurvive) {
    // The nearest float is about 1.00000012. Cut to seven digits it becomes 1.000000, so 1.0f
    // comes back.
    BaseProfile::StoreValue(1.0000001f, "f");
    EXPECT_EQ(BaseProfile::GetValue<float>("f"), 1.0f);
    BaseProfile::StoreValue(std::numeric_limits<double>::infinity(), "inf");
    EXPECT_EQ(BaseProfile::GetValue<double>("inf"), std::numeric_limits<double>::infinity());
    BaseProfile::StoreValue(std::numeric_limits<float>::quiet_NaN(), "nan");
    // NaN does not equal itself, so an equality check would fail even on a correct read.
    EXPECT_TRUE(std::isnan(BaseProfile::GetValue<float>("nan")));
}

TEST_F(BaseProfileValues, ResolvingAMissingKeyStoresTheDefault) {
    // Has to be asked before ResolveValue, which creates the key as a side effect.
    EXPECT_FALSE(BaseProfile::HasKey("Fresh"));
    EXPECT_EQ(BaseProfile::ResolveValue("Fresh", 7), 7);
    EXPECT_EQ(Raw("Fresh"), R"({"$content":7,"$type":"System.Int32"})");
    EXPECT_TRUE(BaseProfile::HasKey("Fresh"));
    // A null default of a reference kind is stored as "null".
    EXPECT_EQ(BaseProfile::ResolveValue("NoLoadout", std::optional<Loadout>{}), std::nullopt);
    EXPECT_EQ(Raw("NoLoadout"), "null");
    // Stored "null" is replaced by the default.
    EXPECT_EQ(BaseProfile::ResolveValue("NoLoadout", 3), 3);
    EXPECT_EQ(Raw("NoLoadout"), R"({"$content":3,"$type":"System.Int32"})");
}

TEST_F(BaseProfileValues, ConvertibleValuesReadAsOtherKinds) {
    // One stored Int32 serves four reads of different kinds. The text read at the end still gives
    // "3", which shows that the bool read before it did not turn the entry into a boolean.
    BaseProfile::StoreValue(3, "three");
    EXPECT_EQ(BaseProfile::ResolveValue("three", 0.0f), 3.0f);
    EXPECT_EQ(BaseProfile::ResolveValue("three", std::int64_t{0}), 3);
    EXPECT_EQ(BaseProfile::ResolveValue("three", false), true);
    EXPECT_EQ(BaseProfile::ResolveValue<std::string>("three", ""), "3");
    BaseProfile::StoreValue(0.0, "zero");
    EXPECT_FALSE(BaseProfile::ResolveValue("zero", true));
    BaseProfile::StoreValue(2.5, "half");
    EXPECT_EQ(BaseProfile::ResolveValue("half", 0), 2);  // halves round to even
    // Together with 2.5 giving 2, this pins rounding to even: truncation would give 3 here, and
    // rounding halves up would have given 3 for 2.5.
    BaseProfile::StoreValue(3.5f, "half2");
    EXPECT_EQ(BaseProfile::ResolveValue("half2", 0), 4);
    // Spaces around the digits are ignored when text is read as a number.
    BaseProfile::StoreValue(std::string(" 12 "), "numeric text");
    EXPECT_EQ(BaseProfile::ResolveValue("numeric text", 0), 12);
    BaseProfile::StoreValue(std::string("True"), "bool text");
    EXPECT_TRUE(BaseProfile::ResolveValue("bool text", false));
    BaseProfile::StoreValue(1.5f, "float as text");
    EXPECT_EQ(BaseProfile::ResolveValue<std::string>("float as text", ""), "1.5");
    BaseProfile::StoreValue(VehicleList::Taxi, "enum as text");
    EXPECT_EQ(BaseProfile::ResolveValue<std::string>("enum as text", ""), "Taxi");
}

TEST_F(BaseProfileValues, TheVolumeAndTrainingSettingsUseTheirStoredKinds) {
    // The first read of a setting is also a write: the default 1 is stored, which the raw check of
    // SoundVolume below relies on.
    EXPECT_EQ(BaseProfile::SoundVolume(), 1.0f);
    EXPECT_EQ(BaseProfile::MusicVolume(), 1.0f);
    EXPECT_FALSE(BaseProfile::SkipTraining());
    EXPECT_EQ(Raw("SoundVolume"), R"({"$content":1.0,"$type":"System.Double"})");
    BaseProfile::SetSoundVolume(0.3f);
    BaseProfile::SetMusicVolume(0.3f);
    BaseProfile::SetSkipTraining(true);
    // The sound volume is taken as a float but stored as a double, so 0.3f shows its widened
    // digits. The music volume is stored as a float and is written with seven digits, as 0.3. Both
    // give exactly 0.3f again, because narrowing the double restores the same float.
    EXPECT_EQ(Raw("SoundVolume"), R"({"$content":0.30000001192092896,"$type":"System.Double"})");
    EXPECT_EQ(Raw("MusicVolume"), R"({"$content":0.3,"$type":"System.Single"})");
    EXPECT_EQ(BaseProfile::SoundVolume(), 0.3f);
    EXPECT_EQ(BaseProfile::MusicVolume(), 0.3f);
    EXPECT_TRUE(BaseProfile::SkipTraining());
}

// A process that ends without closing the store keeps every profile store (each one is flushed) and
// loses only raw writes that nothing saved.
TEST_F(BaseProfileValues, StoresSurviveAProcessThatEndsWithoutClosing) {
    // Closed before the fork so the child does not inherit an open store and the parent opens it
    // afresh afterwards, seeing what the child left on disk.
    PlayerPrefs::Close();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        BaseProfile::StoreValue(11, "flushed");
        BaseProfile::ResolveValue("defaulted", 12);
        // Written after the last profile store, since a later flush could carry this entry to disk
        // as well.
        PlayerPrefs::SetString("unsaved raw", "x");
        // _exit skips static destructors and exit handlers, so nothing gets a chance to close or
        // save the store on the way out.
        _exit(0);
    }
    int status = 0;
    // The child must have ended before the parent reads, otherwise the reads would race with its
    // writes.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(BaseProfile::GetValue<int>("flushed"), 11);
    EXPECT_EQ(BaseProfile::GetValue<int>("defaulted"), 12);
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved raw"));
}

using BaseProfileDamaged = ProfileTest;

// Text that is there but cannot be used: read with a default, the default replaces it, and the
// load error and the discarded text are logged, so nothing the player saved vanishes unseen.
TEST_F(BaseProfileDamaged, UnreadableTextIsReplacedByTheDefaultAndLogged) {
    // The texts fail at different stages: broken JSON, no object at the top, a missing or unknown
    // type name, content that does not fit its type, a number above the int limit of 2147483647,
    // an unknown enum name and a member of the wrong kind. The last two are well formed, but
    // neither "abc" nor an achievement record converts to an int.
    const char* texts[] = {
        "{bad",
        "[1]",
        R"({"$content":1})",
        R"({"$content":1,"$type":"System.Evil"})",
        R"({"$content":"x","$type":"System.Int32"})",
        R"({"$content":99999999999,"$type":"System.Int32"})",
        R"({"$content":"Hover","$type":"Game.Vehicle.VehicleList"})",
        R"({"isDone":"yes","$type":"Achievement+SaveLoadAchievmentStruct"})",
        R"({"$content":"abc","$type":"System.String"})",  // a string that is no number
        R"({"isDone":true,"achiveCounter":1,"achiveTarget":2,"$type":"Achievement+SaveLoadAchievmentStruct"})",
    };
    for (const char* text : texts) {
        SetRaw("Damaged", text);
        // A new capture for each text, so the counts of exactly one are not added up across the
        // loop.
        LogCapture log;
        EXPECT_EQ(BaseProfile::ResolveValue("Damaged", 42), 42) << text;
        EXPECT_EQ(log.Count("BaseProfile: Error loading value with key = v1_3_Damaged"), 1) << text;
        EXPECT_EQ(log.Count("v1_3_Damaged cannot be read"), 1) << text;
        EXPECT_TRUE(log.Contains(std::string("discarded text: ") + text)) << text;
        EXPECT_EQ(Raw("Damaged"), R"({"$content":42,"$type":"System.Int32"})") << text;
        // Read again, the stored default is a plain value: nothing more is logged.
        log.Clear();
        // The default differs from the one before, so getting 42 proves the value came from the
        // store.
        EXPECT_EQ(BaseProfile::ResolveValue("Damaged", 7), 42);
        EXPECT_EQ(log.Lines().size(), 0u) << text;
    }
}

TEST_F(BaseProfileDamaged, AnUnknownTypeNameIsNeverBuilt) {
    // The members are exactly those of the achievement record; just the type name differs. The
    // read must give the default with isDone false, which shows that matching members are not
    // enough to build a value.
    const std::string other = R"({"isDone":true,"achiveCounter":1,"achiveTarget":2,"$type":"Other+Thing"})";
    SetRaw("Record", other);
    LogCapture log;
    EXPECT_EQ(BaseProfile::ResolveValue("Record", SaveLoadAchievmentStruct{}), SaveLoadAchievmentStruct{});
    EXPECT_TRUE(log.Contains("unknown stored type \"Other+Thing\""));
    EXPECT_EQ(Raw("Record"), VelmorSerializier::JSONSerialize(SaveLoadAchievmentStruct{}));
    StoredValue value;
    std::string error;
    EXPECT_FALSE(VelmorSerializier::JSONDeserialize(other, value, error));
    // A failed parse leaves the output null, so a caller does not see a half-built value.
    EXPECT_TRUE(value.isNull());
    // The game's own types are known without asking for them.
    EXPECT_TRUE(VelmorSerializier::JSONDeserialize(
        R"({"isDone":true,"achiveCounter":1,"achiveTarget":2,"$type":"Achievement+SaveLoadAchievmentStruct"})", value, error));
    EXPECT_EQ(value.kind, vc::StoredKind::Structure);
    EXPECT_FALSE(VelmorSerializier::JSONDeserialize("", value, error));
    EXPECT_EQ(error, "No input");
}

// A value of an unrelated type never escapes to the caller: with a default it is replaced, without
// one it reads as the zero value and is kept.
TEST_F(BaseProfileDamaged, AValueOfAnUnrelatedTypeReadsAsUnreadable) {
    BaseProfile::StoreValue(SaveLoadAchievmentStruct{true, 1, 1}, "Record");
    BaseProfile::StoreValue(5, "Number");
    const std::string record = Raw("Record");
    LogCapture log;
    // The reads without a default come first because they must leave both entries in place; the
    // later reads with a default overwrite them.
    EXPECT_EQ(BaseProfile::ResolveValueWitoutDefault<int>("Record"), 0);
    EXPECT_EQ(BaseProfile::ResolveValueWitoutDefault<Loadout>("Number"), Loadout{});
    EXPECT_EQ(log.Count("BaseProfile: Error loading value with key = "), 2);
    EXPECT_EQ(Raw("Record"), record);
    // The entry holds a readable value of the wrong type, so this is the cast error and not the
    // one for nothing stored.
    EXPECT_THROW(BaseProfile::GetValue<int>("Record"), vc::StoredValueCastError);
    // Drops the two load errors counted above, so the counts below belong to the reads with a
    // default.
    log.Clear();
    EXPECT_EQ(BaseProfile::ResolveValue("Record", 9), 9);
    EXPECT_EQ(BaseProfile::ResolveValue("Number", Loadout{}), Loadout{});
    EXPECT_EQ(log.Count("BaseProfile: Error loading value with key = v1_3_Record"), 1);
    EXPECT_EQ(log.Count("BaseProfile: Error loading value with key = v1_3_Number"), 1);
    EXPECT_TRUE(log.Contains("discarded text: " + record));
    EXPECT_EQ(BaseProfile::GetValue<int>("Record"), 9);
    EXPECT_EQ(Raw("Number"), VelmorSerializier::JSONSerialize(Loadout{}));
}

TEST_F(BaseProfileDamaged, AReaderThatThrowsIsUnreadableText) {
    SetRaw("Odd", R"({"x":1,"$type":"Unreadable"})");
    LogCapture log;
    // The exception from the reader must not leave this call; its message goes to the log and the
    // text stays as it was.
    BaseProfile::ResolveValueWitoutDefault<profile_test::Unreadable>("Odd");
    EXPECT_TRUE(log.Contains("cannot read Unreadable"));
    EXPECT_EQ(Raw("Odd"), R"({"x":1,"$type":"Unreadable"})");
    BaseProfile::ResolveValue("Odd", profile_test::Unreadable{});
    EXPECT_TRUE(log.Contains(R"(discarded text: {"x":1,"$type":"Unreadable"})"));
    // The extra member x is gone because the entry was rewritten from the default through ToJson,
    // which writes no members.
    EXPECT_EQ(Raw("Odd"), R"({"$type":"Unreadable"})");
}

// Text that holds nothing is replaced without keeping it; "No---" (a failed store) is logged.
TEST_F(BaseProfileDamaged, EmptyAndFailedTextIsReplacedByTheDefault) {
    struct Case {
        const char* text;
        int loadErrors;
    };
    // "null" is a normal way of storing nothing and is replaced without a log line. "No---" means
    // that an earlier store failed, so its load error is logged once. Neither is player data,
    // hence no discarded text.
    for (const Case& c : {Case{"", 0}, Case{"No---", 1}, Case{"null", 0}}) {
        SetRaw("Empty", c.text);
        LogCapture log;
        EXPECT_EQ(BaseProfile::ResolveValue("Empty", 6), 6) << c.text;
        EXPECT_EQ(Raw("Empty"), R"({"$content":6,"$type":"System.Int32"})") << c.text;
        EXPECT_EQ(log.Count("BaseProfile: Error loading value with key = v1_3_Empty"), c.loadErrors) << c.text;
        EXPECT_FALSE(log.Contains("discarded text")) << c.text;
    }
}

TEST_F(BaseProfileDamaged, ReadingWithoutADefaultLogsAndGivesTheZeroValue) {
    LogCapture log;
    EXPECT_EQ(BaseProfile::ResolveValueWitoutDefault<int>("Missing"), 0);
    EXPECT_EQ(log.Count("BaseProfile: Error loading value with key = v1_3_Missing"), 1);
    EXPECT_FALSE(BaseProfile::HasKey("Missing"));  // nothing stored
    // The zero value of an enum is the member numbered 0, and that of an optional is the empty
    // one.
    EXPECT_EQ(BaseProfile::ResolveValueWitoutDefault<VehicleList>("Missing"), VehicleList::None);
    EXPECT_EQ(BaseProfile::ResolveValueWitoutDefault<std::optional<Loadout>>("Missing"), std::nullopt);
    log.Clear();
    SetRaw("Null", "null");
    // Stored null reads as the zero value too, but without a log line, unlike a missing key.
    EXPECT_EQ(BaseProfile::ResolveValueWitoutDefault<std::string>("Null"), "");
    EXPECT_EQ(log.Lines().size(), 0u);
    SetRaw("Bad", "{oops");
    EXPECT_FALSE(BaseProfile::ResolveValueWitoutDefault<bool>("Bad"));
    EXPECT_TRUE(log.Contains("BaseProfile: Error loading value with key = v1_3_Bad"));
    EXPECT_EQ(Raw("Bad"), "{oops");
}

// Separates the two exceptions: a missing key, a stored null and the failed-store marker all count
// as nothing stored, while text that reads but does not convert, such as "abc" as an int, gives
// the cast error.
TEST_F(BaseProfileDamaged, GetValueThrowsWhenNothingUsableIsStored) {
    EXPECT_THROW(BaseProfile::GetValue<int>("Missing"), BaseProfile::NullValueStoredExeption);
    SetRaw("Null", "null");
    EXPECT_THROW(BaseProfile::GetValue<int>("Null"), BaseProfile::NullValueStoredExeption);
    SetRaw("Bad", "No---");
    EXPECT_THROW(BaseProfile::GetValue<int>("Bad"), BaseProfile::NullValueStoredExeption);
    BaseProfile::StoreValue(std::string("abc"), "Text");
    EXPECT_THROW(BaseProfile::GetValue<int>("Text"), vc::StoredValueCastError);
}

// Hand-edited saves: reading mutated text never fails hard; reads without a default leave it as it
// is, and a read with a default that replaces it logs the text it replaced.
TEST_F(BaseProfileDamaged, MutatedStoredTextIsNeverLostOrFatal) {
    const std::string seeds[] = {
        VelmorSerializier::JSONSerialize(SaveLoadAchievmentStruct{true, 3, 10}),
        VelmorSerializier::JSONSerialize(Loadout{}),
        VelmorSerializier::JSONSerialize(std::map<int, int>{{1, 2}}),
        VelmorSerializier::JSONSerialize(2.5f),
    };
    // A fixed seed and a generator whose sequence the standard defines, so a text that fails comes
    // up again on the next run.
    std::mt19937 random(99);
    // Characters that carry meaning in JSON, in numbers and in "$type", so a replacement is likely
    // to change the structure and not just a letter.
    const char alphabet[] = "{}[]\":,.-1e$ntx";
    for (const std::string& seed : seeds) {
        for (int round = 0; round < 60; ++round) {
            std::string text = seed;
            size_t at = random() % text.size();
            // Half the rounds overwrite one character; the others remove one to three. The minus 1
            // leaves out the terminating zero of the array. An erase near the end is cut to what
            // is left, so any position inside the text will do.
            if (random() % 2) text[at] = alphabet[random() % (sizeof alphabet - 1)];
            else text.erase(at, 1 + random() % 3);
            SetRaw("Edited", text);
            LogCapture log;
            BaseProfile::ResolveValueWitoutDefault<SaveLoadAchievmentStruct>("Edited");
            BaseProfile::ResolveValueWitoutDefault<Loadout>("Edited");
            BaseProfile::ResolveValueWitoutDefault<std::map<int, int>>("Edited");
            // After three reads as different types without a default, the text has to be untouched
            // character for character.
            EXPECT_EQ(Raw("Edited"), text);
            BaseProfile::ResolveValue("Edited", 0.0f);
            // Some edits still convert to a float, such as a changed digit in the 2.5 seed, and
            // then the text stays. If it was replaced, the entry must be the default and the log
            // must hold the old text, except for "null", which has nothing to keep.
            if (Raw("Edited") != text) {
                EXPECT_EQ(Raw("Edited"), VelmorSerializier::JSONSerialize(0.0f)) << text;
                if (text != "null") {
                    EXPECT_TRUE(log.Contains("discarded text: " + text)) << text;
                }
            }
        }
    }
}

using BaseProfileArrays = ProfileTest;

TEST_F(BaseProfileArrays, StoredArraysReadBack) {
    // vector<bool> hands out proxy objects in place of bool references, so it takes a different
    // path through a template that handles elements one by one.
    BaseProfile::StoreArray(std::vector<bool>{true, false}, "Bools");
    BaseProfile::StoreArray(std::vector<float>{0.5f, -1.0f}, "Floats");
    BaseProfile::StoreArray(std::vector<std::string>{"a", ""}, "Texts");
    BaseProfile::StoreArray(std::vector<VehicleList>{VehicleList::Taxi, VehicleList::None}, "Cars");
    // The parentheses around the expected vector keep the preprocessor from splitting the macro
    // argument at the comma inside the braces.
    EXPECT_EQ(BaseProfile::ResolveArray<bool>("Bools"), (std::vector<bool>{true, false}));
    EXPECT_EQ(BaseProfile::ResolveArray<float>("Floats"), (std::vector<float>{0.5f, -1.0f}));
    EXPECT_EQ(BaseProfile::ResolveArray<std::string>("Texts"), (std::vector<std::string>{"a", ""}));
    EXPECT_EQ(BaseProfile::ResolveArray<VehicleList>("Cars"), (std::vector<VehicleList>{VehicleList::Taxi, VehicleList::None}));
    EXPECT_EQ(Raw("Cars0"), R"({"$content":"Taxi","$type":"Game.Vehicle.VehicleList"})");
}

TEST_F(BaseProfileArrays, EmptyAndMissingArraysReadAsAbsent) {
    BaseProfile::StoreArray(std::vector<int>{}, "Empty");
    // An array stored with no elements and one that was not stored give the same answer, so
    // callers cannot tell them apart.
    EXPECT_EQ(BaseProfile::ResolveArray<int>("Empty"), std::nullopt);
    EXPECT_EQ(BaseProfile::ResolveArray<int>("Never"), std::nullopt);
    // Even this read writes: the missing length was resolved with a default of 0 and saved.
    EXPECT_EQ(Raw("NeverLength"), R"({"$content":0,"$type":"System.Int32"})");
}

TEST_F(BaseProfileArrays, AMissingElementReadsAsZeroAndIsLoggedOnce) {
    BaseProfile::StoreArray(std::vector<int>{4, 5, 6}, "Gap");
    // Removes one element key while the length stays 3, so the read meets a hole at index 1. The
    // later elements must keep their places and not move up.
    BaseProfile::ClearValue("Gap1");
    LogCapture log;
    EXPECT_EQ(BaseProfile::ResolveArray<int>("Gap"), (std::vector<int>{4, 0, 6}));
    EXPECT_EQ(log.Count("Error loading value"), 1);
    EXPECT_TRUE(log.Contains("v1_3_Gap1"));
}

// A length larger than what was stored (a damaged or edited save) is not followed past the last stored
// element: the read ends there with one logged line.
TEST_F(BaseProfileArrays, ElementsThatAreNotStoredEndTheRead) {
    struct Case {
        const char* name;
        int length;
        std::vector<int> stored;  // elements 0, 1, ... as stored; a negative one is not stored
        std::optional<std::vector<int>> read;
    };
    // In the gap case elements 0 and 2 are stored under a length of 5: index 1 reads as 0 because
    // a stored element follows it, and the read ends after index 2 instead of adding zeros for 3
    // and 4. With the largest length the result has two elements, not kMaxArrayLength of them.
    // With no elements at all the array reads as absent.
    const Case cases[] = {
        {"the largest length", BaseProfile::kMaxArrayLength, {3, 4}, std::vector<int>{3, 4}},
        {"one too many", 3, {3, 4}, std::vector<int>{3, 4}},
        {"gap before the end", 5, {3, -1, 5}, std::vector<int>{3, 0, 5}},
        {"nothing stored", 1000, {}, std::nullopt},
    };
    int n = 0;
    for (const Case& c : cases) {
        // The underscore keeps the case number apart from the element index, so element 0 of case
        // 1 is "Damaged1_0".
        const std::string key = "Damaged" + std::to_string(n++) + "_";
        for (size_t i = 0; i < c.stored.size(); ++i)
            if (c.stored[i] >= 0) BaseProfile::StoreValue(c.stored[i], key + std::to_string(i));
        BaseProfile::StoreValue(c.length, key + "Length");
        // Keys that only share the name are no elements.
        for (const std::string& other : {key + "01", key + "X", key + std::to_string(c.length)})
            BaseProfile::StoreValue(9, other);
        LogCapture log;
        EXPECT_EQ(BaseProfile::ResolveArray<int>(key), c.read) << c.name;
        EXPECT_EQ(log.Count("v1_3_" + key + "Length"), 1) << c.name;
        // At most one line beside the length line, for a hole such as index 1 in the gap case. A
        // line for each missing element would flood the log at the largest length.
        EXPECT_LE(log.Lines().size(), 2u) << c.name;
        // The claimed length is left as stored; reading does not repair it.
        EXPECT_EQ(BaseProfile::GetValue<int>(key + "Length"), c.length) << c.name;
    }
}

// StoreArray writes the new length and the new elements but removes no old ones, so the length
// decides what belongs to the array.
TEST_F(BaseProfileArrays, AShorterArrayOverALongerOneReadsOnlyItsLength) {
    BaseProfile::StoreArray(std::vector<int>{1, 2, 3}, "A");
    BaseProfile::StoreArray(std::vector<int>{9}, "A");
    EXPECT_EQ(BaseProfile::ResolveArray<int>("A"), (std::vector<int>{9}));
    EXPECT_TRUE(BaseProfile::HasKey("A2"));  // left in the store, not read
}

TEST_F(BaseProfileArrays, AppendingAndClearing) {
    // Appending to a list that does not exist starts at index 0 and sets the length to 1; the next
    // append uses the length as its index.
    BaseProfile::StoreLastElementOfArray(std::string("first"), "List");
    EXPECT_EQ(Raw("ListLength"), R"({"$content":1,"$type":"System.Int32"})");
    EXPECT_EQ(Raw("List0"), R"({"$content":"first","$type":"System.String"})");
    BaseProfile::StoreLastElementOfArray(std::string("second"), "List");
    EXPECT_EQ(BaseProfile::ResolveArray<std::string>("List"), (std::vector<std::string>{"first", "second"}));
    BaseProfile::ClearArray<std::string>("List");
    EXPECT_FALSE(BaseProfile::HasKey("List0"));
    EXPECT_FALSE(BaseProfile::HasKey("List1"));
    EXPECT_EQ(Raw("ListLength"), R"({"$content":0,"$type":"System.Int32"})");
    // Clearing a never-stored array only creates its length.
    BaseProfile::ClearArray("Never");
    EXPECT_EQ(Raw("NeverLength"), R"({"$content":0,"$type":"System.Int32"})");
    EXPECT_FALSE(BaseProfile::HasKey("Never0"));
}

// The length is read with a default of 0, so when its text is damaged the whole array reads as
// absent although two elements were stored.
TEST_F(BaseProfileArrays, AnUnreadableLengthIsReplacedByZeroAndLogged) {
    BaseProfile::StoreArray(std::vector<int>{1, 2}, "Bad");
    SetRaw("BadLength", "{broken");
    LogCapture log;
    EXPECT_EQ(BaseProfile::ResolveArray<int>("Bad"), std::nullopt);
    EXPECT_TRUE(log.Contains("discarded text: {broken"));
    EXPECT_EQ(Raw("BadLength"), R"({"$content":0,"$type":"System.Int32"})");
}

TEST_F(BaseProfileArrays, AnImpossibleLengthIsLoggedNotFollowed) {
    // One length below zero and one far too large, though both are valid ints: the stored text is
    // readable and the range check has to catch them.
    for (int length : {-3, 2000000000}) {
        BaseProfile::StoreValue(length, "HugeLength");
        LogCapture log;
        EXPECT_EQ(BaseProfile::ResolveArray<int>("Huge"), std::nullopt);
        EXPECT_TRUE(log.Contains("out of range"));
        // An append must not trust the bad length as an index, so it leaves the length as it is.
        // ClearArray below is what brings the array back to a usable state, with length 0.
        BaseProfile::StoreLastElementOfArray(1, "Huge");
        EXPECT_EQ(BaseProfile::GetValue<int>("HugeLength"), length);
        BaseProfile::ClearArray("Huge");
        EXPECT_EQ(BaseProfile::GetValue<int>("HugeLength"), 0);
    }
}

// The wipe with every subsystem's clearing step, as the game registers them.
class BaseProfileWipe : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        // The steps are registered process-wide and not per profile, so this fixture sets them
        // itself and does not rely on what an earlier test left.
        vc::RegisterSubsystemLinks();
    }
};

// What the wipes delete, and what every wipe keeps.
void FillProfile() {
    for (const char* key : {"none", "Health", "SpecialStat3", "SuperKick", "None", "Fists", "PlasmaBlades",
                            "QwestStatus", "QwestArrow", "SkipTraining", "Loadout"})
        BaseProfile::StoreValue(1, key);
    for (const char* array : {"CompletedTrainingsArray", "BoughtItemsKeys", "BoughtItemsValues", "GemsBoughtItemsKeys",
                              "GemsBoughtItemsValues", "PlayerRelationsFactions", "PlayerRelationsValues"})
        BaseProfile::StoreArray(std::vector<int>{1, 2}, array);
    BaseProfile::SetSoundVolume(0.2f);
    BaseProfile::SetMusicVolume(0.4f);
    for (const char* key : {"QualityLevel", "FarClipPlane", "PerformanceDetected", "LevelInfo_1_LevelInfo.isAvaiable",
                            "LevelInfo_1_LevelInfo.StarsCount", "MoneyPlayerInfo", "ExperiencePlayerInfo"})
        BaseProfile::StoreValue(3, key);
    // Written straight to the prefs store, without the profile's key prefix, so these entries lie
    // outside the profile's own keys.
    PlayerPrefs::SetInt("Money", 500);
    PlayerPrefs::SetInt("PPAccepted", 1);
}

void ExpectWiped() {
    for (const char* key : {"none", "Health", "SpecialStat3", "SuperKick", "None", "Fists", "PlasmaBlades",
                            "QwestStatus", "QwestArrow", "SkipTraining", "Loadout"})
        EXPECT_FALSE(BaseProfile::HasKey(key)) << key;
    for (const char* array : {"CompletedTrainingsArray", "BoughtItemsKeys", "GemsBoughtItemsKeys",
                              "PlayerRelationsFactions", "PlayerRelationsValues"}) {
        EXPECT_EQ(BaseProfile::ResolveArray<int>(array), std::nullopt) << array;
        // Checks the element key and not the length key, because the ResolveArray call just above
        // creates a missing length with 0.
        EXPECT_FALSE(BaseProfile::HasKey(std::string(array) + "0")) << array;
    }
    // The bought-item counts stay; without their keys nothing reads them.
    for (const char* array : {"BoughtItemsValues", "GemsBoughtItemsValues"})
        EXPECT_EQ(BaseProfile::ResolveArray<int>(array), (std::vector<int>{1, 2})) << array;
}

// A volume that had been wiped would read as its default 1, unlike 0.2 and 0.4, and GetValue
// throws on a missing key, so neither check can pass on an erased setting.
void ExpectKept() {
    EXPECT_FLOAT_EQ(BaseProfile::SoundVolume(), 0.2f);
    EXPECT_FLOAT_EQ(BaseProfile::MusicVolume(), 0.4f);
    for (const char* key : {"QualityLevel", "FarClipPlane", "PerformanceDetected", "LevelInfo_1_LevelInfo.isAvaiable",
                            "LevelInfo_1_LevelInfo.StarsCount"})
        EXPECT_EQ(BaseProfile::GetValue<int>(key), 3) << key;
    EXPECT_EQ(PlayerPrefs::GetInt("PPAccepted"), 1);
}

TEST_F(BaseProfileWipe, AtTheLastLevelProgressIsWipedAndThePlayerKeepsMoneyAndExperience) {
    FillProfile();
    BaseProfile::ClearBaseDataAtlastLevel();
    ExpectWiped();
    ExpectKept();
    // Asserted here and not in ExpectKept, because the full wipe also runs the player info step.
    EXPECT_EQ(BaseProfile::GetValue<int>("MoneyPlayerInfo"), 3);
    EXPECT_EQ(BaseProfile::GetValue<int>("ExperiencePlayerInfo"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("Money"), 500);
}

TEST_F(BaseProfileWipe, TheFullWipeAlsoClearsTheProgressAndKeepsTheSystemSettings) {
    FillProfile();
    BaseProfile::ClearBaseProfileWithoutSystemSettings();
    ExpectWiped();
    ExpectKept();
    // Accepts any value but the old 3, so the test holds whether the wipe removes the entry or
    // writes a starting value into it.
    EXPECT_NE(BaseProfile::ResolveValue("ExperiencePlayerInfo", 0), 3);
}

TEST_F(BaseProfileWipe, CoinsOnlyKeepsTheGemPurchases) {
    FillProfile();
    // With true, the coin keys are cleared while the coin counts and both gem arrays stay. The
    // full wipe in ExpectWiped clears the gem keys as well.
    vc::ShopManager::ClearBI(true);
    EXPECT_EQ(BaseProfile::ResolveArray<int>("BoughtItemsKeys"), std::nullopt);
    EXPECT_EQ(BaseProfile::ResolveArray<int>("BoughtItemsValues"), (std::vector<int>{1, 2}));
    EXPECT_EQ(BaseProfile::ResolveArray<int>("GemsBoughtItemsKeys"), (std::vector<int>{1, 2}));
    EXPECT_EQ(BaseProfile::ResolveArray<int>("GemsBoughtItemsValues"), (std::vector<int>{1, 2}));
}

TEST_F(BaseProfileWipe, ClearProfileRemovesEveryKey) {
    FillProfile();
    BaseProfile::ClearProfile();
    EXPECT_FALSE(BaseProfile::HasKey("SoundVolume"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Money"));
}

TEST_F(BaseProfileWipe, EveryStepOfTheGameIsRegistered) {
    LogCapture log;
    // A step that is not registered gets logged and skipped, so a wipe without error lines is the
    // sign that the game registers the full set.
    BaseProfile::ClearBaseProfileWithoutSystemSettings();
    for (const engine::LogLine& line : log.Lines())
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

// The wipe's order around the steps the higher subsystems register: each recording step notes
// whether the profile's own keys were already gone when it ran.
class BaseProfileWipeSteps : public ProfileTest {
protected:
    void TearDown() override {
        vc::RegisterSubsystemLinks();  // the game's steps again for whatever runs next
        ProfileTest::TearDown();
    }
    // Static so that the capture-free lambdas in Recording can reach it. It outlives a test, which
    // is why SetUp clears it.
    static std::vector<std::string>& Calls() {
        static std::vector<std::string> calls;
        return calls;
    }
    // SkipTraining stands for the profile's own keys: SetUp stores it and the wipe deletes it. A
    // step that ran too early would be recorded as "trainings before the keys" and fail the
    // comparison, so one list checks both the order and the timing.
    static void Note(const char* step) {
        Calls().push_back(BaseProfile::HasKey("SkipTraining") ? std::string(step) + " before the keys"
                                                              : step);
    }
    static BaseProfile::WipeSteps Recording() {
        return {
            .clearCompletedTrainings = [] { Note("trainings"); },
            .clearBoughtItems = [] { Note("bought items"); },
            .clearLoadout = [] { Note("loadout"); },
            .clearPlayerRelations = [] { Note("relations"); },
            .clearPlayerInfo = [] { Note("player info"); },
        };
    }
    void SetUp() override {
        ProfileTest::SetUp();
        Calls().clear();
        // Without this entry Note would find no key at any time and could not detect a step that
        // ran too early.
        BaseProfile::SetSkipTraining(true);
    }
};

TEST_F(BaseProfileWipeSteps, TheFullWipeRunsEveryStepInItsOrderAfterTheOwnKeys) {
    BaseProfile::SetWipeSteps(Recording());
    BaseProfile::ClearBaseProfileWithoutSystemSettings();
    // The plain names, without the suffix, also prove that the own keys were gone before the first
    // step.
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"trainings", "bought items", "loadout", "relations", "player info"}));
}

TEST_F(BaseProfileWipeSteps, TheLastLevelWipeLeavesThePlayerInfoStepOut) {
    BaseProfile::SetWipeSteps(Recording());
    BaseProfile::ClearBaseDataAtlastLevel();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"trainings", "bought items", "loadout", "relations"}));
}

TEST_F(BaseProfileWipeSteps, AMissingStepIsLoggedAndTheOthersStillRun) {
    BaseProfile::WipeSteps steps = Recording();
    // An empty step is skipped with a log line and does not end the wipe, unlike a step that
    // throws.
    steps.clearLoadout = nullptr;
    BaseProfile::SetWipeSteps(steps);
    LogCapture log;
    BaseProfile::ClearBaseProfileWithoutSystemSettings();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"trainings", "bought items", "relations", "player info"}));
    EXPECT_TRUE(log.Contains("the wipe has no step registered for the loadout"));
}

TEST_F(BaseProfileWipeSteps, AFailingStepStopsTheWipeAndReachesTheCaller) {
    BaseProfile::WipeSteps steps = Recording();
    // Records itself before throwing, so the list shows that the step was reached.
    steps.clearBoughtItems = [] {
        Note("bought items");
        throw std::runtime_error("store closed");
    };
    BaseProfile::SetWipeSteps(steps);
    EXPECT_THROW(BaseProfile::ClearBaseProfileWithoutSystemSettings(), std::runtime_error);
    // Loadout, relations and player info did not run. The wipe does not roll back either: the
    // missing suffix shows that the profile's own keys were already deleted when the step failed.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"trainings", "bought items"}));
}

}  // namespace
