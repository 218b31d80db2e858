/*
 * Drives the mixer on behalf of one object. Play keeps the index and serial of the source's own
 * voice for seeking and restarting, while one-shots keep no handle and are reached only through
 * the owner, by StopAll. Calls that start sound use AudioMixer::Current, which may create the
 * mixer; the others use Existing, so asking or stopping never creates one.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_mixer.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

// voice_, voiceSerial_ and startTime_ keep their defaults, so the copy cannot stop or seek the
// original's voice.
AudioSource::AudioSource(const AudioSource& other)
    : GameBehaviour(other),
      clip(other.clip),
      volume(other.volume),
      pitch(other.pitch),
      loop(other.loop),
      mute(other.mute),
      playOnAwake(other.playOnAwake),
      spatialBlend(other.spatialBlend),
      minDistance(other.minDistance),
      maxDistance(other.maxDistance) {}

AudioSource::~AudioSource() {
    if (AudioMixer* mixer = AudioMixer::Existing()) mixer->StopAll(this);
}

void AudioSource::Play() {
    AudioMixer* mixer = AudioMixer::Current();
    if (mixer == nullptr) return;
    // Stops only the source's own clip; its one-shots play on.
    mixer->StopVoice(voice_, voiceSerial_);
    voice_ = -1;
    // The start time is used up by one Play, even one that fails: after SetTime(1.5), the first
    // Play starts at 1.5 s and the next at 0.
    const float start = startTime_;
    startTime_ = 0.0f;
    if (!clip) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource: cannot play on the inactive object \"" + name() + "\"");
        return;
    }
    voice_ = mixer->Start(this, clip, loop, false, 1.0f, start, voiceSerial_);
}

// Ends the one-shots too, unlike the restart in Play, and forgets a pending start time.
void AudioSource::Stop() {
    startTime_ = 0.0f;
    voice_ = -1;
    if (AudioMixer* mixer = AudioMixer::Existing()) mixer->StopAll(this);
}

void AudioSource::PlayOneShot(AudioClipPtr oneShotClip, float volumeScale) {
    if (!oneShotClip) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource: cannot play on the inactive object \"" + name() + "\"");
        return;
    }
    if (AudioMixer* mixer = AudioMixer::Current()) {
        unsigned serial = 0;
        mixer->Start(this, std::move(oneShotClip), false, true, volumeScale, 0.0f, serial);
    }
}

bool AudioSource::isPlaying() const {
    const AudioMixer* mixer = AudioMixer::Existing();
    return mixer != nullptr && mixer->IsPlaying(this);
}

// Without a live voice this is the start time waiting for the next Play, so it reads 0 once a clip
// has ended.
float AudioSource::time() const {
    const AudioMixer* mixer = AudioMixer::Existing();
    if (mixer != nullptr && mixer->VoiceActive(voice_, voiceSerial_)) return mixer->VoiceTime(voice_, voiceSerial_);
    return startTime_;
}

void AudioSource::SetTime(float seconds) {
    AudioMixer* mixer = AudioMixer::Existing();
    if (mixer != nullptr && mixer->VoiceActive(voice_, voiceSerial_)) {
        mixer->SeekVoice(voice_, voiceSerial_, seconds);
        return;
    }
    startTime_ = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
}

void AudioSource::PlayClipAtPoint(AudioClipPtr clip, Vector3 position, float volume) {
    if (!clip) return;
    GameObject* holder = GameObject::Create("One shot audio");
    holder->transform().SetPosition(position);
    auto* source = holder->AddComponent<AudioSource>();
    source->clip = clip;
    source->volume = volume;
    source->spatialBlend = 1.0f;
    source->Play();
    // Destroying the holder also silences its source, so the delay is the clip's full length.
    Object::Destroy(holder, clip->length());
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    if (AudioMixer* mixer = AudioMixer::Existing()) mixer->StopAll(this);
    voice_ = -1;
}

}  // namespace engine
