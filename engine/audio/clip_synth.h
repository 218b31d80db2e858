#pragma once
// ClipSynth: the procedural sounds the game is made of (there are no sound files): clicks, beeps,
// whooshes, explosions, a loopable engine hum, footsteps, gunshots, a reload clack, a metallic
// tick, short voice lines, a gear click and a loopable brake squeal. Each is the same on every run (fixed
// noise seeds), at 44100 Hz mono.
#include <cstdint>
#include <string>

#include "engine/audio/audio_clip.h"

namespace engine {

// The pistol is the shortest and brightest shot, the shotgun the longest and lowest.
enum class GunshotKind { Pistol = 0, Rifle = 1, Shotgun = 2 };

// What a voice line sounds like: a two-syllable call rising at its end, a scream, a run of panicked
// short cries, a low barked shout.
enum class VoiceLine { Greeting = 0, Alarm = 1, RunOut = 2, Attack = 3 };

class ClipSynth {
public:
    static constexpr int kSampleRate = 44100;

    // A short bright tick (UI buttons).
    static AudioClipPtr Click(std::string name = "Click");
    // A sine tone with soft edges.
    static AudioClipPtr Beep(std::string name, float frequency, float seconds, float amplitude = 0.5f);
    // Two tones one after the other (horns, chimes); the second starts at half the length.
    static AudioClipPtr TwoTone(std::string name, float first, float second, float seconds);
    // Filtered noise swelling and fading (throws, rope shots, transformations).
    static AudioClipPtr Whoosh(std::string name, float seconds, std::uint32_t seed = 1);
    // A low boom with a noisy crack and a long tail.
    static AudioClipPtr Explosion(std::string name, float seconds, std::uint32_t seed = 2);
    // A dull noise burst with a thump (hits, kicks, impacts); 'weight' 0..1 lowers and lengthens it.
    static AudioClipPtr Impact(std::string name, float weight, std::uint32_t seed = 3);
    // A steady motor drone whose length is whole cycles, so it loops without a click.
    static AudioClipPtr EngineHum(std::string name, float baseFrequency, float seconds);
    // A soft heel-and-toe scuff.
    static AudioClipPtr Footstep(std::string name, std::uint32_t seed = 4);
    // A gunshot: a sharp transient, a noise burst and a low thump.
    static AudioClipPtr Gunshot(std::string name, GunshotKind kind, std::uint32_t seed = 5);
    // A magazine going home: two short metallic clicks.
    static AudioClipPtr ReloadClack(std::string name = "Reload", std::uint32_t seed = 6);
    // A short bright ring (a bullet striking metal).
    static AudioClipPtr MetalTick(std::string name, std::uint32_t seed = 7);
    // A wordless voice: a buzzing pitch through two vowel resonances, syllable by syllable; 'pitch' is
    // the speaking pitch in Hz (about 120 low, 220 high).
    static AudioClipPtr Voice(std::string name, VoiceLine line, float pitch, std::uint32_t seed = 8);
    // A gear going in: a dull knock and the lever's short metallic snick after it.
    static AudioClipPtr GearClick(std::string name, std::uint32_t seed = 9);
    // A brake squeal: a high tone wavering in pitch and loudness; its length, the tone and the wavers
    // are whole cycles, so it loops without a click.
    static AudioClipPtr BrakeSqueal(std::string name, float frequency, float seconds);
};

}  // namespace engine
