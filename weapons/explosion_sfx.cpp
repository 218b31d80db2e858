/*
 * Plays a blast's sound and then takes one of two visual paths: a pooled clone that returns itself
 * after a delay, or the shared emitters, moved to the blast and stopped by a coroutine. Awake must
 * have collected the emitters for the second path to show anything.
 */
#include "weapons/explosion_sfx.h"

#include <string>

#include "engine/core/log.h"
#include "engine/render/particle_system.h"
#include "framework/pool/pool_manager.h"
#include "framework/sound/point_sound_manager.h"

namespace vc {

// The emitter list is left out because a clone has to collect its own children in Awake, not drive
// those of the source.
ExplosionSFX::ExplosionSFX(const ExplosionSFX& other)
    : GameBehaviour(other),
      PrefabDestructTime(other.PrefabDestructTime),
      ExplosionPrefab(other.ExplosionPrefab) {}

ExplosionSFX* ExplosionSFX::Instance() {
    return instance.get();
}

void ExplosionSFX::Awake() {
    instance.KeepFirst(this);
    emmiters.clear();
    for (ParticleSystem* system : GetComponentsInChildren<ParticleSystem>(true))
        emmiters.emplace_back(system);
}

void ExplosionSFX::OnDestroy() {
    instance.Forget(this);
}

void ExplosionSFX::Emit(Vector3 pos, GameObject* prefub) {
    Emit(pos, prefub, nullptr, 1.0f);
}

void ExplosionSFX::Emit(Vector3 pos, GameObject* prefub, AudioClipPtr customSound, float customVolume) {
    ExplosionPrefab = prefub;
    if (PointSoundManager* sounds = PointSoundManager::Instance()) {
        if (customSound != nullptr)
            sounds->PlaySoundAtPoint(pos, customSound, customVolume);
        else
            sounds->PlaySoundAtPoint(pos, TypeOfSound::Explosion);
    }
    if (prefub != nullptr) {
        try {
            PoolManager* pool = PoolManager::Instance();
            if (GameObject* clone = pool->GetFromPool(prefub, pos))
                pool->ReturnToPoolWithDelay(clone, PrefabDestructTime);
        } catch (const NotInitializedError& e) {
            Log::Error(std::string("ExplosionSFX: ") + e.what());
        }
        // With a prefab given, the shared emitters and their stop timer stay untouched.
        return;
    }
    // The shared emitters jump to the newest blast; the earlier one's particles stay where they are.
    transform().SetPosition(pos);
    for (const Ref<ParticleSystem>& emitter : emmiters) {
        if (ParticleSystem* system = emitter.get()) system->Play();
    }
    if (!gameObject()->activeInHierarchy()) return;
    // Restarts the timer: with 3 seconds, blasts at 0 and 2 stop the emitters at 5, where the old
    // timer would have cut the second one off at 3.
    StopCoroutine(emitting);
    emitting = StartCoroutine(StopEmittersAfter(PrefabDestructTime));
}

Routine ExplosionSFX::StopEmittersAfter(float seconds) {
    co_await WaitForSeconds{seconds};
    for (const Ref<ParticleSystem>& emitter : emmiters) {
        if (ParticleSystem* system = emitter.get()) system->Stop();
    }
}

}  // namespace vc
