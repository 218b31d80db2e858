#pragma once
// SoundSliderController: shows the stored setting of one sound type on the slider beside it when it
// is created.
#include "engine/core/mono_behaviour.h"
#include "engine/prelude.h"
#include "framework/sound_manager.h"

namespace vc {

class SoundSliderController : public MonoBehaviour {
public:
    SoundSliderController() = default;
    SoundSliderController(const SoundSliderController& other) : MonoBehaviour(other), SoundType(other.SoundType) {}
    SoundSliderController& operator=(const SoundSliderController&) = delete;

    SoundManager::SoundType SoundType = SoundManager::SoundType::Sound;

protected:
    void Awake() override;
};

}  // namespace vc
