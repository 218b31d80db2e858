#pragma once
// BaseSoundController: keeps the AudioSource beside it at VolumeEffect times the sound (or game-sound)
// volume, and times the music setting for a music player, following every change of the setting.
#include "engine/audio/audio_source.h"
#include "engine/core/game_behaviour.h"
#include "engine/core/ref.h"
#include "engine/prelude.h"

namespace vc {

class BaseSoundController : public GameBehaviour {
public:
    BaseSoundController() = default;
    BaseSoundController(const BaseSoundController& other)
        : GameBehaviour(other),
          VolumeEffect(other.VolumeEffect),
          IsInGameSound(other.IsInGameSound),
          IsMusicPlayer(other.IsMusicPlayer) {}
    BaseSoundController& operator=(const BaseSoundController&) = delete;

    float VolumeEffect = 1.0f;
    // Follows game sound (silent while paused) instead of sound.
    bool IsInGameSound = false;
    bool IsMusicPlayer = false;

protected:
    void Awake() override;

private:
    void Apply(float value);
    Ref<AudioSource> source_;
};

}  // namespace vc
