/*
 * Turns playing clips into stereo sound by giving each one a slot in a fixed array of voices.
 * Start fills a slot and hands back its index and serial; calls on a single voice must present
 * both, so a reused slot is not mistaken for the old sound. Update first runs Refresh, which turns
 * the sources' settings into gains and steps, then either mixes blocks into the device queue or
 * moves the positions by the clock. Mix writes to a caller's buffer instead, but advances the same
 * voices.
 */
#include "engine/audio/audio_mixer.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"

namespace engine {
namespace {

// Non-owning: the constructor adds a mixer and the destructor removes it, so an entry lives
// exactly as long as its mixer.
std::vector<AudioMixer*> g_mixers;
// Shared by all mixers, so repeated failures to open a device still give one warning.
bool g_noDeviceLogged = false;

// Largest block mixed in one go, in stereo frames; scratch_ holds twice as many floats.
constexpr int kScratchFrames = 4096;

// The ALSA library prints its own errors straight to stderr: a dozen lines when there is no sound
// card, before SDL gives up on it. While a device opens they are dropped; the reason SDL reports is
// logged once instead. SDL loads the library at run time, so it is reached the same way: the copy
// SDL gets is this one, with this error handler.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Scope guard: the handler is swapped for as long as the object lives. A missing library or symbol
// leaves the pointers null and the guard does nothing.
class QuietAlsa {
public:
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    QuietAlsa() : library_(dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL)) {
        if (library_ == nullptr) return;
        set_ = reinterpret_cast<int (*)(Handler)>(dlsym(library_, "snd_lib_error_set_handler"));
        if (set_ != nullptr) set_(IgnoreAlsaError);
    }
    // The handler is reset before dlclose, because set_ points into the library. Null brings back
    // ALSA's default handler.
    ~QuietAlsa() {
        // Errors of a device that did open are shown as usual.
        if (set_ != nullptr) set_(nullptr);
        if (library_ != nullptr) dlclose(library_);
    }
    // A copy would close the same library handle twice.
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;

private:
    void* library_ = nullptr;
    int (*set_)(Handler) = nullptr;
};

// NaN and infinities become 0, so a bad setting gives silence instead of spreading NaN through the
// mix.
float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

// Gain of a positional sound at 'distance': full inside minDistance, falling as min/d, silent
// beyond maxDistance.
float Rolloff(float distance, float minDistance, float maxDistance) {
    // Keeps the divisor below above zero. With minDistance 1 and maxDistance 500, a sound at
    // distance 4 gets gain 0.25.
    minDistance = std::max(minDistance, 0.01f);
    if (distance <= minDistance) return 1.0f;
    if (distance > maxDistance) return 0.0f;
    return minDistance / distance;
}

}  // namespace

AudioMixer* AudioMixer::Existing() {
    Runtime* rt = Runtime::Current();
    if (rt == nullptr) return nullptr;
    for (AudioMixer* m : g_mixers) {
        if (m->runtime_ == rt) return m;
    }
    return nullptr;
}

// Creates the mixer on the first call. The constructor registers it in g_mixers, so the next call
// finds it through Existing. The lambda holds the only lasting shared_ptr, so dropping the handler
// destroys the mixer and closes its device.
AudioMixer* AudioMixer::Current() {
    if (AudioMixer* m = Existing()) return m;
    Runtime* rt = Runtime::Current();
    if (rt == nullptr) return nullptr;
    // The frame handler owns the mixer, so it goes away with the Runtime's events.
    auto holder = std::make_shared<AudioMixer>(rt);
    AudioMixer* m = holder.get();
    rt->renderFrame.Add([holder] { holder->Update(Time::unscaledDeltaTime()); });
    if (!rt->options().headless) m->OpenDevice();
    return m;
}

AudioMixer::AudioMixer(Runtime* runtime)
    : runtime_(runtime), voices_(kMaxVoices), scratch_(static_cast<std::size_t>(kScratchFrames) * 2) {
    g_mixers.push_back(this);
}

AudioMixer::~AudioMixer() {
    std::erase(g_mixers, this);
    CloseDevice();
}

// Any open device is closed first, so reopening keeps the SDL subsystem count balanced. The ALSA
// guard lives until return and so covers both the subsystem start and the device opening.
bool AudioMixer::OpenDevice(const char* driver, const char* device) {
    CloseDevice();
    const QuietAlsa quiet;
    // The hint is read while the audio subsystem starts, so it is set just before and reset right
    // after, leaving later starts unaffected.
    if (driver != nullptr) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    const bool init = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (driver != nullptr) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    std::string failure;
    if (!init) {
        failure = SDL_GetError();
    } else {
        sdlAudioInit_ = true;
        const char* current = SDL_GetCurrentAudioDriver();
        // SDL counts subsystem starts: if audio already runs, the call above succeeds without
        // switching driver. The name is compared so that a request for another driver fails
        // instead of using the wrong one.
        if (driver != nullptr && (current == nullptr || std::string(current) != driver)) {
            failure = std::string("driver \"") + driver + "\" not in use (audio already runs on \"" +
                      (current != nullptr ? current : "none") + "\")";
        } else {
            SDL_AudioSpec want{};
            want.freq = kOutputRate;
            want.format = AUDIO_F32SYS;
            want.channels = 2;
            want.samples = 1024;
            want.callback = nullptr;  // queued from the main thread
            SDL_AudioSpec have{};
            // No changes allowed: SDL converts our float stereo to whatever the device takes.
            device_ = SDL_OpenAudioDevice(device, 0, &want, &have, 0);
            if (device_ == 0) failure = SDL_GetError();
        }
    }
    // All failures meet here. The subsystem reference is given back if it was taken, so a failed
    // call leaves the mixer as CloseDevice would.
    if (device_ == 0) {
        if (sdlAudioInit_) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            sdlAudioInit_ = false;
        }
        if (!g_noDeviceLogged) {
            g_noDeviceLogged = true;
            Log::Warning("audio: no output device (" + failure + "); the game runs without sound");
        }
        return false;
    }
    framesQueued_ = 0;
    // SDL opens devices paused; nothing queued would play without this.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

// May be called repeatedly. The device is closed before the subsystem, and sdlAudioInit_ makes
// sure only this mixer's own reference is released.
void AudioMixer::CloseDevice() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    if (sdlAudioInit_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        sdlAudioInit_ = false;
    }
}

int AudioMixer::queuedFrames() const {
    if (device_ == 0) return 0;
    // SDL counts bytes, and a stereo float frame takes 8, so 24576 queued bytes are 3072 frames.
    return static_cast<int>(SDL_GetQueuedAudioSize(device_) / (2 * sizeof(float)));
}

int AudioMixer::activeVoices() const {
    int n = 0;
    for (const Voice& v : voices_) n += v.active ? 1 : 0;
    return n;
}

// Drops the clip reference at once, so a finished sound does not keep its samples alive. The
// serial stays, but handles fail because the slot is inactive.
void AudioMixer::Free(Voice& v) {
    v.active = false;
    v.clip.reset();
    v.owner = nullptr;
    v.ownerPtr = nullptr;
}

// Returns the slot index and sets 'serial', or returns -1 and leaves 'serial' untouched when the
// clip is null or empty, or when every slot holds a looping sound.
int AudioMixer::Start(AudioSource* owner, AudioClipPtr clip, bool loop, bool oneShot, float volumeScale,
                      float startTime, unsigned& serial) {
    if (!clip || clip->samples() == 0) return -1;
    int index = -1;
    for (int i = 0; i < kMaxVoices; ++i) {
        if (!voices_[i].active) {
            index = i;
            break;
        }
    }
    if (index < 0) {
        // All busy: the oldest one-shot gives way (lowest serial), never a looping sound.
        unsigned oldest = ~0u;
        for (int i = 0; i < kMaxVoices; ++i) {
            // A source's own clip played without looping can be evicted too, not just one-shots.
            // The old holder needs no notice: its serial no longer matches the slot.
            if (voices_[i].oneShot || !voices_[i].loop) {
                if (voices_[i].serial < oldest) {
                    oldest = voices_[i].serial;
                    index = i;
                }
            }
        }
        if (index < 0) return -1;
    }
    Voice& v = voices_[index];
    v.active = true;
    v.serial = nextSerial_++;
    v.owner = owner;
    v.ownerPtr = owner;
    v.clip = std::move(clip);
    v.loop = loop;
    v.oneShot = oneShot;
    v.volumeScale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 0.0f;
    const double start = std::isfinite(startTime) ? std::max(0.0, static_cast<double>(startTime)) : 0.0;
    // Position counts clip frames, not output frames. Capping it at the last sample keeps the
    // first read in MixBlock inside the data: asking for 10 s into a 2 s clip starts on its final
    // sample.
    v.position = std::min(start * v.clip->frequency(), static_cast<double>(v.clip->samples() - 1));
    // Makes Refresh jump straight to the first gains; otherwise the voice would glide from those
    // of the slot's previous sound.
    v.fresh = true;
    serial = v.serial;
    return index;
}

// A stale handle is ignored: if slot 5 was started with serial 12 and now holds serial 80,
// stopping (5, 12) does nothing.
void AudioMixer::StopVoice(int voice, unsigned serial) {
    if (voice < 0 || voice >= kMaxVoices) return;
    Voice& v = voices_[voice];
    if (v.active && v.serial == serial) Free(v);
}

void AudioMixer::StopAll(const AudioSource* owner) {
    for (Voice& v : voices_) {
        // ownerPtr is only compared, never dereferenced, which lets a source call this from its
        // own destructor.
        if (v.active && v.ownerPtr == owner) Free(v);
    }
}

bool AudioMixer::IsPlaying(const AudioSource* owner) const {
    for (const Voice& v : voices_) {
        if (v.active && v.ownerPtr == owner) return true;
    }
    return false;
}

bool AudioMixer::VoiceActive(int voice, unsigned serial) const {
    return voice >= 0 && voice < kMaxVoices && voices_[voice].active && voices_[voice].serial == serial;
}

// Seconds into the clip at its own rate, whatever the pitch. This is the mixed position, so with a
// device it runs ahead of what is heard by the queued frames.
float AudioMixer::VoiceTime(int voice, unsigned serial) const {
    if (!VoiceActive(voice, serial)) return 0.0f;
    const Voice& v = voices_[voice];
    return static_cast<float>(v.position / v.clip->frequency());
}

void AudioMixer::SeekVoice(int voice, unsigned serial, float seconds) {
    // A stale handle or a non-finite time leaves the voice where it is.
    if (!VoiceActive(voice, serial) || !std::isfinite(seconds)) return;
    Voice& v = voices_[voice];
    v.position = std::clamp(static_cast<double>(seconds) * v.clip->frequency(), 0.0,
                            static_cast<double>(v.clip->samples() - 1));
}

// Has to run before mixing or advancing: it frees voices whose source is gone and sets the step
// and target gains that those loops use.
void AudioMixer::Refresh() {
    const AudioListener* listener = AudioListener::current();
    Vector3 ears;
    Vector3 right = Vector3::right();
    if (listener != nullptr) {
        ears = listener->transform().position();
        right = listener->transform().right();
    }
    for (Voice& v : voices_) {
        if (!v.active) continue;
        const AudioSource* s = v.owner.get();
        if (s == nullptr) {
            Free(v);
            continue;
        }
        const float pitch = std::isfinite(s->pitch) ? std::clamp(s->pitch, 0.0f, 3.0f) : 1.0f;
        // A 24000 Hz clip at pitch 2 gives step 1, and at pitch 1 gives 0.5. Pitch 0 gives step 0:
        // the voice holds its position and stays active.
        v.step = static_cast<double>(pitch) * v.clip->frequency() / kOutputRate;
        // Only the source's volume is limited to 1; volumeScale can lift the result above it, and
        // MixBlock clamps the final sum.
        const float volume = s->mute ? 0.0f : Clamp01(s->volume) * v.volumeScale;
        float left = 1.0f, rightGain = 1.0f;
        const float blend = Clamp01(s->spatialBlend);
        if (blend > 0.0f && listener != nullptr) {
            const Vector3 offset = s->transform().position() - ears;
            const float distance = offset.Magnitude();
            const float gain = Rolloff(distance, s->minDistance, s->maxDistance);
            // Pan is the cosine between the direction to the sound and the right axis: -1 is left,
            // 1 is right. A sound at the listener's position has no direction and is centred,
            // which also avoids dividing by zero.
            const float pan = distance > 1e-4f ? std::clamp(Vector3::Dot(offset / distance, right), -1.0f, 1.0f) : 0.0f;
            // Only the far ear is turned down, so a centred sound keeps full gain on both sides.
            // The blend mixes that with the plain level: blend 0.5, gain 0.25 and pan 1 give left
            // 0.5 and right 0.625.
            left = (1.0f - blend) + blend * gain * std::min(1.0f, 1.0f - pan);
            rightGain = (1.0f - blend) + blend * gain * std::min(1.0f, 1.0f + pan);
        }
        v.targetL = volume * left;
        v.targetR = volume * rightGain;
        if (v.fresh) {
            v.gainL = v.targetL;
            v.gainR = v.targetR;
            v.fresh = false;
        }
    }
}

// Adds up the voices and advances them. 'frames' must be positive, since the gain steps are
// divided by it, and Refresh must have run first.
void AudioMixer::MixBlock(float* out, int frames) {
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * 2, 0.0f);
    for (Voice& v : voices_) {
        if (!v.active) continue;
        const float* data = v.clip->data();
        const int n = v.clip->samples();
        // Gains glide across the block so volume changes never click.
        const float dL = (v.targetL - v.gainL) / frames;
        const float dR = (v.targetR - v.gainR) / frames;
        float gl = v.gainL, gr = v.gainR;
        double pos = v.position;
        bool ended = false;
        for (int i = 0; i < frames; ++i) {
            const int i0 = static_cast<int>(pos);
            const float frac = static_cast<float>(pos - i0);
            // The neighbour for interpolation: past the last sample a loop reads the first one,
            // while a clip that plays once repeats its last. Position 2.25 between samples 0.4 and
            // 0.8 yields 0.5.
            const int i1 = i0 + 1 < n ? i0 + 1 : (v.loop ? 0 : i0);
            const float sample = data[i0] + (data[i1] - data[i0]) * frac;
            gl += dL;
            gr += dR;
            out[2 * i] += sample * gl;
            out[2 * i + 1] += sample * gr;
            pos += v.step;
            if (pos >= n) {
                if (v.loop) {
                    // fmod also covers a step longer than the clip. The fraction is kept, so
                    // 1000.5 in a 1000-sample loop goes on from 0.5 without drifting.
                    pos = std::fmod(pos, static_cast<double>(n));
                } else {
                    ended = true;
                    break;
                }
            }
        }
        // Sets the exact target, as the summed steps carry rounding error. A further block before
        // the next Refresh then has a flat gain.
        v.gainL = v.targetL;
        v.gainR = v.targetR;
        v.position = pos;
        if (ended) Free(v);
    }
    // Clamped after all voices are added; clamping each voice would distort sounds whose sum still
    // fits.
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioMixer::Mix(std::span<float> stereo) {
    Refresh();
    // A leftover odd float at the end of the span is not written.
    const int frames = static_cast<int>(stereo.size() / 2);
    if (frames > 0) MixBlock(stereo.data(), frames);
}

void AudioMixer::Update(float seconds) {
    Refresh();
    if (device_ != 0) {
        // Mixes just what has drained since the last call: with 2272 frames still queued, 800 are
        // added.
        int want = kTargetQueuedFrames - queuedFrames();
        while (want > 0) {
            const int frames = std::min(want, kScratchFrames);
            MixBlock(scratch_.data(), frames);
            SDL_QueueAudio(device_, scratch_.data(), static_cast<Uint32>(frames * 2 * sizeof(float)));
            framesQueued_ += frames;
            want -= frames;
        }
        return;
    }
    // The null back end: no samples, only the clock.
    if (!(seconds > 0.0f)) return;
    const double frames = static_cast<double>(seconds) * kOutputRate;
    for (Voice& v : voices_) {
        if (!v.active) continue;
        v.gainL = v.targetL;
        v.gainR = v.targetR;
        // The same advance as in MixBlock, in one step: 1/60 s is 800 output frames, so a voice
        // with step 0.5 moves 400 clip frames.
        v.position += v.step * frames;
        const double n = v.clip->samples();
        if (v.position >= n) {
            if (v.loop) v.position = std::fmod(v.position, n);
            else Free(v);
        }
    }
}

}  // namespace engine
