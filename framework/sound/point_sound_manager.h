#pragma once
// PointSoundManager: the game scene's player of one-shot sounds at a world position, by kind
// (TypeOfSound), by configured name or by a given clip. Each sound takes a sound-source object from
// the pool, plays there and goes back to the pool when its clip ends. New sounds follow the
// game-sound volume (silent while the game is paused); sounds already playing keep theirs.
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/game_behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/prelude.h"
#include "framework/scene_instance.h"
#include "framework/sound/type_of_sound.h"

namespace vc {

class PointSoundManager : public GameBehaviour {
public:
    struct AudioClipConfig {
        std::string name;
        // Overrides the default sound-source template when set.
        Ref<GameObject> specificPointSound;
        AudioClipPtr clip;
        float volume = 1.0f;
        TypeOfSound type = TypeOfSound::None;
    };

    PointSoundManager() = default;
    PointSoundManager(const PointSoundManager& other);
    PointSoundManager& operator=(const PointSoundManager&) = delete;

    // The first one created; logs "PointSoundManager is no initialized" and gives null when there is none.
    static PointSoundManager* Instance();

    // Scene data.
    Ref<GameObject> pointSound;
    Ref<GameObject> SamplePointSound3D;
    float Volume = 1.0f;
    std::vector<AudioClipConfig> AudioClips;

    // Volume times the current game-sound volume.
    float currentVolume = 0.0f;

    // A random configuration of the type; "Wrong type" when none has it.
    void PlaySoundAtPoint(Vector3 position, TypeOfSound type);
    // The last configuration of that name; "Wrong sound name" when none has it or it has no clip.
    void PlaySoundAtPoint(Vector3 position, std::string_view soundName);
    void PlaySoundAtPoint(Vector3 position, AudioClipPtr clip, float soundVolume);
    void PlayCustomClipAtPoint(Vector3 position, AudioClipPtr clip, GameObject* specificPointSound);
    void Play3DSoundOnPoint(Vector3 position, AudioClipPtr clip);
    // Takes a source from the pool of 'specificPointSound' (the default template when it is gone),
    // plays the clip there at the volume and returns the source after the clip's length.
    void PlaySound(AudioClipPtr clip, Vector3 position, float volume, GameObject* specificPointSound);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline SceneInstance<PointSoundManager> instance;
    std::minstd_rand random_{20261226u};
};

}  // namespace vc
