// Sound settings: saved volumes, mute switches and the effective volumes delivered to listeners.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/prelude.h"
#include "engine/storage/player_prefs.h"
#include "framework/sound/sound_manager.h"
#include "support/headless_world.h"

namespace vc {
namespace {

using SoundType = SoundManager::SoundType;

// Every call of the three events, in order: "S0.5", "G0", "M1", ...
class SoundEvents : public HeadlessWorld {
protected:
    // All three channels write to one list, so the order between channels is checked along with
    // the values.
    void Listen(SoundManager& manager) {
        manager.AddValueChangeByType(SoundType::Sound, [this](float v) { Record("S", v); });
        manager.AddValueChangeByType(SoundType::GameSound, [this](float v) { Record("G", v); });
        manager.AddValueChangeByType(SoundType::Music, [this](float v) { Record("M", v); });
    }
    // to_string prints six decimals, which are trimmed: 0.500000 becomes "0.5", while 0.000000
    // becomes "0." and then "0". The decimal point stops the trimming, so zeros before it are safe
    // from removal.
    void Record(const char* channel, float value) {
        std::string text = std::to_string(value);
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
        calls.push_back(channel + text);
    }
    std::vector<std::string> calls;
};

TEST_F(SoundEvents, FreshProfileStartsAtFullVolume) {
    SoundManager manager;
    EXPECT_FLOAT_EQ(manager.GetSoundValue(), 1.0f);
    EXPECT_FLOAT_EQ(manager.GetMusicValue(), 1.0f);
    EXPECT_FALSE(manager.SoundMuted() || manager.GameSoundMuted() || manager.MusicMuted());
}

TEST_F(SoundEvents, SoundVolumeIsSavedAsDoubleAndReadNextRun) {
    {
        // The inner scope ends this manager's life, so the values read below can only come from
        // what was stored.
        SoundManager manager;
        Listen(manager);
        manager.SetSoundValue(0.5f);
        // One setting feeds two channels: a change of the sound volume is delivered to Sound and
        // then to GameSound.
        EXPECT_EQ(calls, (std::vector<std::string>{"S0.5", "G0.5"}));
        manager.SetMusicValue(0.25f);
    }
    // Sound is stored as a double and music as a single, and the type name is part of the text.
    // Both numbers are exact in binary, so no rounding digits show up in it.
    EXPECT_EQ(PlayerPrefs::GetString("v1_3_SoundVolume"), "{\"$content\":0.5,\"$type\":\"System.Double\"}");
    EXPECT_EQ(PlayerPrefs::GetString("v1_3_MusicVolume"), "{\"$content\":0.25,\"$type\":\"System.Single\"}");
    SoundManager nextRun;
    EXPECT_FLOAT_EQ(nextRun.GetSoundValue(), 0.5f);
    EXPECT_FLOAT_EQ(nextRun.GetMusicValue(), 0.25f);
}

// Sound and GameSound share a volume but have separate mutes. Switching either mute delivers both
// channels again, so muting sound gives S0 together with an unchanged G0.8. Music stands alone and
// delivers a single call.
TEST_F(SoundEvents, MutesDeliverZeroAndKeepTheSetting) {
    struct Case {
        const char* name;
        void (SoundManager::*mute)(bool);
        std::vector<std::string> onMute;
        std::vector<std::string> onUnmute;
    };
    const std::vector<Case> cases = {
        {"sound", &SoundManager::SetSoundMuted, {"S0", "G0.8"}, {"S0.8", "G0.8"}},
        {"game sound", &SoundManager::SetGameSoundMuted, {"S0.8", "G0"}, {"S0.8", "G0.8"}},
        {"music", &SoundManager::SetMusicMuted, {"M0"}, {"M0.6"}},
    };
    for (const Case& c : cases) {
        SoundManager manager;
        // Set before Listen, so these changes are not recorded; the clear below drops what the
        // previous case left.
        manager.SetSoundValue(0.8f);
        manager.SetMusicValue(0.6f);
        Listen(manager);
        calls.clear();
        (manager.*c.mute)(true);
        EXPECT_EQ(calls, c.onMute) << c.name;
        EXPECT_FLOAT_EQ(manager.GetSoundValue(), 0.8f) << c.name;
        EXPECT_FLOAT_EQ(manager.GetMusicValue(), 0.6f) << c.name;
        calls.clear();
        (manager.*c.mute)(false);
        EXPECT_EQ(calls, c.onUnmute) << c.name;
    }
    // A volume change while muted still reaches the setting, not the listeners' volume.
    SoundManager manager;
    manager.SetMusicMuted(true);
    Listen(manager);
    calls.clear();
    manager.SetMusicValue(0.3f);
    EXPECT_EQ(calls, (std::vector<std::string>{"M0"}));
    EXPECT_FLOAT_EQ(manager.GetValueByType(SoundType::Music), 0.3f);
}

// The new volume is passed as the argument and stored only after the listeners return. A listener
// that asks the manager instead gets the old one, here 0.2 while 0.7 is on its way.
TEST_F(SoundEvents, ListenersSeeThePreviousSettingWhileCalled) {
    SoundManager manager;
    manager.SetSoundValue(0.2f);
    float seen = -1.0f;
    manager.AddValueChangeByType(SoundType::Sound, [&](float) { seen = manager.GetSoundValue(); });
    manager.SetSoundValue(0.7f);
    EXPECT_FLOAT_EQ(seen, 0.2f);
    EXPECT_FLOAT_EQ(manager.GetSoundValue(), 0.7f);
}

TEST_F(SoundEvents, ByTypeAccessRoutesMusicApartFromSound) {
    SoundManager manager;
    Listen(manager);
    manager.SetValueByType(0.4f, SoundType::Music);
    // Setting by GameSound changes the shared sound volume, so Sound hears it too and both types
    // read back 0.9.
    manager.SetValueByType(0.9f, SoundType::GameSound);
    EXPECT_EQ(calls, (std::vector<std::string>{"M0.4", "S0.9", "G0.9"}));
    EXPECT_FLOAT_EQ(manager.GetValueByType(SoundType::Music), 0.4f);
    EXPECT_FLOAT_EQ(manager.GetValueByType(SoundType::Sound), 0.9f);
    EXPECT_FLOAT_EQ(manager.GetValueByType(SoundType::GameSound), 0.9f);
    const auto& soundList = manager.AddValueChangeByType(SoundType::Music, [](float) {});
    EXPECT_EQ(&soundList, &manager.SoundChanged);
    EXPECT_EQ(manager.MusicChanged.size(), 2u);
}

TEST_F(SoundEvents, DamagedStoredVolumesAreBroughtIntoRange) {
    // Written before the manager exists, so that it meets them as stored values. 7.5 is brought
    // down to 1 and -2 up to 0, with one message for each.
    PlayerPrefs::SetString("v1_3_SoundVolume", "{\"$content\":7.5,\"$type\":\"System.Double\"}");
    PlayerPrefs::SetString("v1_3_MusicVolume", "{\"$content\":-2.0,\"$type\":\"System.Single\"}");
    LogCapture log;
    SoundManager manager;
    EXPECT_FLOAT_EQ(manager.GetSoundValue(), 1.0f);
    EXPECT_FLOAT_EQ(manager.GetMusicValue(), 0.0f);
    EXPECT_EQ(log.Count("outside 0..1"), 2);

    manager.SetSoundValue(std::numeric_limits<float>::quiet_NaN());  // not a number: the setting stays
    EXPECT_FLOAT_EQ(manager.GetSoundValue(), 1.0f);
}

}  // namespace
}  // namespace vc
