// The procedural clip bank: every clip (the voices too) is real sound (finite, in range, not
// silent), the same on every run, the engine hum and the brake squeal loop without a jump, heavier guns sound
// longer and lower, and the reload is two clicks.
#include <gtest/gtest.h>

#include <algorithm>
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

// Checks the generated clips directly as arrays of samples, without a mixer or a device. One table
// pairs each generator call with the shortest and longest length it may give, and a single test
// runs the same checks over every row. The other tests compare samples inside one clip or between
// clips, using summed energy for loudness and sign changes for pitch. Each test builds its own
// clips, so no order between the tests matters.
struct SynthCase {
    const char* name;
    // A function and not a finished clip, so that the test can make the same sound twice and
    // compare the two results.
    std::function<AudioClipPtr()> make;
    float minSeconds, maxSeconds;
};

// The ranges are narrow where the call names a length (0.2 s must land in 0.19 to 0.21) and wide
// where the generator picks its own.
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
        {"gear click", [] { return ClipSynth::GearClick("Gear"); }, 0.05f, 0.2f},
        {"brake squeal", [] { return ClipSynth::BrakeSqueal("Squeal", 2100.0f, 0.8f); }, 0.79f, 0.81f},
        {"footstep", [] { return ClipSynth::Footstep("Step"); }, 0.1f, 0.3f},
        {"pistol shot", [] { return ClipSynth::Gunshot("Pistol", GunshotKind::Pistol); }, 0.15f, 0.4f},
        {"rifle shot", [] { return ClipSynth::Gunshot("Rifle", GunshotKind::Rifle); }, 0.25f, 0.6f},
        {"shotgun shot", [] { return ClipSynth::Gunshot("Shotgun", GunshotKind::Shotgun); }, 0.4f, 0.9f},
        {"reload clack", [] { return ClipSynth::ReloadClack(); }, 0.15f, 0.4f},
        {"metal tick", [] { return ClipSynth::MetalTick("Tick"); }, 0.05f, 0.2f},
        {"greeting", [] { return ClipSynth::Voice("Hey", VoiceLine::Greeting, 120.0f); }, 0.3f, 1.0f},
        {"scream", [] { return ClipSynth::Voice("Scream", VoiceLine::Alarm, 220.0f); }, 0.3f, 1.0f},
        {"cries", [] { return ClipSynth::Voice("Help", VoiceLine::RunOut, 220.0f); }, 0.3f, 1.0f},
        {"shout", [] { return ClipSynth::Voice("Shout", VoiceLine::Attack, 120.0f); }, 0.3f, 1.0f},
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
            // Checked before the peak is taken: std::max(peak, NaN) gives back peak, so a bad
            // sample would otherwise vanish from the result.
            ASSERT_TRUE(std::isfinite(clip->data()[i])) << c.name;
            peak = std::max(peak, std::fabs(clip->data()[i]));
        }
        EXPECT_GT(peak, 0.05f) << c.name;
        EXPECT_LE(peak, 1.0f) << c.name;
        AudioClipPtr again = c.make();
        // Compared sample for sample without tolerance, so a generator that carries random state
        // over from one call to the next fails here.
        EXPECT_TRUE(std::equal(clip->data(), clip->data() + clip->samples(), again->data())) << c.name;
    }
}

TEST(AudioClip, LoopedClipsWrapWithoutAJump) {
    // Pitch and length are chosen so that whole cycles do not fit: 73 Hz over 0.5 s is 36.5
    // cycles, and 1930 Hz over 0.63 s is about 1215.9.
    const struct {
        const char* name;
        AudioClipPtr clip;
    } kLoops[] = {
        {"engine hum", ClipSynth::EngineHum("Engine", 73.0f, 0.5f)},
        {"brake squeal", ClipSynth::BrakeSqueal("Squeal", 1930.0f, 0.63f)},
    };
    for (const auto& loop : kLoops) {
        const float* s = loop.clip->data();
        const int n = loop.clip->samples();
        // The clip sets its own limit: a squeal moves further between neighbouring samples than a
        // hum, so a fixed threshold would not suit both. The factor 1.01 leaves room for rounding.
        float largestStep = 0.0f;
        for (int i = 1; i < n; ++i) largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
        // Wrapping from the last sample to the first is no bigger a step than any inside the clip.
        EXPECT_LE(std::fabs(s[0] - s[n - 1]), largestStep * 1.01f) << loop.name;
    }
}

// Sum of squares over [from, to) seconds.
float Energy(const AudioClip& clip, float from, float to) {
    // Both ends are cut to the clip, so a window past its end sums nothing and gives 0. At 8000
    // Hz, 0.25 to 0.5 s covers samples 2000 up to but not including 4000.
    const int a = std::max(0, static_cast<int>(from * clip.frequency()));
    const int b = std::min(clip.samples(), static_cast<int>(to * clip.frequency()));
    float sum = 0.0f;
    for (int i = a; i < b; ++i) sum += clip.data()[i] * clip.data()[i];
    return sum;
}

// Sign changes a second: high for a bright sound, low for a deep one.
float Crossings(const AudioClip& clip) {
    // A plain 100 Hz tone changes sign twice a cycle and so scores about 200. Zero counts as
    // positive, and dividing by the length makes clips of different lengths comparable.
    int changes = 0;
    for (int i = 1; i < clip.samples(); ++i)
        changes += (clip.data()[i] < 0.0f) != (clip.data()[i - 1] < 0.0f);
    return static_cast<float>(changes) / clip.length();
}

TEST(AudioClip, HeavierGunsSoundLongerAndLower) {
    // Ordered from lightest to heaviest, because the loop compares each shot with the one before
    // it.
    const AudioClipPtr shots[] = {ClipSynth::Gunshot("Pistol", GunshotKind::Pistol),
                                  ClipSynth::Gunshot("Rifle", GunshotKind::Rifle),
                                  ClipSynth::Gunshot("Shotgun", GunshotKind::Shotgun)};
    for (int i = 0; i < 3; ++i) {
        const AudioClip& shot = *shots[i];
        // The transient: the first 10 ms are the loudest stretch of the shot.
        EXPECT_GT(Energy(shot, 0.0f, 0.01f), Energy(shot, 0.05f, 0.06f) * 2.0f) << i;
        // The pistol comes first and has no lighter gun to be measured against.
        if (i == 0) continue;
        const AudioClip& lighter = *shots[i - 1];
        EXPECT_GT(shot.length(), lighter.length()) << i;
        EXPECT_LT(Crossings(shot), Crossings(lighter)) << i;
    }
    // The last argument is the seed, which the shots above leave at its default. The same kind
    // with another seed must differ in at least one sample.
    EXPECT_FALSE(std::equal(shots[0]->data(), shots[0]->data() + shots[0]->samples(),
                            ClipSynth::Gunshot("Other", GunshotKind::Pistol, 99)->data()))
        << "the seed gives another burst";
}

TEST(AudioClip, TheReloadIsTwoClicksWithAGapBetween) {
    const AudioClipPtr clack = ClipSynth::ReloadClack();
    const float first = Energy(*clack, 0.0f, 0.01f);
    // The gap window is 20 ms and the click windows are 10 ms. Five times the summed energy
    // therefore means ten times the average power.
    const float gap = Energy(*clack, 0.09f, 0.11f);
    const float second = Energy(*clack, 0.12f, 0.13f);
    EXPECT_GT(first, gap * 5.0f);
    EXPECT_GT(second, gap * 5.0f);
}

TEST(AudioClip, BadInputIsRefusedOrCleaned) {
    // Has to exist before the call below, since the count covers what is logged while it is
    // capturing.
    LogCapture log;
    EXPECT_EQ(AudioClip::Create("broken", 0, {0.1f}), nullptr);
    EXPECT_EQ(log.Count("no valid sample rate"), 1);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One sample for each rule: NaN becomes 0, 3.0 is cut to 1, -2.0 is cut to -1, and 0.25 is in
    // range and stays as it is.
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
