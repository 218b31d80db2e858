#include "framework/sound/sound_slider_controller.h"

#include "engine/ui/slider.h"

namespace vc {

void SoundSliderController::Awake() {
    // Loading the setting into the screen is not a change by the player: the slider stays quiet.
    if (Slider* slider = GetComponent<Slider>())
        slider->SetValueWithoutNotify(SoundManager::instance().GetValueByType(SoundType));
}

}  // namespace vc
