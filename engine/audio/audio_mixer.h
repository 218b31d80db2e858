#pragma once
// AudioMixer: the software mixer of one Runtime, made on first use. It holds a fixed set of voices
// (no allocation while playing), resamples each for its pitch, applies volume, distance and pan, and
// once per frame (after LateUpdate) tops up the audio device's queue to about 64 ms ahead. A windowed
// Runtime opens the default device; a headless one, or one where no device opens (logged once), runs
// the null back end: voices still advance with the frame clock, so playback ends on time and the game
// goes on. Everything runs on the main thread; the device only drains what was queued.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/ref.h"

namespace engine {

class AudioSource;
class Runtime;

class AudioMixer {
public:
    static constexpr int kOutputRate = 48000;
    static constexpr int kMaxVoices = 64;
    static constexpr int kTargetQueuedFrames = 3072;

    // The current Runtime's mixer, made when asked for the first time; null without a Runtime.
    static AudioMixer* Current();
    // The mixer if one exists, never making one.
    static AudioMixer* Existing();

    explicit AudioMixer(Runtime* runtime);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Opens an output device: 'driver' names an SDL audio driver (null: SDL's choice, which honours
    // SDL_AUDIODRIVER), 'device' a device of it (the "disk" driver takes a file name). False, with the
    // null back end kept, when none opens.
    bool OpenDevice(const char* driver = nullptr, const char* device = nullptr);
    void CloseDevice();
    bool deviceOpen() const { return device_ != 0; }
    // Frames queued on the device and not yet played (0 without a device).
    int queuedFrames() const;
    // Frames handed to the device since it opened.
    std::int64_t framesQueued() const { return framesQueued_; }

    // Mixes the playing voices into interleaved stereo frames (left, right) and advances them.
    void Mix(std::span<float> stereo);
    // One frame: top up the device, or advance the voices by 'seconds' without one.
    void Update(float seconds);

    int activeVoices() const;

    // Used by AudioSource.
    int Start(AudioSource* owner, AudioClipPtr clip, bool loop, bool oneShot, float volumeScale, float startTime,
              unsigned& serial);
    void StopVoice(int voice, unsigned serial);
    void StopAll(const AudioSource* owner);
    bool IsPlaying(const AudioSource* owner) const;
    bool VoiceActive(int voice, unsigned serial) const;
    float VoiceTime(int voice, unsigned serial) const;
    void SeekVoice(int voice, unsigned serial, float seconds);

private:
    struct Voice {
        bool active = false;
        unsigned serial = 0;
        Ref<AudioSource> owner;
        const AudioSource* ownerPtr = nullptr;
        AudioClipPtr clip;
        double position = 0.0;  // in clip frames
        double step = 1.0;      // clip frames per output frame
        bool loop = false;
        bool oneShot = false;
        float volumeScale = 1.0f;
        float gainL = 0.0f, gainR = 0.0f;      // as last mixed
        float targetL = 0.0f, targetR = 0.0f;  // for this block
        bool fresh = true;                      // no ramp from silence on the first block
    };

    // Reads each voice's source: gains and step; frees voices whose source is gone.
    void Refresh();
    void MixBlock(float* out, int frames);
    void Free(Voice& v);

    Runtime* runtime_ = nullptr;
    std::vector<Voice> voices_;
    std::vector<float> scratch_;
    std::uint32_t device_ = 0;
    bool sdlAudioInit_ = false;
    std::int64_t framesQueued_ = 0;
    unsigned nextSerial_ = 1;
};

}  // namespace engine
