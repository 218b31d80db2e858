#pragma once
// AudioSource: plays clips from its object. Play starts (or restarts) the source's own clip, looping
// or once; PlayOneShot layers extra clips that each play once; isPlaying covers both. Volume, pitch
// and mute apply at once to what is sounding. A spatialBlend above 0 makes the sound positional: it
// fades with the distance to the AudioListener from minDistance and is silent beyond maxDistance.
// Disabling, deactivating (pooling) or destroying the object stops its sounds.
#include "engine/audio/audio_clip.h"
#include "engine/core/game_behaviour.h"
#include "engine/math/vector3.h"

namespace engine {

class AudioSource : public GameBehaviour {
public:
    AudioSource() = default;
    // A copy takes the settings, never the playback.
    AudioSource(const AudioSource& other);
    AudioSource& operator=(const AudioSource&) = delete;
    ~AudioSource() override;

    AudioClipPtr clip;
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // playback speed, 0..3
    bool loop = false;
    bool mute = false;    // keeps playing, silently
    bool playOnAwake = false;  // plays the clip each time the source is enabled
    float spatialBlend = 0.0f;  // 0 plain, 1 fully positional
    float minDistance = 1.0f;
    float maxDistance = 500.0f;

    void Play();
    void Stop();
    // Once, beside whatever plays; volumeScale multiplies the source's volume.
    void PlayOneShot(AudioClipPtr oneShotClip, float volumeScale = 1.0f);
    bool isPlaying() const;
    // Seconds into the source's own clip; set before Play to start from there.
    float time() const;
    void SetTime(float seconds);

    // Plays the clip once, positional, from a temporary object at the position that is destroyed
    // when the clip ends.
    static void PlayClipAtPoint(AudioClipPtr clip, Vector3 position, float volume = 1.0f);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioMixer;
    int voice_ = -1;
    unsigned voiceSerial_ = 0;
    float startTime_ = 0.0f;
};

}  // namespace engine
