/*
 * Pairs a table of clip names with an equally long array of synthesised clips, joined by index
 * alone. Get finds a name's position in the table and returns the clip at the same position; the
 * first name it finds causes the whole bank to be made. BuildPointSoundManager takes its clips
 * through Get as well, so building the manager also fills the bank if nothing has done so yet. It
 * then hands the clips, with two sound-source templates, to a PointSoundManager that stays
 * inactive until it is fully configured.
 */
#include "content/sound_clips.h"

#include <array>
#include <string>
#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_synth.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "framework/sound/point_sound_manager.h"

namespace vc {
namespace {

// The cars' engine loops rise from the low gears' to the high ones'. The people's voices come after
// them, a low and a high one for each phrase kind; the quests' sounds last.
constexpr std::array<std::string_view, 42> kNames = {
    "Click",
    "Beep",
    "Explosion",
    "Hit",
    "CarHit",
    "CarHitHuman",
    "CarHitCar",
    "Klaxon",
    "StrongCarHit",
    "KickHuman",
    "KickCar",
    "KickObj",
    "NormalLanding",
    "HardLanding",
    "RopeShoot",
    "Mech",
    "Transformation",
    "Achievement",
    "CollectionItem",
    "Fail",
    "EngineHum",
    "Footstep",
    "GunshotPistol",
    "GunshotRifle",
    "GunshotShotgun",
    "Reload",
    "HitSparks",
    "CarEngineLow",
    "CarEngineMiddle",
    "CarEngineHigh",
    "CarGearShift",
    "CarBrake",
    "VoiceGreetingLow",
    "VoiceAlarmLow",
    "VoiceRunOutLow",
    "VoiceAttackLow",
    "VoiceGreetingHigh",
    "VoiceAlarmHigh",
    "VoiceRunOutHigh",
    "VoiceAttackHigh",
    "QwestFailed",
    "TimeQuestMusic",
};

// One value serves all four low voice clips and kHighVoice all four high ones, so a change here
// shifts a whole set together and its phrases keep matching.
constexpr float kLowVoice = 115.0f;
constexpr float kHighVoice = 215.0f;

// Holds each clip at the index its name has in kNames. The strings given to the synthesiser play
// no part in the lookup.
struct Bank {
    std::array<AudioClipPtr, kNames.size()> clips;
    Bank() {
        using S = ClipSynth;
        // The order must follow kNames entry by entry, and is kept by hand: swapping two lines
        // would make Get return the wrong sound under a valid name. A new sound needs its name and
        // its clip at the same position, and the size of kNames raised. One clip too many does not
        // compile; one too few leaves a null clip at the end.
        const std::array<AudioClipPtr, kNames.size()> made = {
            S::Click("Click"),
            S::Beep("Beep", 880.0f, 0.15f),
            S::Explosion("Explosion", 1.6f),
            S::Impact("Hit", 0.2f),
            S::Impact("CarHit", 0.7f, 11),
            S::Impact("CarHitHuman", 0.45f, 12),
            S::Impact("CarHitCar", 0.85f, 13),
            S::TwoTone("Klaxon", 415.0f, 415.0f, 0.5f),
            S::Impact("StrongCarHit", 1.0f, 14),
            S::Impact("KickHuman", 0.3f, 15),
            S::Impact("KickCar", 0.6f, 16),
            S::Impact("KickObj", 0.4f, 17),
            S::Footstep("NormalLanding", 18),
            S::Impact("HardLanding", 0.8f, 19),
            S::Whoosh("RopeShoot", 0.35f, 20),
            S::EngineHum("Mech", 45.0f, 0.6f),
            S::Whoosh("Transformation", 0.9f, 21),
            S::TwoTone("Achievement", 660.0f, 990.0f, 0.5f),
            S::TwoTone("CollectionItem", 880.0f, 1320.0f, 0.25f),
            S::TwoTone("Fail", 330.0f, 220.0f, 0.7f),
            S::EngineHum("EngineHum", 55.0f, 1.0f),
            S::Footstep("Footstep"),
            S::Gunshot("GunshotPistol", engine::GunshotKind::Pistol, 22),
            S::Gunshot("GunshotRifle", engine::GunshotKind::Rifle, 23),
            S::Gunshot("GunshotShotgun", engine::GunshotKind::Shotgun, 24),
            S::ReloadClack("Reload", 25),
            S::MetalTick("HitSparks", 26),
            S::EngineHum("CarEngineLow", 38.0f, 1.0f),
            S::EngineHum("CarEngineMiddle", 47.0f, 1.0f),
            S::EngineHum("CarEngineHigh", 58.0f, 1.0f),
            S::GearClick("CarGearShift", 35),
            S::BrakeSqueal("CarBrake", 2050.0f, 0.8f),
            S::Voice("VoiceGreetingLow", engine::VoiceLine::Greeting, kLowVoice, 27),
            S::Voice("VoiceAlarmLow", engine::VoiceLine::Alarm, kLowVoice, 28),
            S::Voice("VoiceRunOutLow", engine::VoiceLine::RunOut, kLowVoice, 29),
            S::Voice("VoiceAttackLow", engine::VoiceLine::Attack, kLowVoice, 30),
            S::Voice("VoiceGreetingHigh", engine::VoiceLine::Greeting, kHighVoice, 31),
            S::Voice("VoiceAlarmHigh", engine::VoiceLine::Alarm, kHighVoice, 32),
            S::Voice("VoiceRunOutHigh", engine::VoiceLine::RunOut, kHighVoice, 33),
            S::Voice("VoiceAttackHigh", engine::VoiceLine::Attack, kHighVoice, 34),
            S::TwoTone("QwestFailed", 294.0f, 196.0f, 0.9f),
            // A tense two-note pulse, looped while a time quest runs.
            S::TwoTone("TimeQuestMusic", 440.0f, 523.0f, 1.6f),
        };
        clips = made;
    }
};

const Bank& TheBank() {
    // A local static is constructed on the first call, not at program start, and the language
    // makes that construction happen once even with several threads. All 42 clips are made
    // together, so the first caller pays for the whole bank and later calls just return it.
    static const Bank bank;
    return bank;
}

}  // namespace

AudioClipPtr SoundClips::Get(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        // The bank is touched after a name has matched, so an unknown name synthesises nothing.
        // For "Hit" the loop stops at i = 3 and returns clips[3], the fourth clip made.
        if (kNames[i] == name) return TheBank().clips[i];
    }
    // Reached when the whole table has been searched, which includes an empty name or one in
    // different case.
    Log::Error("SoundClips: no clip named \"" + std::string(name) + "\"");
    return nullptr;
}

std::span<const std::string_view> SoundClips::Names() {
    // A view of the constant table, valid for the whole run; listing the names does not build the
    // bank.
    return kNames;
}

GameObject* SoundClips::BuildPointSoundManager(GameObject* parent) {
    GameObject* plain = GameObject::CreateTemplate("PointSound");
    plain->AddComponent<AudioSource>();
    GameObject* spatial = GameObject::CreateTemplate("PointSound3D");
    auto* source3d = spatial->AddComponent<AudioSource>();
    // The plain template keeps the AudioSource defaults; this one is made positional, with 5 to
    // 150 as its distance range.
    source3d->spatialBlend = 1.0f;
    source3d->minDistance = 5.0f;
    source3d->maxDistance = 150.0f;

    GameObject* host = GameObject::Create("PointSoundManager", parent);
    // Remembered so that the last step restores the host's own flag instead of forcing it on.
    const bool wasActive = host->activeSelf();
    host->SetActive(false);  // configured before it wakes
    auto* manager = host->AddComponent<PointSoundManager>();
    manager->pointSound = plain;
    manager->SamplePointSound3D = spatial;
    manager->Volume = 1.0f;
    // World events are heard where they happen; rewards and failures are plain interface sounds. A
    // quest's failure is played by name only.
    const std::pair<TypeOfSound, std::string_view> kinds[] = {
        {TypeOfSound::Explosion, "Explosion"},
        {TypeOfSound::hit, "Hit"},
        {TypeOfSound::CarHit, "CarHit"},
        {TypeOfSound::CarHitHuman, "CarHitHuman"},
        {TypeOfSound::CarHitCar, "CarHitCar"},
        {TypeOfSound::Klaxon, "Klaxon"},
        {TypeOfSound::StrongCarHit, "StrongCarHit"},
        {TypeOfSound::KickHumen, "KickHuman"},
        {TypeOfSound::KickCar, "KickCar"},
        {TypeOfSound::KickObj, "KickObj"},
        {TypeOfSound::NormalLanding, "NormalLanding"},
        {TypeOfSound::HardLanding, "HardLanding"},
        {TypeOfSound::RopeShoot, "RopeShoot"},
        {TypeOfSound::Mech, "Mech"},
        {TypeOfSound::TransformationMain, "Transformation"},
        {TypeOfSound::GetAchievment, "Achievement"},
        {TypeOfSound::GetCollectionItem, "CollectionItem"},
        {TypeOfSound::Fail, "Fail"},
        {TypeOfSound::None, "QwestFailed"},
    };
    for (const auto& [type, name] : kinds) {
        // These four kinds get an empty object reference, the others the positional template:
        // Klaxon carries 'spatial', Fail carries nothing.
        const bool interfaceSound = type == TypeOfSound::GetAchievment ||
                                    type == TypeOfSound::GetCollectionItem || type == TypeOfSound::Fail ||
                                    type == TypeOfSound::None;
        // The entry's name is the bank's name, which can differ from the enumerator: KickHumen is
        // stored as "KickHuman". A name the bank lacks would be logged by Get and stored with a
        // null clip, without stopping the loop.
        manager->AudioClips.push_back({std::string(name),
                                       interfaceSound ? Ref<GameObject>() : Ref<GameObject>(spatial),
                                       Get(name), 1.0f, type});
    }
    // Has to stay last: templates, volume and all nineteen entries are in place before the manager
    // can wake.
    host->SetActive(wasActive);
    return host;
}

}  // namespace vc
