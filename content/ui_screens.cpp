#include "content/ui_screens.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/panel_animator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "framework/sound_manager.h"

namespace vc::ui_screens {

Canvas* CreateScreen(GameObject* root, Color background) {
    Canvas* canvas = UiFactory::CreateCanvas("Canvas", root);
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
                                          {-420.0f, y}, {320.0f, 60.0f});
    caption->alignment = TextAnchor::MiddleLeft;
    SoundManager& sound = SoundManager::instance();
    const float value = music ? sound.GetMusicValue() : sound.GetSoundValue();
    Slider* slider =
        UiFactory::CreateSlider(name, parent, {0.5f, 0.5f}, {140.0f, y}, {640.0f, 48.0f}, 0.0f, 1.0f, value);
    // The settings object lives for the whole run, so the listener never outlives it.
    slider->onValueChanged.Add([music](float v) {
        SoundManager::instance().SetValueByType(v, music ? SoundManager::SoundType::Music
                                                         : SoundManager::SoundType::Sound);
    });
    return slider;
}

void RisingLogLine::Update() {
    if (auto* rect = GetComponent<RectTransform>()) {
        rect->SetAnchoredPosition(rect->anchoredPosition() + Vector2(0.0f, speed * Time::deltaTime()));
    }
}

}  // namespace vc::ui_screens
