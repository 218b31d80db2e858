/*
 * Keeps a toggle, a slider and one SoundManager channel in agreement. Awake subscribes to the
 * channel and Start shows the stored setting; a change made by ToggleAction also comes back
 * through ValueChanged.
 */
#include "framework/sound/sound_button_toggle.h"

#include "engine/ui/toggle.h"

namespace vc {

void SoundButtonToggle::Awake() {
    Ref<SoundButtonToggle> self(this);
    SoundManager::instance().AddValueChangeByType(Type, [self](float value) {
        if (SoundButtonToggle* t = self.get()) t->ValueChanged(value);
    });
}

void SoundButtonToggle::Start() { ValueChanged(SoundManager::instance().GetValueByType(Type)); }

void SoundButtonToggle::ValueChanged(float value) {
    // Showing the setting is not a user's switch: the toggle's handlers stay quiet.
    if (Toggle* toggle = GetComponent<Toggle>()) toggle->SetIsOnWithoutNotify(value > 0.0f);
}

void SoundButtonToggle::ToggleAction(bool isChecked) {
    SoundManager& sound = SoundManager::instance();
    float value = 0.0f;
    if (isChecked) {
        value = sound.GetValueByType(Type);
        // A stored 0.3 is kept and a stored 0 becomes 0.5, so switching on does not end in
        // silence.
        if (!(value > 0.0f)) value = 0.5f;
    }
    sound.SetValueByType(value, Type);
    // The slider moves only when it disagrees about being at zero.
    if (Slider* slider = ValueSlider.get()) {
        if (!isChecked && slider->value() > 0.0f) slider->SetValue(0.0f);
        else if (isChecked && slider->value() == 0.0f) slider->SetValue(value);
    }
}

}  // namespace vc
