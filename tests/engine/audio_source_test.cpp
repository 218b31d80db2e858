// Audio sources through the mixer: one-shot and looping playback ending on time with the null back
// end, stopping with the object, volume, mute, pitch and position reaching the mixed samples, and
// the SDL device paths (dummy and disk drivers).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_synth.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "support/headless_world.h"

namespace engine {
namespace {

// Plays a half-second tone through audio sources and watches the result from two sides. Tests
// about time step the headless world and ask the source or the mixer what is still playing, while
// tests about loudness and panning pull blocks straight from the mixer and measure the peak of
// each channel. Sources and mixer meet in AudioMixer::Current(), so a voice left running would add
// to the next measurement within a test. The last test stands outside the fixture because it needs
// a runtime that is not headless.
class AudioWorld : public HeadlessWorld {
protected:
    AudioSource* MakeSource(const char* name = "Speaker") {
        GameObject* g = GameObject::Create(name);
        auto* s = g->AddComponent<AudioSource>();
        s->clip = tone;
        return s;
    }
    // Peak of each channel over one mixed block of 0.1 s.
    std::pair<float, float> MixPeaks() {
        // A tenth of a second of frames with two floats each, left at even and right at odd
        // indices. A rate of 48000 would give 4800 frames and 9600 floats.
        std::vector<float> buffer(static_cast<std::size_t>(AudioMixer::kOutputRate / 10) * 2);
        AudioMixer::Current()->Mix(buffer);
        float l = 0.0f, r = 0.0f;
        for (std::size_t i = 0; i < buffer.size(); i += 2) {
            l = std::max(l, std::fabs(buffer[i]));
            r = std::max(r, std::fabs(buffer[i + 1]));
        }
        return {l, r};
    }

    // 0.5 s at amplitude 0.5.
    AudioClipPtr tone = ClipSynth::Beep("Tone", 440.0f, 0.5f, 0.5f);
};

TEST_F(AudioWorld, OneShotEndsWithItsClipWhileALoopGoesOn) {
    struct Case {
        const char* name;
        bool loop;
        bool viaOneShot;
        bool playingAfterEnd;
    };
    // The third row shows that PlayOneShot ignores the loop flag of its source: the sound still
    // ends with the clip.
    const Case cases[] = {
        {"play once", false, false, false},
        {"loop", true, false, true},
        {"one shot on a looping source", true, true, false},
    };
    for (const Case& c : cases) {
        AudioSource* s = MakeSource(c.name);
        s->loop = c.loop;
        if (c.viaOneShot) s->PlayOneShot(tone);
        else s->Play();
        EXPECT_TRUE(s->isPlaying()) << c.name;
        // The checks fall on both sides of the clip's end at 0.5 s: at 0.4 s everything plays, at
        // 0.6 s only the loop does, and at 1.6 s the loop has gone past the end three times.
        StepSeconds(0.4f);
        EXPECT_TRUE(s->isPlaying()) << c.name;
        StepSeconds(0.2f);
        EXPECT_EQ(s->isPlaying(), c.playingAfterEnd) << c.name;
        StepSeconds(1.0f);
        EXPECT_EQ(s->isPlaying(), c.playingAfterEnd) << c.name;
        s->Stop();
        EXPECT_FALSE(s->isPlaying()) << c.name;
    }
}

TEST_F(AudioWorld, PitchChangesHowLongAClipLasts) {
    AudioSource* s = MakeSource();
    // Double pitch runs the 0.5 s clip out in 0.25 s, so it is over by 0.3 s. Half pitch stretches
    // it to 1 s, so it still plays at 0.9 s.
    s->pitch = 2.0f;
    s->Play();
    StepSeconds(0.3f);
    EXPECT_FALSE(s->isPlaying());
    s->pitch = 0.5f;
    s->Play();
    StepSeconds(0.9f);
    EXPECT_TRUE(s->isPlaying());
    // The time is the position inside the clip and not the time since Play: 0.9 s at pitch 0.5 is
    // 0.45 s of clip.
    EXPECT_NEAR(s->time(), 0.45f, 0.03f);
}

TEST_F(AudioWorld, DisablingDeactivatingOrDestroyingStopsTheSound) {
    const std::vector<std::pair<const char*, std::function<void(AudioSource*)>>> cases = {
        {"component disabled", [](AudioSource* s) { s->SetEnabled(false); }},
        {"object deactivated", [](AudioSource* s) { s->gameObject()->SetActive(false); }},
        {"object destroyed", [](AudioSource* s) { Object::Destroy(s->gameObject()); }},
    };
    for (const auto& [name, stop] : cases) {
        AudioSource* s = MakeSource(name);
        s->loop = true;
        s->Play();
        s->PlayOneShot(tone);
        // Play and PlayOneShot take a voice each, and both have to go. The exact count also fails
        // if an earlier case left a voice behind.
        ASSERT_EQ(AudioMixer::Current()->activeVoices(), 2) << name;
        stop(s);
        // One frame passes before the count, so the voices need not be gone inside the call
        // itself.
        Step();
        EXPECT_EQ(AudioMixer::Current()->activeVoices(), 0) << name;
    }
}

TEST_F(AudioWorld, VolumeAndMuteReachTheMixedSamples) {
    AudioSource* s = MakeSource();
    // Five blocks of 0.1 s are mixed here, as long as the whole clip. Without the loop the tone
    // would run out and the last check would fail.
    s->loop = true;
    s->Play();
    auto [l, r] = MixPeaks();
    EXPECT_NEAR(l, 0.5f, 0.02f);
    EXPECT_NEAR(r, 0.5f, 0.02f);
    s->volume = 0.4f;
    MixPeaks();  // the change glides in over one block
    std::tie(l, r) = MixPeaks();
    // Amplitude 0.5 times volume 0.4 gives 0.2.
    EXPECT_NEAR(l, 0.2f, 0.01f);
    s->mute = true;
    // The mute gets a block to take effect as well; the block after it must be exactly zero.
    MixPeaks();
    std::tie(l, r) = MixPeaks();
    EXPECT_EQ(l, 0.0f);
    EXPECT_EQ(r, 0.0f);
    EXPECT_TRUE(s->isPlaying());  // muted, still running
}

TEST_F(AudioWorld, PositionalSoundsFadeWithDistanceAndPanToTheirSide) {
    GameObject* ears = GameObject::Create("Ears");
    AudioListener* listener = ears->AddComponent<AudioListener>();
    struct Case {
        const char* name;
        Vector3 at;
        float spatialBlend;
        float left, right;
    };
    // Loudness falls as one over the distance: 0.5 / 10 gives 0.05 and 0.5 / 5 gives 0.1. A sound
    // straight to one side leaves the other channel silent. Half blend mixes the plain 0.5 and the
    // positional 0 equally, hence 0.25.
    const Case cases[] = {
        {"plain sound far away", {0, 0, 400}, 0.0f, 0.5f, 0.5f},
        {"inside min distance", {0, 0, 0.5f}, 1.0f, 0.5f, 0.5f},
        {"ahead at 10 m", {0, 0, 10}, 1.0f, 0.05f, 0.05f},
        {"right at 10 m", {10, 0, 0}, 1.0f, 0.0f, 0.05f},
        {"left at 5 m", {-5, 0, 0}, 1.0f, 0.1f, 0.0f},
        {"beyond max distance", {0, 0, 600}, 1.0f, 0.0f, 0.0f},
        {"half blend beyond max", {0, 0, 600}, 0.5f, 0.25f, 0.25f},
    };
    for (const Case& c : cases) {
        AudioSource* s = MakeSource(c.name);
        s->transform().SetPosition(c.at);
        s->spatialBlend = c.spatialBlend;
        s->loop = true;
        s->Play();
        auto [l, r] = MixPeaks();
        EXPECT_NEAR(l, c.left, 0.01f) << c.name;
        EXPECT_NEAR(r, c.right, 0.01f) << c.name;
        // The sources loop, so one left running would add its tone to the peaks of the next case.
        s->Stop();
    }
    // Without a listener a positional sound is heard plainly.
    listener->SetEnabled(false);
    AudioSource* s = MakeSource();
    s->transform().SetPosition({0, 0, 600});
    s->spatialBlend = 1.0f;
    s->Play();
    // At 600 m this sound was silent in the table above, so a full 0.5 can only come from the
    // plain path.
    EXPECT_NEAR(MixPeaks().first, 0.5f, 0.02f);
}

TEST_F(AudioWorld, ACopyTakesTheSettingsButNotThePlayback) {
    // Made as a template, so the original holds settings to copy while the checks on playback look
    // at the copy.
    GameObject* original = GameObject::CreateTemplate("Horn");
    auto* s = original->AddComponent<AudioSource>();
    s->clip = tone;
    s->volume = 0.3f;
    s->loop = true;
    GameObject* copy = Instantiate(original);
    auto* c = copy->GetComponent<AudioSource>();
    EXPECT_EQ(c->clip, tone);
    EXPECT_FLOAT_EQ(c->volume, 0.3f);
    EXPECT_FALSE(c->isPlaying());
    c->Play();
    EXPECT_TRUE(c->isPlaying());
    // Starting the copy must not start the original: the two share the clip but not the playing
    // state.
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioWorld, ManySoundsAtOnceNeverStealALoop) {
    AudioSource* engine = MakeSource("Engine");
    engine->loop = true;
    engine->Play();
    AudioSource* s = MakeSource("Crowd");
    // With the loop already running, this asks for 11 voices more than the mixer holds, so some
    // one-shots have to give way.
    for (int i = 0; i < AudioMixer::kMaxVoices + 10; ++i) s->PlayOneShot(tone);
    EXPECT_EQ(AudioMixer::Current()->activeVoices(), AudioMixer::kMaxVoices);
    EXPECT_TRUE(engine->isPlaying());
    // Longer than the 0.5 s clip, so every one-shot has ended and only the loop may be left.
    StepSeconds(0.6f);
    EXPECT_TRUE(engine->isPlaying());
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioWorld, PlayClipAtPointCleansUpAfterTheClip) {
    AudioSource::PlayClipAtPoint(tone, {1, 2, 3}, 0.7f);
    GameObject* holder = GameObject::Find("One shot audio");
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(holder->GetComponent<AudioSource>()->isPlaying());
    EXPECT_EQ(holder->transform().position(), Vector3(1, 2, 3));
    // Nobody holds or destroys the object here; it has to remove itself once the 0.5 s clip is
    // over.
    StepSeconds(0.6f);
    EXPECT_EQ(GameObject::Find("One shot audio"), nullptr);
    EXPECT_EQ(AudioMixer::Current()->activeVoices(), 0);
    AudioSource::PlayClipAtPoint(nullptr, {}, 1.0f);  // no clip: nothing at all
    EXPECT_EQ(GameObject::Find("One shot audio"), nullptr);
}

TEST_F(AudioWorld, DummyDriverTakesTheMix) {
    AudioMixer* mixer = AudioMixer::Current();
    ASSERT_FALSE(mixer->deviceOpen());  // headless starts silent
    ASSERT_TRUE(mixer->OpenDevice("dummy"));
    AudioSource* s = MakeSource();
    s->Play();
    Step(3);
    // Three frames must be enough to hand the device at least the target amount.
    EXPECT_GE(mixer->framesQueued(), AudioMixer::kTargetQueuedFrames);
    mixer->CloseDevice();
    EXPECT_FALSE(mixer->deviceOpen());
}

TEST_F(AudioWorld, UnknownDriverFallsBackToSilence) {
    AudioMixer* mixer = AudioMixer::Current();
    // Failing to open is an ordinary result, reported by the return value, and the mixer stays
    // usable afterwards.
    EXPECT_FALSE(mixer->OpenDevice("no-such-driver"));
    AudioSource* s = MakeSource();
    s->Play();
    StepSeconds(0.6f);
    EXPECT_FALSE(s->isPlaying());  // the clock still runs the clip out
}

TEST_F(AudioWorld, DiskDriverWritesTheMixedSamples) {
    const std::string file = dataDir + "/mix.raw";
    AudioMixer* mixer = AudioMixer::Current();
    ASSERT_TRUE(mixer->OpenDevice("disk", file.c_str()));
    AudioSource* s = MakeSource();
    s->Play();
    // A single frame is enough to put some of the tone in the queue, and the peak check needs no
    // more than that.
    Step();
    // The disk driver drains the queue at the playback rate.
    for (int i = 0; i < 300 && mixer->queuedFrames() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Closed before the file is read, so that the driver is no longer writing to it. The wait
    // above gives up after 300 rounds of 10 ms, about 3 s.
    mixer->CloseDevice();
    std::ifstream in(file, std::ios::binary);
    std::vector<float> samples;
    // The file is read as bare floats without a header; a short read at the end stops the loop.
    float v = 0.0f;
    while (in.read(reinterpret_cast<char*>(&v), sizeof v)) samples.push_back(v);
    ASSERT_FALSE(samples.empty());
    float peak = 0.0f;
    for (float x : samples) peak = std::max(peak, std::fabs(x));
    EXPECT_NEAR(peak, 0.5f, 0.05f);
}

// A windowed run opens the default device by itself (the tests' driver is "dummy").
TEST(AudioDevice, AWindowedRuntimeOpensTheDefaultDevice) {
    // mkdtemp writes the final name over the X characters in place, so it needs a string that can
    // be modified.
    std::string dir = (std::filesystem::temp_directory_path() / "vantage-audio-XXXXXX").string();
    ASSERT_NE(::mkdtemp(dir.data()), nullptr);
    {
        RuntimeOptions options;
        options.headless = false;
        options.dataDir = dir;
        // Lives only inside this block, so the runtime is shut down before its data directory is
        // deleted.
        Runtime runtime(options);
        AudioMixer* mixer = AudioMixer::Current();
        ASSERT_NE(mixer, nullptr);
        EXPECT_TRUE(mixer->deviceOpen());
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
