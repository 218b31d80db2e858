/*
 * Holds one sound and one music volume, each within 0..1, with three mute switches and three
 * listener lists. A volume setter sanitizes the value, tells the listeners the effective volume (0
 * while muted), then stores the plain value and passes it to BaseProfile. Muting leaves the stored
 * volume alone and re-runs the setter so that listeners hear the new state. Sound and GameSound
 * share one volume and differ in their mute switch and listeners.
 */
#include "framework/sound/sound_manager.h"

#include <cmath>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "framework/save/base_profile.h"

namespace vc {

SoundManager& SoundManager::instance() {
    static SoundManager* manager = new SoundManager();  // lives until the process ends
    return *manager;
}

SoundManager::SoundManager()
    : _soundValue(Sanitize(BaseProfile::SoundVolume(), 1.0f, "stored sound volume")),
      _musicValue(Sanitize(BaseProfile::MusicVolume(), 1.0f, "stored music volume")) {}

float SoundManager::Sanitize(float value, float fallback, const char* what) {
    // Tested first because NaN compares false against both bounds and would pass the range check
    // below as valid. Out-of-range input goes to the nearer end: 1.2 becomes 1 and -0.1 becomes 0.
    if (std::isnan(value)) {
        engine::Log::Error(std::string("SoundManager: ") + what + " is not a number, using " +
                           std::to_string(fallback));
        return fallback;
    }
    if (value < 0.0f || value > 1.0f) {
        const float clamped = value < 0.0f ? 0.0f : 1.0f;
        engine::Log::Error(std::string("SoundManager: ") + what + " " + std::to_string(value) +
                           " is outside 0..1");
        return clamped;
    }
    return value;
}

// The size is read again on each pass, so a listener added during the round is called in it too. A
// deque's push_back leaves existing elements in place, so the listener that is running is not
// moved.
void SoundManager::Raise(std::deque<ValueChanged>& listeners, float value) {
    // By index: a listener may add listeners while it runs.
    for (std::size_t i = 0; i < listeners.size(); ++i) listeners[i](value);
}

void SoundManager::SetSoundMuted(bool muted) {
    _soundMuted = muted;
    SetSoundValue(_soundValue);
}

void SoundManager::SetGameSoundMuted(bool muted) {
    _gameSoundMuted = muted;
    SetSoundValue(_soundValue);
}

void SoundManager::SetMusicMuted(bool muted) {
    _musicMuted = muted;
    SetMusicValue(_musicValue);
}

void SoundManager::SetSoundValue(float value) {
    value = Sanitize(value, _soundValue, "sound volume");
    // Listeners run before the new value is stored, so they must use their argument: going from
    // 0.8 to 0.3, GetValueByType still gives 0.8 inside them. A nested SetSoundValue would be
    // overwritten by this call's value when it returns here.
    Raise(SoundChanged, _soundMuted ? 0.0f : value);
    Raise(GameSoundChanged, _gameSoundMuted ? 0.0f : value);
    _soundValue = value;
    BaseProfile::SetSoundVolume(value);
}

void SoundManager::SetMusicValue(float value) {
    value = Sanitize(value, _musicValue, "music volume");
    Raise(MusicChanged, _musicMuted ? 0.0f : value);
    _musicValue = value;
    BaseProfile::SetMusicVolume(value);
}

float SoundManager::GetValueByType(SoundType type) const {
    return type == SoundType::Music ? _musicValue : _soundValue;
}

float SoundManager::GetEffectiveValueByType(SoundType type) const {
    switch (type) {
        case SoundType::Music:
            return _musicMuted ? 0.0f : _musicValue;
        case SoundType::GameSound:
            return _gameSoundMuted ? 0.0f : _soundValue;
        case SoundType::Sound:
            break;
    }
    return _soundMuted ? 0.0f : _soundValue;
}

void SoundManager::PlaySoundAtPosition(AudioClipPtr clip, Vector3 position, SoundType type) {
    // The plain player goes by the setting alone; the mute switches reach the listeners, not it.
    const float volume = instance().GetValueByType(type);
    if (!clip || volume <= 0.0f) return;
    AudioSource::PlayClipAtPoint(std::move(clip), position, volume);
}

void SoundManager::SetValueByType(float value, SoundType type) {
    if (type == SoundType::Music)
        SetMusicValue(value);
    else
        SetSoundValue(value);
}

const std::deque<SoundManager::ValueChanged>& SoundManager::AddValueChangeByType(SoundType type,
                                                                                 ValueChanged listener) {
    // An empty std::function is dropped, since calling it in Raise would throw. Nothing here
    // removes a listener, so one that uses a scene object has to check that the object is still
    // alive.
    if (listener) {
        switch (type) {
            case SoundType::Sound:
                SoundChanged.push_back(std::move(listener));
                break;
            case SoundType::Music:
                MusicChanged.push_back(std::move(listener));
                break;
            case SoundType::GameSound:
                GameSoundChanged.push_back(std::move(listener));
                break;
        }
    }
    return SoundChanged;
}

}  // namespace vc
