#pragma once
// SoundSliderController: shows the stored setting of one sound type on the slider beside it when it
// is created.
#include "engine/core/game_behaviour.h"
#include "engine/prelude.h"
#include "framework/sound/sound_manager.h"

namespace vc {

class SoundSliderController : public GameBehaviour {
public:
    SoundSliderController() = default;
    SoundSliderController(const SoundSliderController& other) : GameBehaviour(other), SoundType(other.SoundType) {}
    SoundSliderController& operator=(const SoundSliderController&) = delete;

    SoundManager::SoundType SoundType = SoundManager::SoundType::Sound;

protected:
    void Awake() override;
};

}  // namespace vc
