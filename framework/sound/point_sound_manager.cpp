/*
 * Picks a clip and a volume in the public play methods and hands both to PlaySound, where the pool
 * work is done. currentVolume is the shared factor: Awake sets it and a SoundManager listener
 * refreshes it, and the volume of a sound is fixed when it starts. With a game-sound value of 0.5,
 * Volume 0.8 and a configured volume of 0.5, the source plays at 0.2.
 */
#include "framework/sound/point_sound_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "framework/pool/pool_manager.h"
#include "framework/sound/sound_manager.h"

namespace vc {

// random_ is left out, so a copy starts its picks from the fixed seed again.
PointSoundManager::PointSoundManager(const PointSoundManager& other)
    : GameBehaviour(other),
      pointSound(other.pointSound),
      SamplePointSound3D(other.SamplePointSound3D),
      Volume(other.Volume),
      AudioClips(other.AudioClips),
      currentVolume(other.currentVolume) {}

PointSoundManager* PointSoundManager::Instance() {
    PointSoundManager* manager = instance.get();
    if (manager == nullptr) Log::Error("PointSoundManager is no initialized");
    return manager;
}

void PointSoundManager::Awake() {
    instance.KeepFirst(this);
    SoundManager& sound = SoundManager::instance();
    // The effective game-sound volume: a manager made while the game is paused starts silent too.
    currentVolume = sound.GetEffectiveValueByType(SoundManager::SoundType::GameSound) * Volume;
    Ref<PointSoundManager> self(this);
    // SoundManager outlives the scene: the handle keeps a destroyed manager from being called.
    sound.AddValueChangeByType(SoundManager::SoundType::GameSound, [self](float value) {
        if (PointSoundManager* m = self.get()) m->currentVolume = value * m->Volume;
    });
}

void PointSoundManager::OnDestroy() {
    instance.Forget(this);
}

// Counts the matches first, then walks to the chosen one, so each matching entry is equally likely
// and no list is built. With three matches and pick 2, the first two lower pick to 0 and the third
// plays.
void PointSoundManager::PlaySoundAtPoint(Vector3 position, TypeOfSound type) {
    int matching = 0;
    for (const AudioClipConfig& c : AudioClips) matching += c.type == type ? 1 : 0;
    if (matching == 0) {
        Log::Error("Wrong type");
        return;
    }
    int pick = std::uniform_int_distribution<int>(0, matching - 1)(random_);
    for (const AudioClipConfig& c : AudioClips) {
        if (c.type != type) continue;
        if (pick-- == 0) {
            PlaySound(c.clip, position, currentVolume * c.volume, c.specificPointSound.get());
            return;
        }
    }
}

void PointSoundManager::PlaySoundAtPoint(Vector3 position, std::string_view soundName) {
    const AudioClipConfig* found = nullptr;
    for (const AudioClipConfig& c : AudioClips) {
        // No break here: with duplicate names the later entry replaces the earlier one.
        if (c.name == soundName) found = &c;
    }
    if (found == nullptr || !found->clip) {
        Log::Error("Wrong sound name");
        return;
    }
    PlaySound(found->clip, position, currentVolume * found->volume, found->specificPointSound.get());
}

void PointSoundManager::PlaySoundAtPoint(Vector3 position, AudioClipPtr clip, float soundVolume) {
    PlaySound(std::move(clip), position, currentVolume * soundVolume, nullptr);
}

void PointSoundManager::PlayCustomClipAtPoint(Vector3 position, AudioClipPtr clip, GameObject* specificPointSound) {
    PlaySound(std::move(clip), position, currentVolume, specificPointSound);
}

void PointSoundManager::Play3DSoundOnPoint(Vector3 position, AudioClipPtr clip) {
    PlaySound(std::move(clip), position, currentVolume, SamplePointSound3D.get());
}

void PointSoundManager::PlaySound(AudioClipPtr clip, Vector3 position, float volume, GameObject* specificPointSound) {
    if (!clip) return;
    GameObject* prefab = IsAlive(specificPointSound) ? specificPointSound : pointSound.get();
    if (prefab == nullptr) {
        Log::Error("PointSoundManager: no sound-source template to play \"" + clip->name() + "\"");
        return;
    }
    PoolManager* pool = nullptr;
    // PoolManager::Instance() can throw when there is no pool. Catching it here costs the caller
    // one sound instead of sending an exception through game code.
    try {
        pool = PoolManager::Instance();
    } catch (const NotInitializedError& e) {
        Log::Error(std::string("PointSoundManager: ") + e.what());
        return;
    }
    GameObject* taken = pool->GetFromPool(prefab, position);
    if (taken == nullptr) return;
    AudioSource* source = taken->GetComponentInChildren<AudioSource>();
    if (source == nullptr) {
        Log::Error("PointSoundManager: the template \"" + prefab->name() + "\" has no AudioSource");
        // The object is already taken from the pool at this point, so this exit has to give it
        // back too.
        pool->ReturnToPool(taken);
        return;
    }
    source->clip = clip;
    source->volume = volume;
    source->Play();
    // The return is booked for the clip's full length, so the source is not handed out again while
    // it is still sounding.
    pool->ReturnToPoolWithDelay(taken, clip->length());
}

}  // namespace vc
