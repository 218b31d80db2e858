#pragma once
// ExplosionSFX: the game scene's one explosion sound and visual. Emit plays the sound at the blast
// and shows a pooled clone of the given effect there for PrefabDestructTime seconds, or, without one,
// moves the shared emitters found under it to the blast and plays them.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/prelude.h"
#include "framework/scene_instance.h"

namespace engine {
class ParticleSystem;
}

namespace vc {

class ExplosionSFX : public GameBehaviour {
public:
    ExplosionSFX() = default;
    ExplosionSFX(const ExplosionSFX& other);
    ExplosionSFX& operator=(const ExplosionSFX&) = delete;

    // The scene's instance, or null.
    static ExplosionSFX* Instance();

    float PrefabDestructTime = 3.0f;
    // Every particle system of the object and its children, collected on wake.
    std::vector<Ref<ParticleSystem>> emmiters;
    // The effect template of the last Emit.
    Ref<GameObject> ExplosionPrefab;

    void Emit(Vector3 pos, GameObject* prefub);
    void Emit(Vector3 pos, GameObject* prefub, AudioClipPtr customSound, float customVolume);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Routine StopEmittersAfter(float seconds);
    Coroutine emitting;

    static inline SceneInstance<ExplosionSFX> instance;
};

}  // namespace vc
