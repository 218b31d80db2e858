#pragma once
// LocalSoundManager: the settings panel's link to SoundManager. At start it re-applies the stored
// volumes, so every listener hears the settings once; the panel's sliders call the two setters.
#include "engine/core/mono_behaviour.h"
#include "engine/prelude.h"

namespace vc {

class LocalSoundManager : public MonoBehaviour {
public:
    LocalSoundManager() = default;
    LocalSoundManager(const LocalSoundManager& other) : MonoBehaviour(other) {}
    LocalSoundManager& operator=(const LocalSoundManager&) = delete;

    void SetSoundVolume(float value);
    void SetMusicVolume(float value);

protected:
    void Start() override;
};

}  // namespace vc
