/*
 * Builds sound effects as mono sample arrays from sines, filtered noise and exponential decays.
 * The builders size a buffer with Frames, fill it sample by sample, and hand it to Make, which
 * wraps it in an AudioClip. One-off sounds pass through Edges last so they start and end at zero;
 * loops skip it and fit whole cycles instead. Noise comes from a seeded generator, so equal
 * arguments give equal clips, provided the order of Next calls is kept.
 */
#include "engine/audio/clip_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace engine {
namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// Small deterministic noise source (xorshift), values in -1..1.
struct Noise {
    std::uint32_t state;
    // The added 1 keeps seed 0 off the zero state, which xorshift can never leave. The multiplier
    // spreads neighbouring seeds far apart.
    explicit Noise(std::uint32_t seed) : state(seed * 2654435761u + 1u) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Dividing by 2^31 maps the 32-bit state to 0..2, and the subtraction centres it: state
        // 2147483648 gives 0.
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

// At least one frame, so zero or negative lengths still give a non-empty buffer.
int Frames(float seconds) { return std::max(1, static_cast<int>(seconds * ClipSynth::kSampleRate)); }

// Short linear fades at both ends stop clicks at the edges.
void Edges(std::vector<float>& s, int fadeFrames) {
    const int n = static_cast<int>(s.size());
    // Each fade gets at most half the clip, so the two never overlap. A single sample gives 0 and
    // skips the loop, and with it the division.
    fadeFrames = std::min(fadeFrames, n / 2);
    for (int i = 0; i < fadeFrames; ++i) {
        // Starts at 0, so the very first and last samples become silent; with 8 frames the gains
        // are 0, 1/8 and so on up to 7/8.
        const float g = static_cast<float>(i) / fadeFrames;
        s[i] *= g;
        s[n - 1 - i] *= g;
    }
}

// Scales the clip so its loudest sample is 'peak' (layered sources may add up past 1).
void Normalize(std::vector<float>& s, float peak) {
    float most = 0.0f;
    for (const float x : s) most = std::max(most, std::fabs(x));
    // A silent clip has no peak to scale by and stays as it is. Otherwise a peak of 1.8 with a
    // target of 0.9 halves every sample.
    if (most <= 0.0f) return;
    const float g = peak / most;
    for (float& x : s) x *= g;
}

// A metallic click at 'start' seconds: a noise spike and two inharmonic partials ringing briefly.
void AddClick(std::vector<float>& s, float start, float first, float second, float gain, Noise& noise) {
    const int from = static_cast<int>(start * ClipSynth::kSampleRate);
    float low = 0.0f;
    for (int i = std::max(from, 0); i < static_cast<int>(s.size()); ++i) {
        const float t = static_cast<float>(i - from) / ClipSynth::kSampleRate;
        const float n = noise.Next();
        // 'low' follows the noise slowly; subtracting it below leaves only the bright part for the
        // spike.
        low += 0.3f * (n - low);
        const float ring = std::sin(kTau * first * t) + 0.6f * std::sin(kTau * second * t);
        // The spike fades in about 1.4 ms (1/700 s) and the ring in about 11 ms (1/90 s), so a
        // sharp attack is followed by a short metallic tail.
        s[i] += gain * ((n - low) * std::exp(-t * 700.0f) + 0.5f * ring * std::exp(-t * 90.0f));
    }
}

AudioClipPtr Make(std::string name, std::vector<float> s) {
    return AudioClip::Create(std::move(name), ClipSynth::kSampleRate, std::move(s));
}

}  // namespace

AudioClipPtr ClipSynth::Click(std::string name) {
    std::vector<float> s(Frames(0.03f));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        // The decay reaches about 0.005 by the end of the 30 ms, so little is left for the closing
        // fade to cut.
        s[i] = 0.6f * std::sin(kTau * 2200.0f * t) * std::exp(-t * 180.0f);
    }
    Edges(s, 8);
    return Make(std::move(name), std::move(s));
}

AudioClipPtr ClipSynth::Beep(std::string name, float frequency, float seconds, float amplitude) {
    std::vector<float> s(Frames(seconds));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        s[i] = amplitude * std::sin(kTau * frequency * t);
    }
    // A 5 ms fade. The sine is at full level throughout, so without it the end could stop mid-wave
    // and click.
    Edges(s, kSampleRate / 200);
    return Make(std::move(name), std::move(s));
}

AudioClipPtr ClipSynth::TwoTone(std::string name, float first, float second, float seconds) {
    std::vector<float> s(Frames(seconds));
    const std::size_t half = s.size() / 2;
    double phase = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float f = i < half ? first : second;
        // Phase is accumulated in cycles instead of computed from time, so the wave carries on
        // without a jump where the frequency changes halfway.
        phase += static_cast<double>(f) / kSampleRate;
        // A square-ish tone (sine plus odd harmonics) sounds like a horn.
        const float x = kTau * static_cast<float>(phase - std::floor(phase));
        s[i] = 0.35f * (std::sin(x) + std::sin(3.0f * x) / 3.0f + std::sin(5.0f * x) / 5.0f);
    }
    Edges(s, kSampleRate / 100);
    return Make(std::move(name), std::move(s));
}

AudioClipPtr ClipSynth::Whoosh(std::string name, float seconds, std::uint32_t seed) {
    std::vector<float> s(Frames(seconds));
    Noise noise(seed);
    float low = 0.0f;
    const float n = static_cast<float>(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float u = static_cast<float>(i) / n;
        // The filter opens and closes with the swell, like air rushing past.
        const float cutoff = 0.02f + 0.25f * std::sin(std::numbers::pi_v<float> * u);
        low += cutoff * (noise.Next() - low);
        s[i] = 1.6f * low * std::sin(std::numbers::pi_v<float> * u);
    }
    Edges(s, 64);
    return Make(std::move(name), std::move(s));
}

AudioClipPtr ClipSynth::Explosion(std::string name, float seconds, std::uint32_t seed) {
    std::vector<float> s(Frames(seconds));
    Noise noise(seed);
    float low = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        // A small factor leaves only a deep rumble. The crack below draws its own noise value, so
        // each sample uses two, and reordering the calls would change the sound of every seed.
        low += 0.04f * (noise.Next() - low);
        // The pitch starts at 55 Hz and sinks during the first second. The min stops the factor at
        // 35; without it a clip longer than 2.75 s would reach a negative one.
        const float boom = std::sin(kTau * (55.0f - 20.0f * std::min(t, 1.0f)) * t) * std::exp(-t * 3.0f);
        const float crack = noise.Next() * std::exp(-t * 25.0f);
        // The layers fade at different speeds: the crack in about 40 ms, the boom in a third of a
        // second, the rumble in half a second.
        s[i] = 0.55f * boom + 0.35f * crack + 2.5f * low * std::exp(-t * 2.0f);
    }
    Edges(s, 32);
    return Make(std::move(name), std::move(s));
}

AudioClipPtr ClipSynth::Impact(std::string name, float weight, std::uint32_t seed) {
    // Beyond about 1.43 the decay below would turn negative and the sound would grow instead of
    // fading.
    weight = std::clamp(weight, 0.0f, 1.0f);
    std::vector<float> s(Frames(0.12f + 0.3f * weight));
    Noise noise(seed);
    float low = 0.0f;
    // Weight 0 gives a 0.12 s tap with decay 40 and a 140 Hz thump; weight 1 gives 0.42 s, decay
    // 12 and 60 Hz.
    const float decay = 40.0f - 28.0f * weight;
    const float thump = 140.0f - 80.0f * weight;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        low += (0.25f - 0.18f * weight) * (noise.Next() - low);
        s[i] = (0.9f * low + 0.6f * std::sin(kTau * thump * t)) * std::exp(-t * decay);
    }
    Edges(s, 16);
    return Make(std::move(name), std::move(s));
}

AudioClipPtr ClipSynth::EngineHum(std::string name, float baseFrequency, float seconds) {
    // Whole cycles of the base tone; the harmonics are integer multiples, so they close too.
    const float cycles = std::max(1.0f, std::round(baseFrequency * seconds));
    const int frames = Frames(seconds);
    std::vector<float> s(frames);
    for (int i = 0; i < frames; ++i) {
        const float x = kTau * cycles * static_cast<float>(i) / frames;
        s[i] = 0.3f * std::sin(x) + 0.2f * std::sin(2.0f * x) + 0.12f * std::sin(3.0f * x) +
               0.08f * std::sin(5.0f * x) * (0.6f + 0.4f * std::sin(0.5f * x));
    }
    // No Edges here: its fades would put a dip into each pass of the loop.
    return Make(std::move(name), std::move(s));
}

AudioClipPtr ClipSynth::Footstep(std::string name, std::uint32_t seed) {
    std::vector<float> s(Frames(0.16f));
    Noise noise(seed);
    float low = 0.0f;
    const int toe = kSampleRate / 20;  // the toe lands 50 ms after the heel
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        low += 0.12f * (noise.Next() - low);
        float env = std::exp(-t * 60.0f);
        // The test matters: before 50 ms the exponent would be positive and the toe's term would
        // be loudest at the start, about 20 instead of 0.
        if (static_cast<int>(i) >= toe) env += 0.6f * std::exp(-(t - 0.05f) * 70.0f);
        s[i] = 1.4f * low * env;
    }
    Edges(s, 16);
    return Make(std::move(name), std::move(s));
}

AudioClipPtr ClipSynth::Gunshot(std::string name, GunshotKind kind, std::uint32_t seed) {
    struct Shape {
        float seconds, thump, burstDecay, cutoff;
    };
    // Heavier guns ring longer, lower and duller.
    constexpr Shape kShapes[] = {
        {0.28f, 120.0f, 28.0f, 0.45f},  // Pistol
        {0.42f, 85.0f, 17.0f, 0.3f},    // Rifle
        {0.65f, 55.0f, 9.0f, 0.18f},    // Shotgun
    };
    // The enum's number picks the row, so the table must keep the enum's order. Values out of
    // range fall to the nearest row.
    const Shape& shape = kShapes[std::clamp(static_cast<int>(kind), 0, 2)];
    std::vector<float> s(Frames(shape.seconds));
    Noise noise(seed);
    float low = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const float n = noise.Next();
        low += shape.cutoff * (n - low);
        // The crack uses the raw noise and dies in about 2 ms; the burst uses the filtered copy of
        // the same noise and carries the tail.
        const float crack = n * std::exp(-t * 450.0f);
        const float burst = low * std::exp(-t * shape.burstDecay);
        // The thump drops in pitch as the blast spreads.
        const float pitch = shape.thump * (1.0f + 1.5f * std::exp(-t * 40.0f));
        const float thump = std::sin(kTau * pitch * t) * std::exp(-t * shape.burstDecay * 0.8f);
        s[i] = 0.8f * crack + 1.2f * burst + 0.7f * thump;
    }
    // Comes before Edges, so the fades have the last word on the end samples.
    Normalize(s, 0.9f);
    Edges(s, 16);
    return Make(std::move(name), std::move(s));
}

AudioClipPtr ClipSynth::ReloadClack(std::string name, std::uint32_t seed) {
    std::vector<float> s(Frames(0.26f));
    Noise noise(seed);
    AddClick(s, 0.0f, 3100.0f, 4700.0f, 0.7f, noise);
    // The second, firmer click: the catch locking.
    AddClick(s, 0.12f, 2500.0f, 3900.0f, 1.0f, noise);
    // The clicks are scaled together, which keeps the second one louder than the first.
    Normalize(s, 0.75f);
    Edges(s, 16);
    return Make(std::move(name), std::move(s));
}

AudioClipPtr ClipSynth::MetalTick(std::string name, std::uint32_t seed) {
    std::vector<float> s(Frames(0.12f));
    Noise noise(seed);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        // The partials are not whole multiples of the lowest one (about 1.46 and 2.25 times),
        // which makes the ear hear struck metal, not a musical note.
        const float ring = std::sin(kTau * 2800.0f * t) + 0.7f * std::sin(kTau * 4100.0f * t) +
                           0.4f * std::sin(kTau * 6300.0f * t);
        s[i] = ring * std::exp(-t * 45.0f) + noise.Next() * std::exp(-t * 600.0f);
    }
    Normalize(s, 0.6f);
    Edges(s, 16);
    return Make(std::move(name), std::move(s));
}

namespace {

// A two-pole resonator at 'frequency' Hz: one vowel formant.
struct Resonator {
    // The last two outputs are the filter's memory, so one Resonator must serve one formant and be
    // stepped once for each sample, in order.
    float y1 = 0.0f, y2 = 0.0f;
    float Step(float x, float frequency, float bandwidth) {
        // The ring's decay per sample. A positive bandwidth keeps it below 1, so the output dies
        // away; a wider band gives a smaller value and a shorter ring.
        const float r = std::exp(-std::numbers::pi_v<float> * bandwidth / ClipSynth::kSampleRate);
        const float c = 2.0f * r * std::cos(kTau * frequency / ClipSynth::kSampleRate);
        // The cosine term places the resonance at 'frequency', and the factor 1 - r offsets the
        // gain that grows as the band narrows.
        const float y = (1.0f - r) * x + c * y1 - r * r * y2;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// Pitch glides in a straight line from pitchFrom to pitchTo over the syllable, while the formants
// stay fixed.
struct Syllable {
    float start, length;       // seconds
    float pitchFrom, pitchTo;  // times the speaking pitch
    float f1, f2;              // formants, Hz
    float gain;
};

// Only the first 'count' syllables are used. They should end before 'seconds', so the resonators
// have time to ring out.
struct VoiceShape {
    float seconds;
    float rasp;     // noise in the buzz
    float vibrato;  // semitone-ish wobble depth
    int count;
    Syllable syllables[4];
};

// Vowels: "a" 800/1200, "e" 500/1900, "o" 450/800, "u" 325/700, "i" 300/2300.
constexpr VoiceShape kVoiceShapes[] = {
    {0.55f,
     0.05f,
     0.0f,
     2,
     {{0.02f, 0.2f, 1.0f, 1.05f, 500, 1900, 0.9f}, {0.26f, 0.26f, 1.05f, 1.4f, 450, 800, 1.0f}}},
    {0.8f, 0.15f, 0.04f, 1, {{0.02f, 0.74f, 1.7f, 1.3f, 800, 1200, 1.0f}}},
    {0.8f,
     0.1f,
     0.03f,
     3,
     {{0.02f, 0.18f, 1.4f, 1.5f, 500, 1900, 0.9f},
      {0.28f, 0.18f, 1.45f, 1.55f, 500, 1900, 0.9f},
      {0.54f, 0.22f, 1.5f, 1.3f, 325, 700, 1.0f}}},
    {0.5f,
     0.25f,
     0.0f,
     2,
     {{0.02f, 0.16f, 0.9f, 0.95f, 500, 1900, 1.0f}, {0.22f, 0.24f, 0.95f, 0.75f, 325, 700, 0.9f}}},
};

}  // namespace

// A source-filter voice: a buzz at the speaking pitch runs through two resonators set to the
// current syllable's formants. The resonators and the phase live outside the loop, so syllables
// follow each other without a jump in either.
AudioClipPtr ClipSynth::Voice(std::string name, VoiceLine line, float pitch, std::uint32_t seed) {
    const VoiceShape& shape = kVoiceShapes[std::clamp(static_cast<int>(line), 0, 3)];
    std::vector<float> s(Frames(shape.seconds));
    Noise noise(seed);
    Resonator first, second;
    double phase = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const Syllable* now = nullptr;
        for (int k = 0; k < shape.count; ++k) {
            const Syllable& syllable = shape.syllables[k];
            // No break, so a later syllable would win an overlap. One with zero length can never
            // match, which keeps the division by length below valid.
            if (t >= syllable.start && t < syllable.start + syllable.length) now = &syllable;
        }
        if (now == nullptr) {
            // Between syllables the resonators are fed silence and keep stepping, so the last
            // vowel rings out instead of being cut off.
            s[i] = 0.2f * (first.Step(0.0f, 500.0f, 90.0f) + second.Step(0.0f, 1500.0f, 120.0f));
            continue;
        }
        const float u = (t - now->start) / now->length;
        const float wobble = 1.0f + shape.vibrato * std::sin(kTau * 6.0f * t);
        // With pitch 120 and no vibrato, a glide from 1.05 to 1.4 runs from 126 Hz to 168 Hz and
        // passes 147 Hz halfway.
        const float f0 = pitch * (now->pitchFrom + (now->pitchTo - now->pitchFrom) * u) * wobble;
        phase += static_cast<double>(f0) / kSampleRate;
        // A sawtooth buzz with breath in it stands in for the vocal folds.
        const float buzz =
            2.0f * static_cast<float>(phase - std::floor(phase)) - 1.0f + shape.rasp * noise.Next();
        // The factor 1.15 brings the envelope to zero at about 87% of the syllable, leaving a
        // short gap that separates it from the next.
        const float envelope = std::sin(std::numbers::pi_v<float> * std::min(1.0f, u * 1.15f)) * now->gain;
        s[i] = envelope * (first.Step(buzz, now->f1, 90.0f) + 0.6f * second.Step(buzz, now->f2, 120.0f));
    }
    Normalize(s, 0.7f);
    Edges(s, 32);
    return Make(std::move(name), std::move(s));
}

AudioClipPtr ClipSynth::GearClick(std::string name, std::uint32_t seed) {
    std::vector<float> s(Frames(0.11f));
    Noise noise(seed);
    float low = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        low += 0.08f * (noise.Next() - low);
        // A dull thud: smoothed noise plus a 95 Hz tone. It is down to under a tenth after 35 ms,
        // when the click below is added on top.
        s[i] = (2.0f * low + 0.5f * std::sin(kTau * 95.0f * t)) * std::exp(-t * 70.0f);
    }
    // The snick comes once the lever has travelled.
    AddClick(s, 0.035f, 2300.0f, 3600.0f, 0.45f, noise);
    Normalize(s, 0.7f);
    Edges(s, 16);
    return Make(std::move(name), std::move(s));
}

AudioClipPtr ClipSynth::BrakeSqueal(std::string name, float frequency, float seconds) {
    const int frames = Frames(seconds);
    // The true length after rounding to whole frames, not the requested one, so the cycle counts
    // below match the buffer.
    const float length = static_cast<float>(frames) / kSampleRate;
    const float tone = std::max(1.0f, std::round(frequency * length));
    // A slow waver in loudness and a faster, slight one in pitch, both closing at the loop point.
    const float swell = std::max(1.0f, std::round(3.0f * length));
    const float waver = std::max(1.0f, std::round(7.0f * length));
    // Dividing by the waver count keeps the pitch swing the same at any length: about 2.5% of the
    // tone (0.004 times 2 pi).
    const float depth = 0.004f * tone / waver;  // phase swing of the pitch waver, in cycles
    std::vector<float> s(frames);
    for (int i = 0; i < frames; ++i) {
        const float u = static_cast<float>(i) / frames;
        // The waver is added to the phase, not to the frequency, and is zero at both ends, so the
        // whole cycles of the tone still meet at the loop point.
        const float phase = tone * u + depth * std::sin(kTau * waver * u);
        const float x = kTau * phase;
        const float loud = 0.75f + 0.25f * std::sin(kTau * swell * u);
        s[i] = 0.4f * loud * (std::sin(x) + 0.35f * std::sin(2.0f * x) + 0.15f * std::sin(3.0f * x));
    }
    return Make(std::move(name), std::move(s));
}

}  // namespace engine
