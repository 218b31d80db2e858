// The small sound components: sources following the volume settings, the mute-like toggle with its
// slider, the slider showing the setting, the settings panel re-applying the stored volumes, and the
// plain one-shot player going by the settings alone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_synth.h"
#include "engine/prelude.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "framework/sound/base_sound_controller.h"
#include "framework/sound/local_sound_manager.h"
#include "framework/sound/sound_button_toggle.h"
#include "framework/sound/sound_manager.h"
#include "framework/sound/sound_slider_controller.h"
#include "support/headless_world.h"

namespace vc {
namespace {

using SoundType = SoundManager::SoundType;

class SoundControls : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        ResetSettings();
    }
    // SoundManager lives for the whole process: every case starts from the same settings.
    static void ResetSettings() {
        SoundManager& s = sound();
        s.SetSoundMuted(false);
        s.SetGameSoundMuted(false);
        s.SetMusicMuted(false);
        s.SetSoundValue(0.8f);
        s.SetMusicValue(0.5f);
    }
    static SoundManager& sound() { return SoundManager::instance(); }
    // An inactive object, so fields can be set before the components wake.
    static GameObject* Host(const char* name) {
        GameObject* g = GameObject::Create(name);
        g->SetActive(false);
        return g;
    }
};

TEST_F(SoundControls, SourcesFollowTheirChannelAndTheMusicSetting) {
    struct Case {
        const char* name;
        bool inGame, music;
        float atStart, afterPause, afterSoundMute;
    };
    // VolumeEffect 0.5; sound 0.8, music 0.5; then the pause, the sound mute, and a setting of 0.6.
    const Case cases[] = {
        {"effect", false, false, 0.4f, 0.4f, 0.0f},
        {"game effect", true, false, 0.4f, 0.0f, 0.0f},
        {"game music player", true, true, 0.2f, 0.0f, 0.0f},
        {"music player", false, true, 0.2f, 0.2f, 0.0f},
    };
    for (const Case& c : cases) {
        ResetSettings();
        GameObject* g = Host(c.name);
        auto* source = g->AddComponent<AudioSource>();
        auto* controller = g->AddComponent<BaseSoundController>();
        controller->VolumeEffect = 0.5f;
        controller->IsInGameSound = c.inGame;
        controller->IsMusicPlayer = c.music;
        g->SetActive(true);
        EXPECT_FLOAT_EQ(source->volume, c.atStart) << c.name;
        sound().SetGameSoundMuted(true);
        EXPECT_FLOAT_EQ(source->volume, c.afterPause) << c.name;
        sound().SetSoundMuted(true);
        EXPECT_FLOAT_EQ(source->volume, c.afterSoundMute) << c.name;
        sound().SetSoundMuted(false);
        sound().SetGameSoundMuted(false);
        sound().SetSoundValue(0.6f);
        EXPECT_FLOAT_EQ(source->volume, c.music ? 0.15f : 0.3f) << c.name;
    }
}

TEST_F(SoundControls, AControllerWithoutSourceOrWhoseSourceIsGoneDoesNothing) {
    GameObject* lone = GameObject::Create("Lone");
    lone->AddComponent<BaseSoundController>();
    GameObject* g = GameObject::Create("Speaker");
    auto* source = g->AddComponent<AudioSource>();
    g->AddComponent<BaseSoundController>();
    Object::Destroy(source);
    Object::Destroy(lone);
    Step();
    sound().SetSoundValue(0.2f);  // neither listener may touch anything
    EXPECT_FLOAT_EQ(sound().GetSoundValue(), 0.2f);
}

TEST_F(SoundControls, TheToggleMutesRestoresAndMovesItsSlider) {
    GameObject* sliderObject = GameObject::Create("Slider");
    auto* slider = sliderObject->AddComponent<Slider>();
    GameObject* g = Host("MusicToggle");
    auto* toggle = g->AddComponent<Toggle>();
    auto* sbt = g->AddComponent<SoundButtonToggle>();
    sbt->Type = SoundType::Music;
    sbt->ValueSlider = slider;
    int toggleEvents = 0;
    toggle->onValueChanged.Add([&](bool) { ++toggleEvents; });
    g->SetActive(true);
    Step();
    EXPECT_TRUE(toggle->isOn());  // music at 0.5
    slider->SetValue(0.5f);

    sbt->ToggleAction(false);
    EXPECT_FLOAT_EQ(sound().GetMusicValue(), 0.0f);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    EXPECT_FALSE(toggle->isOn());  // shown through the change event

    // Switched on while the setting is 0: half volume, and the slider at 0 follows.
    sbt->ToggleAction(true);
    EXPECT_FLOAT_EQ(sound().GetMusicValue(), 0.5f);
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    EXPECT_TRUE(toggle->isOn());

    // Switched on with a setting above 0: the setting stays and a slider above 0 is left alone.
    sound().SetMusicValue(0.7f);
    slider->SetValue(0.3f);
    sbt->ToggleAction(true);
    EXPECT_FLOAT_EQ(sound().GetMusicValue(), 0.7f);
    EXPECT_FLOAT_EQ(slider->value(), 0.3f);
    EXPECT_EQ(toggleEvents, 0);  // showing the setting never calls the toggle's handlers
}

TEST_F(SoundControls, TheSliderShowsTheStoredSettingWhenCreated) {
    const std::pair<SoundType, float> cases[] = {
        {SoundType::Sound, 0.8f}, {SoundType::GameSound, 0.8f}, {SoundType::Music, 0.5f}};
    for (const auto& [type, expected] : cases) {
        GameObject* g = Host("Slider");
        auto* slider = g->AddComponent<Slider>();
        int events = 0;
        slider->onValueChanged.Add([&](float) { ++events; });
        g->AddComponent<SoundSliderController>()->SoundType = type;
        g->SetActive(true);
        EXPECT_FLOAT_EQ(slider->value(), expected);
        EXPECT_EQ(events, 0);
    }
}

TEST_F(SoundControls, TheSettingsPanelReappliesTheStoredVolumesAtStart) {
    // The process-wide manager keeps its listeners after this test: they must go quiet with it.
    auto calls = std::make_shared<std::vector<std::string>>();
    std::weak_ptr<std::vector<std::string>> record = calls;
    auto listener = [record](const char* channel) {
        return [record, channel](float v) {
            if (auto c = record.lock()) c->push_back(channel + std::to_string(v).substr(0, 3));
        };
    };
    sound().AddValueChangeByType(SoundType::Sound, listener("S"));
    sound().AddValueChangeByType(SoundType::Music, listener("M"));
    auto* panel = GameObject::Create("Settings")->AddComponent<LocalSoundManager>();
    Step();
    EXPECT_EQ(*calls, (std::vector<std::string>{"S0.8", "M0.5"}));
    panel->SetMusicVolume(0.25f);
    panel->SetSoundVolume(0.1f);
    EXPECT_FLOAT_EQ(sound().GetMusicValue(), 0.25f);
    EXPECT_FLOAT_EQ(sound().GetSoundValue(), 0.1f);
}

TEST_F(SoundControls, PlainOneShotsUseTheirChannelsSettingWhateverTheMutes) {
    AudioClipPtr clip = ClipSynth::Click();
    struct Case {
        const char* name;
        SoundType type;
        float volume;
    };
    const Case cases[] = {
        {"sound", SoundType::Sound, 0.8f},
        {"game sound", SoundType::GameSound, 0.8f},
        {"music", SoundType::Music, 0.5f},
    };
    auto playedVolume = [&](SoundType type) {
        SoundManager::PlaySoundAtPosition(clip, {1, 0, 0}, type);
        GameObject* player = GameObject::Find("One shot audio");
        const float volume = player != nullptr ? player->GetComponent<AudioSource>()->volume : -1.0f;
        Step(5);  // the click is over and its object gone
        return volume;
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(playedVolume(c.type), c.volume) << c.name;
        ASSERT_EQ(GameObject::Find("One shot audio"), nullptr) << c.name;
        // Every mute switch on, the pause's game-sound mute among them: the setting still plays.
        sound().SetSoundMuted(true);
        sound().SetGameSoundMuted(true);
        sound().SetMusicMuted(true);
        EXPECT_FLOAT_EQ(playedVolume(c.type), c.volume) << c.name << " muted";
        ResetSettings();
    }
}

}  // namespace
}  // namespace vc
