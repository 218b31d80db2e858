// The save profile and its value text: exact stored text, round trips of every storable kind,
// conversions, damaged and unknown text, arrays, and the progress wipes.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "framework/velmor_serializier.h"

namespace profile_test {

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PlayerPrefs::Close();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path() /
                  ("vc-profile-" + std::string(info->test_suite_name()) + "-" + info->name());
        std::filesystem::remove_all(folder_);
        engine::DataFolder::SetPath(folder_.string());
    }
    void TearDown() override {
        engine::PlayerPrefs::Close();
        engine::DataFolder::SetPath("");
        std::filesystem::remove_all(folder_);
    }
    static std::string Raw(const std::string& key) { return engine::PlayerPrefs::GetString("v1_3_" + key, "<none>"); }
    static void SetRaw(const std::string& key, const std::string& text) {
        engine::PlayerPrefs::SetString("v1_3_" + key, text);
    }

    std::filesystem::path folder_;
};

enum class VehicleList { None = 0, F80Guard = 1, Taxi = 23, HoneyBadger = 29 };
enum class Parts { Nothing = 0, Wheel = 1, Door = 2, Roof = 4 };

struct SaveLoadAchievmentStruct {
    bool isDone = false;
    int achiveCounter = 0;
    int achiveTarget = 0;
    bool operator==(const SaveLoadAchievmentStruct&) const = default;
};

struct Loadout {
    std::map<std::string, int> Weapons;
    std::map<std::string, int> Skin{{"HeadID", 0}};
    std::vector<int> ActiveSuperpowers{0, 0, 0};
    std::vector<int> PasiveSuperpowers{0, 0, 0, 0, 0};
    bool operator==(const Loadout&) const = default;
};

// Writing it fails, the way an unserializable value does.
struct Unwritable {};

}  // namespace profile_test

namespace vc {

template <>
struct StoredEnum<profile_test::VehicleList> {
    static constexpr std::string_view kTypeName = "Game.Vehicle.VehicleList";
    static constexpr bool kFlags = false;
    static constexpr EnumMember<profile_test::VehicleList> kMembers[] = {
        {"None", profile_test::VehicleList::None},
        {"F80Guard", profile_test::VehicleList::F80Guard},
        {"Taxi", profile_test::VehicleList::Taxi},
        {"HoneyBadger", profile_test::VehicleList::HoneyBadger},
    };
};

template <>
struct StoredEnum<profile_test::Parts> {
    static constexpr std::string_view kTypeName = "SuicideAchievment+DethType";
    static constexpr bool kFlags = true;
    static constexpr EnumMember<profile_test::Parts> kMembers[] = {
        {"Nothing", profile_test::Parts::Nothing},
        {"Wheel", profile_test::Parts::Wheel},
        {"Door", profile_test::Parts::Door},
        {"Roof", profile_test::Parts::Roof},
    };
};

template <>
struct StoredType<profile_test::SaveLoadAchievmentStruct> {
    using T = profile_test::SaveLoadAchievmentStruct;
    static std::string_view TypeName() { return "Achievement+SaveLoadAchievmentStruct"; }
    static constexpr StoredKind kKind = StoredKind::Structure;
    static constexpr bool kWrittenAsObject = true;
    static engine::JsonValue ToJson(const T& v) {
        engine::JsonValue o = engine::JsonValue::Object();
        o.Add("isDone", StoredType<bool>::ToJson(v.isDone));
        o.Add("achiveCounter", StoredType<int>::ToJson(v.achiveCounter));
        o.Add("achiveTarget", StoredType<int>::ToJson(v.achiveTarget));
        return o;
    }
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
    static engine::JsonValue ToJson(const T& v) {
        engine::JsonValue o = engine::JsonValue::Object();
        o.Add("Weapons", StoredType<std::map<std::string, int>>::ToJson(v.Weapons));
        o.Add("Skin", StoredType<std::map<std::string, int>>::ToJson(v.Skin));
        o.Add("ActiveSuperpowers", StoredType<std::vector<int>>::ToJson(v.ActiveSuperpowers));
        o.Add("PasiveSuperpowers", StoredType<std::vector<int>>::ToJson(v.PasiveSuperpowers));
        return o;
    }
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
    static engine::JsonValue ToJson(const profile_test::Unwritable&) { throw std::runtime_error("cannot write Unwritable"); }
    static bool FromJson(const engine::JsonValue&, profile_test::Unwritable&) { return true; }
};

}  // namespace vc
