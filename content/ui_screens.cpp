#include "content/ui_screens.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/panel_animator.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "framework/sound/sound_manager.h"
#include "framework/sound/sound_slider_controller.h"

namespace vc::ui_screens {

Canvas* CreateScreen(GameObject* root, Color background) {
    Canvas* canvas = UiFactory::CreateCanvas("Canvas", root);
    // The whole 1920 x 1080 layout stays on screen at every shape: wide screens get room at the sides,
    // narrow and portrait ones room above and below.
    canvas->SetScreenMatchMode(Canvas::ScreenMatchMode::Expand);
    if (background.a > 0.0f) {
        auto* image = UiFactory::CreateStretched("Background", canvas->gameObject())->gameObject()->AddComponent<Image>();
        image->SetColor(background);
        // The backdrop is scenery: presses go to the 3D view or fall through.
        image->raycastTarget = false;
    }
    return canvas;
}

Animator* CreateAnimatedPanel(std::string_view name, GameObject* parent) {
    GameObject* panel = UiFactory::CreateStretched(name, parent)->gameObject();
    panel->SetActive(false);
    return PanelAnimator::AddTo(*panel);
}

Text* CreateTitle(GameObject* parent, std::string_view text, float fromTop) {
    Text* title = UiFactory::CreateText("Title", parent, text, {0.5f, 1.0f}, {0.0f, -fromTop + 50.0f},
                                        {1400.0f, 100.0f}, UiStyle::titleSize);
    title->fontStyle = FontStyle::Bold;
    return title;
}

Slider* CreateVolumeSlider(std::string_view name, GameObject* parent, std::string_view label, float y,
                           bool music) {
    Text* caption = UiFactory::CreateText(std::string(name) + "Label", parent, label, {0.5f, 0.5f},
                                          {-360.0f, y}, {280.0f, 60.0f});
    caption->alignment = TextAnchor::MiddleLeft;
    const SoundManager::SoundType type = music ? SoundManager::SoundType::Music : SoundManager::SoundType::Sound;
    Slider* slider = UiFactory::CreateSlider(name, parent, {0.5f, 0.5f}, {130.0f, y}, {620.0f, 48.0f});
    // The controller shows the stored value when the slider wakes; the player's changes are saved.
    slider->gameObject()->AddComponent<SoundSliderController>()->SoundType = type;
    // The settings object lives for the whole run, so the listener never outlives it.
    slider->onValueChanged.Add([type](float v) { SoundManager::instance().SetValueByType(v, type); });
    return slider;
}

void RisingLogLine::Update() {
    if (auto* rect = GetComponent<RectTransform>()) {
        rect->SetAnchoredPosition(rect->anchoredPosition() + Vector2(0.0f, speed * Time::deltaTime()));
    }
}

}  // namespace vc::ui_screens
