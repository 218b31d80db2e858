#pragma once
// LocalSoundManager: the settings panel's link to SoundManager. At start it re-applies the stored
// volumes, so every listener hears the settings once; the panel's sliders call the two setters.
#include "engine/core/game_behaviour.h"
#include "engine/prelude.h"

namespace vc {

class LocalSoundManager : public GameBehaviour {
public:
    LocalSoundManager() = default;
    LocalSoundManager(const LocalSoundManager& other) : GameBehaviour(other) {}
    LocalSoundManager& operator=(const LocalSoundManager&) = delete;

    void SetSoundVolume(float value);
    void SetMusicVolume(float value);

protected:
    void Start() override;
};

}  // namespace vc
