#pragma once
// SoundManager: the player's volume settings (sound and music, 0 to 1, saved in the save profile),
// the mute switches of sound, game sound and music, and the change events that deliver each
// channel's effective volume (0 while muted). One object lives for the whole run. Also the plain
// one-shot player of a clip at a position with a channel's setting.
#include <deque>
#include <functional>

#include "engine/audio/audio_clip.h"
#include "engine/math/vector3.h"
#include "engine/prelude.h"

namespace vc {

class SoundManager {
public:
    enum class SoundType { Sound = 0, Music = 1, GameSound = 2 };
    // Receives the new effective volume.
    using ValueChanged = std::function<void(float)>;

    // Created on first use, never destroyed.
    static SoundManager& instance();

    // Reads the volumes from the save profile. The game uses instance(); tests make their own.
    SoundManager();

    // Listeners are only ever added: a listener whose owner is gone must do nothing when called.
    std::deque<ValueChanged> SoundChanged;
    std::deque<ValueChanged> GameSoundChanged;
    std::deque<ValueChanged> MusicChanged;

    bool SoundMuted() const { return _soundMuted; }
    void SetSoundMuted(bool muted);
    bool GameSoundMuted() const { return _gameSoundMuted; }
    void SetGameSoundMuted(bool muted);
    bool MusicMuted() const { return _musicMuted; }
    void SetMusicMuted(bool muted);

    // Raises the sound and game-sound events, then stores the setting; listeners still read the
    // previous setting while they are called.
    void SetSoundValue(float value);
    void SetMusicValue(float value);
    float GetSoundValue() const { return _soundValue; }
    float GetMusicValue() const { return _musicValue; }
    float GetValueByType(SoundType type) const;
    void SetValueByType(float value, SoundType type);
    // What the listeners of the type were last told: 0 while its switch is on, else the setting.
    float GetEffectiveValueByType(SoundType type) const;
    // Adds the listener to the event of the type; returns the sound event's list.
    const std::deque<ValueChanged>& AddValueChangeByType(SoundType type, ValueChanged listener);

    // Plays the clip once at the position with the setting of the type (the music setting for
    // music, the sound setting otherwise); the mute switches do not apply.
    static void PlaySoundAtPosition(AudioClipPtr clip, Vector3 position, SoundType type);

private:
    static void Raise(std::deque<ValueChanged>& listeners, float value);
    // A volume from the profile or a caller, brought into 0..1.
    static float Sanitize(float value, float fallback, const char* what);

    bool _soundMuted = false;
    bool _gameSoundMuted = false;
    bool _musicMuted = false;
    float _soundValue = 1.0f;
    float _musicValue = 1.0f;
};

}  // namespace vc
