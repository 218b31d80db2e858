// The weapons in the running game: the shooting script (the pistol picked in the weapon panel, three
// hits or more on a target crate, the cartridge counting down on the "weapons" trace), the starting
// rounds and guns granted on the first start only, and the crosshair and weapon icon on screen.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/vantage_run.h"
#include "content/weapons_builder.h"
#include "engine/core/runtime.h"
#include "engine/storage/player_prefs.h"
#include "framework/save/base_profile.h"

namespace {

using namespace vc;

std::string Script(const char* name) {
    return std::string(VANTAGE_CONTENT_DIR) + "/../tests/scripts/" + name;
}

struct ShotLine {
    float t = 0.0f;
    std::string weapon;
    int fired = 0, hits = 0, clip = 0, reserve = 0;
};

// The "trace weapons" lines of a run, each checked against the line format.
std::vector<ShotLine> Shots(const std::string& out) {
    std::vector<ShotLine> shots;
    std::istringstream lines(out);
    for (std::string text; std::getline(lines, text);) {
        if (text.rfind("trace weapons ", 0) != 0) continue;
        ShotLine s;
        char weapon[32] = {};
        const int read =
            std::sscanf(text.c_str(), "trace weapons t=%f weapon=%31s fired=%d hits=%d clip=%d reserve=%d",
                        &s.t, weapon, &s.fired, &s.hits, &s.clip, &s.reserve);
        EXPECT_EQ(read, 6) << "not the trace format: " << text;
        s.weapon = weapon;
        shots.push_back(s);
    }
    return shots;
}

class WeaponsRun : public VantageRun {
protected:
    // What the save store of the run's data folder holds, read the way the game reads it.
    struct Saved {
        std::map<int, int> granted;  // the raw flag under each round's decimal ID
        std::map<int, int> bought;   // the coins store, ID to count
        std::string loadout;         // the stored text
    };
    Saved ReadSave() const {
        Saved saved;
        engine::Runtime runtime({.headless = true, .dataDir = (dir / "data").string()});
        for (const int id : {WeaponItemIds::Mm9, WeaponItemIds::Mm762, WeaponItemIds::Cal12})
            saved.granted[id] = engine::PlayerPrefs::GetInt(std::to_string(id), 0);
        const std::optional<std::vector<int>> keys = BaseProfile::ResolveArray<int>("BoughtItemsKeys");
        const std::optional<std::vector<int>> values = BaseProfile::ResolveArray<int>("BoughtItemsValues");
        if (keys && values) {
            for (std::size_t i = 0; i < keys->size() && i < values->size(); ++i)
                saved.bought[(*keys)[i]] = (*values)[i];
        }
        saved.loadout =
            engine::PlayerPrefs::GetString(std::string(BaseProfile::SerializationPrefix) + "Loadout", "");
        return saved;
    }
    // Sets one count of the coins store, as spending rounds would.
    void SetBought(int id, int count) const {
        engine::Runtime runtime({.headless = true, .dataDir = (dir / "data").string()});
        std::vector<int> keys =
            BaseProfile::ResolveArray<int>("BoughtItemsKeys").value_or(std::vector<int>{});
        std::vector<int> values =
            BaseProfile::ResolveArray<int>("BoughtItemsValues").value_or(std::vector<int>{});
        for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i)
            if (keys[i] == id) values[i] = count;
        BaseProfile::StoreArray(values, "BoughtItemsValues");
        engine::PlayerPrefs::Save();
    }
};

TEST_F(WeaponsRun, TheShootScriptPicksThePistolAndHitsACrateAsTheCartridgeEmpties) {
    const Result run = Run(
        {"--scene", "Game", "--seconds", "8", "--input-script", Script("shoot.jsonl"), "--trace", "weapons"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<ShotLine> shots = Shots(run.out);
    int hits = 0;
    for (std::size_t i = 0; i < shots.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shots[i].weapon, "Glock");
        EXPECT_EQ(shots[i].fired, 1);
        EXPECT_EQ(shots[i].clip, 11 - static_cast<int>(i));
        EXPECT_EQ(shots[i].reserve, 48);
        if (i > 0) {
            EXPECT_GT(shots[i].t, shots[i - 1].t);
        }
        hits += shots[i].hits == 1 ? 1 : 0;
    }
    EXPECT_GE(hits, 3) << run.out;
}

TEST_F(WeaponsRun, AFirstStartGrantsTheStartingRoundsAndGunsAndASecondGrantsNothing) {
    const Result first = Run({"--scene", "Game", "--seconds", "2"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    Saved saved = ReadSave();
    const std::map<int, int> rounds = {
        {WeaponItemIds::Mm9, 60}, {WeaponItemIds::Mm762, 90}, {WeaponItemIds::Cal12, 24}};
    for (const auto& [id, count] : rounds) {
        SCOPED_TRACE(id);
        EXPECT_EQ(saved.granted[id], 1);
        EXPECT_EQ(saved.bought[id], count);
    }
    for (const int id : kStartingGuns) EXPECT_EQ(saved.bought[id], 1) << id;
    for (const char* key : {"\"WeaponSlot2\"", "\"WeaponSlot3\"", "\"WeaponSlot4\""})
        EXPECT_NE(saved.loadout.find(key), std::string::npos) << saved.loadout;
    EXPECT_NE(saved.loadout.find(std::to_string(WeaponItemIds::Glock)), std::string::npos) << saved.loadout;

    // Rounds spent since; the next start keeps what is left.
    SetBought(WeaponItemIds::Mm9, 7);
    const std::string loadout = saved.loadout;
    const Result second = Run({"--scene", "Game", "--seconds", "2"});
    ASSERT_EQ(second.exitCode, 0) << second.err;
    saved = ReadSave();
    EXPECT_EQ(saved.bought[WeaponItemIds::Mm9], 7);
    EXPECT_EQ(saved.bought[WeaponItemIds::Mm762], 90);
    EXPECT_EQ(saved.granted[WeaponItemIds::Mm9], 1);
    EXPECT_EQ(saved.loadout, loadout);
}

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* At(int x, int y) const {
        return &rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x)) *
                    3];
    }
};

Picture ReadPng(const std::filesystem::path& path) {
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(path.string().c_str(), &p.width, &p.height, &channels, 3);
    if (data == nullptr) return Picture{};
    p.rgb.assign(data, data + static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 3);
    stbi_image_free(data);
    return p;
}

// Pixels of a colour in a box of the screen (fractions of its width and height, from the top left).
template <class Colour>
int CountIn(const Picture& p, float x0, float y0, float x1, float y1, Colour colour) {
    int n = 0;
    for (int y = static_cast<int>(y0 * static_cast<float>(p.height));
         y < static_cast<int>(y1 * static_cast<float>(p.height)); ++y) {
        for (int x = static_cast<int>(x0 * static_cast<float>(p.width));
             x < static_cast<int>(x1 * static_cast<float>(p.width)); ++x) {
            const unsigned char* c = p.At(x, y);
            n += colour(c[0], c[1], c[2]) ? 1 : 0;
        }
    }
    return n;
}

TEST_F(WeaponsRun, TheGameScreenShowsTheCrosshairAndTheWeaponIcon) {
    const std::filesystem::path shot = dir / "w.png";
    const Result run = Run({"--scene", "Game", "--seconds", "3", "--screenshot", shot.string()}, true);
    if (RanHeadless(run)) GTEST_SKIP() << "no GL context can be made here";
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Picture p = ReadPng(shot);
    ASSERT_EQ(p.width, 1280);
    ASSERT_EQ(p.height, 720);
    const auto white = [](int r, int g, int b) { return r > 215 && g > 215 && b > 215; };
    // Unlit pure red: the crosshair on an auto-aim target (a crate ahead), never the lit jacket.
    const auto targetRed = [](int r, int g, int b) { return r > 240 && g < 12 && b < 12; };
    // The crosshair: white at the centre, or red where it slid onto a crate just above it.
    const int crosshair =
        CountIn(p, 0.46f, 0.36f, 0.54f, 0.54f, white) + CountIn(p, 0.46f, 0.36f, 0.54f, 0.54f, targetRed);
    EXPECT_GT(crosshair, 20);
    // The fists' icon in its tile left of the run button, below the aim area.
    EXPECT_GT(CountIn(p, 0.675f, 0.75f, 0.765f, 0.85f, white), 200);
}

}  // namespace
