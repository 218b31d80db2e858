// The procedural clip bank: every clip is real sound (finite, in range, not silent), the same on
// every run, and the engine hum loops without a jump.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/clip_synth.h"
#include "engine/core/log.h"

namespace engine {
namespace {

struct SynthCase {
    const char* name;
    std::function<AudioClipPtr()> make;
    float minSeconds, maxSeconds;
};

std::vector<SynthCase> SynthCases() {
    return {
        {"click", [] { return ClipSynth::Click(); }, 0.01f, 0.1f},
        {"beep", [] { return ClipSynth::Beep("Beep", 880.0f, 0.2f); }, 0.19f, 0.21f},
        {"two tone", [] { return ClipSynth::TwoTone("Horn", 400.0f, 500.0f, 0.6f); }, 0.59f, 0.61f},
        {"whoosh", [] { return ClipSynth::Whoosh("Whoosh", 0.4f); }, 0.39f, 0.41f},
        {"explosion", [] { return ClipSynth::Explosion("Boom", 1.5f); }, 1.49f, 1.51f},
        {"light impact", [] { return ClipSynth::Impact("Tap", 0.0f); }, 0.1f, 0.5f},
        {"heavy impact", [] { return ClipSynth::Impact("Crash", 1.0f); }, 0.1f, 0.5f},
        {"engine hum", [] { return ClipSynth::EngineHum("Engine", 60.0f, 1.0f); }, 0.99f, 1.01f},
        {"footstep", [] { return ClipSynth::Footstep("Step"); }, 0.1f, 0.3f},
    };
}

TEST(AudioClip, SynthesisedClipsAreAudibleBoundedAndRepeatable) {
    for (const SynthCase& c : SynthCases()) {
        AudioClipPtr clip = c.make();
        ASSERT_TRUE(clip) << c.name;
        EXPECT_EQ(clip->frequency(), ClipSynth::kSampleRate) << c.name;
        EXPECT_GE(clip->length(), c.minSeconds) << c.name;
        EXPECT_LE(clip->length(), c.maxSeconds) << c.name;
        float peak = 0.0f;
        for (int i = 0; i < clip->samples(); ++i) {
            ASSERT_TRUE(std::isfinite(clip->data()[i])) << c.name;
            peak = std::max(peak, std::fabs(clip->data()[i]));
        }
        EXPECT_GT(peak, 0.05f) << c.name;
        EXPECT_LE(peak, 1.0f) << c.name;
        AudioClipPtr again = c.make();
        EXPECT_TRUE(std::equal(clip->data(), clip->data() + clip->samples(), again->data())) << c.name;
    }
}

TEST(AudioClip, EngineHumLoopsWithoutAJump) {
    AudioClipPtr hum = ClipSynth::EngineHum("Engine", 73.0f, 0.5f);
    const float* s = hum->data();
    const int n = hum->samples();
    float largestStep = 0.0f;
    for (int i = 1; i < n; ++i) largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
    // Wrapping from the last sample to the first is no bigger a step than any inside the clip.
    EXPECT_LE(std::fabs(s[0] - s[n - 1]), largestStep * 1.01f);
}

TEST(AudioClip, BadInputIsRefusedOrCleaned) {
    LogCapture log;
    EXPECT_EQ(AudioClip::Create("broken", 0, {0.1f}), nullptr);
    EXPECT_EQ(log.Count("no valid sample rate"), 1);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    AudioClipPtr clip = AudioClip::Create("odd", 8000, {nan, 3.0f, -2.0f, 0.25f});
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->data()[0], 0.0f);
    EXPECT_EQ(clip->data()[1], 1.0f);
    EXPECT_EQ(clip->data()[2], -1.0f);
    EXPECT_EQ(clip->data()[3], 0.25f);
    EXPECT_FLOAT_EQ(clip->length(), 4.0f / 8000.0f);
}

}  // namespace
}  // namespace engine
