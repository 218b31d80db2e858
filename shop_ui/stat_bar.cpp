/*
 * A stat's current value becomes a slider fill or a line of text, and a change of the stat becomes
 * a blink. Components not assigned beforehand are looked up once and kept. A missing slider or
 * text logs one error and disables the display. A blink that cannot play at once is remembered in
 * delayedBlink, which OnEnable uses up.
 */
#include "shop_ui/stat_bar.h"

#include <algorithm>
#include <cstdio>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace vc {

void StatBar::Awake() {
    if (DoSetColor) {
        Slider* s = GetComponent<Slider>();
        RectTransform* fill = s != nullptr ? s->fillRect.get() : nullptr;
        if (fill == nullptr) {
            Log::Error("Can't set the color because fillRect is null");
        } else if (Image* image = fill->GetComponent<Image>()) {
            image->SetColor(BarColor);
        } else {
            Log::Error("Can't set the color because can't find Image");
        }
    }
    if (!BlinkingAnimator) BlinkingAnimator = GetComponentInChildren<Animator>(true);
    if (Animator* animator = BlinkingAnimator.get()) {
        if (!blinkingImage) blinkingImage = animator->GetComponent<Image>();
        if (!blinkingImage) Log::Error("Can't find blinkingImage");
    } else {
        Log::Error("Can't find blinkingAnimator");
    }
    // The base runs last, so the colour and blink references are set before it starts.
    CharacterStatDisplay::Awake();
}

void StatBar::OnEnable() {
    if (!delayedBlink) return;
    // Cleared before Blink, which may set it again if the bar still cannot play.
    delayedBlink = false;
    if (Image* image = blinkingImage.get()) Blink(image->color());
}

Slider* StatBar::FindSlider() {
    // Set before the search, so a missing slider is logged once and later calls just return null.
    if (!sliderLooked_) {
        sliderLooked_ = true;
        if (!slider) slider = GetComponent<Slider>();
        if (!slider) {
            Log::Error("Can't find Slider");
            SetEnabled(false);
        }
    }
    return slider.get();
}

void StatBar::UpdateDisplayValue() {
    Slider* s = FindSlider();
    if (s == nullptr) return;
    // With current 30, max 120 and fillAmountPercent 0.8, dx is 0.25 and the slider gets 0.2. A
    // max of 0 gives an empty bar instead of a division by zero.
    dx = max != 0.0f ? std::clamp(current / max, 0.0f, 1.0f) : 0.0f;
    s->SetValueWithoutNotify(fillAmountPercent * dx);
}

void StatBar::OnChanged(float /*amount*/) {
    if (DoBlink) Blink(BarColor);
}

void StatBar::Blink(Color colour) {
    Animator* animator = BlinkingAnimator.get();
    Image* image = blinkingImage.get();
    if (animator == nullptr || image == nullptr) return;
    if (DoSetColor) image->SetColor(Color(colour.r, colour.g, colour.b, 0.0f));
    if (gameObject()->activeInHierarchy() && enabled()) {
        animator->SetTrigger("Blink");
    } else {
        // One flag holds any number of hidden blinks, so they play as one.
        delayedBlink = true;
    }
}

void StatText::UpdateDisplayValue() {
    if (!looked_) {
        looked_ = true;
        if (!text) text = GetComponent<Text>();
        if (!text) {
            Log::Error("Can't find Text");
            SetEnabled(false);
        }
    }
    Text* t = text.get();
    if (t == nullptr) return;
    char buffer[32];
    // Rounds rather than cuts: 99.6 shows as 100.
    std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(current));
    t->SetText(buffer);
}

}  // namespace vc
