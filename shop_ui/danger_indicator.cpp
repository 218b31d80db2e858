/*
 * Shows one warning at a time and blinks its text through the alpha. Activate restarts the blink
 * clock, and Update advances it while the panel is active.
 */
#include "shop_ui/danger_indicator.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/ui/text.h"

namespace vc {

void DangerIndicator::Awake() {
    instance_.Keep(this);
}

void DangerIndicator::Activate(std::string_view message) {
    if (IsShown()) return;
    if (Text* text = Message.get()) text->SetText(message);
    shownFor_ = 0.0f;
    if (GameObject* panel = Panel.get()) panel->SetActive(true);
}

void DangerIndicator::Deactivate() {
    if (GameObject* panel = Panel.get()) panel->SetActive(false);
}

bool DangerIndicator::IsShown() const {
    const GameObject* panel = Panel.get();
    return panel != nullptr && panel->activeSelf();
}

void DangerIndicator::Update() {
    if (!IsShown()) return;
    Text* text = Message.get();
    if (text == nullptr) return;
    // Unscaled time keeps the blink going when the game's time scale is zero.
    shownFor_ += Time::unscaledDeltaTime();
    // Fades between full and a third, so the line stays readable while it blinks.
    const float wave = 0.5f + 0.5f * std::cos(shownFor_ * BlinkRate * 2.0f * 3.14159265f);
    Color c = text->color();
    // At 2 blinks per second the alpha is 1 at 0 s, 0.35 at 0.25 s and 1 again at 0.5 s.
    c.a = 0.35f + 0.65f * wave;
    text->SetColor(c);
}

}  // namespace vc
