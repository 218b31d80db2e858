#pragma once
// SoundButtonToggle: a mute-like toggle for one sound type. It shows on while the type's volume is
// above 0; switching it off sets the volume to 0, switching it on restores the setting (0.5 when
// that was 0), and an attached slider is moved to match.
#include "engine/core/game_behaviour.h"
#include "engine/core/ref.h"
#include "engine/prelude.h"
#include "engine/ui/slider.h"
#include "framework/sound/sound_manager.h"

namespace vc {

class SoundButtonToggle : public GameBehaviour {
public:
    SoundButtonToggle() = default;
    SoundButtonToggle(const SoundButtonToggle& other)
        : GameBehaviour(other), ValueSlider(other.ValueSlider), Type(other.Type) {}
    SoundButtonToggle& operator=(const SoundButtonToggle&) = delete;

    Ref<Slider> ValueSlider;
    SoundManager::SoundType Type = SoundManager::SoundType::Sound;

    // The toggle beside it shows on exactly when value > 0 (its listeners are not called).
    void ValueChanged(float value);
    // The toggle's change handler (wired by the scene).
    void ToggleAction(bool isChecked);

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace vc
