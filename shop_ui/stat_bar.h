#pragma once
// StatBar: a slider bound to a CharacterStat (the HUD's health and stamina bars). It fills to
// current / max and blinks in a colour through its animator's "Blink" trigger; a blink asked for
// while the bar is hidden plays when it is shown again.
#include "characters/stats/character_stat_display.h"
#include "engine/prelude.h"

namespace engine {
class Animator;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace vc {

class StatBar : public CharacterStatDisplay {
public:
    bool DoSetColor = false;
    Color BarColor = Color::white();
    float fillAmountPercent = 1.0f;
    Ref<Image> fillImage;
    Ref<Slider> slider;
    bool DoBlink = true;
    Ref<Animator> BlinkingAnimator;
    Ref<Image> blinkingImage;
    bool delayedBlink = false;
    // The last fill fraction.
    float dx = 0.0f;

    void UpdateDisplayValue() override;
    void OnChanged(float amount) override;
    void Blink(Color colour) override;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    Slider* FindSlider();
    bool sliderLooked_ = false;
};

// StatText: the stat's value as a whole number in a text element.
class StatText : public CharacterStatDisplay {
public:
    void UpdateDisplayValue() override;
    void OnChanged(float /*amount*/) override {}

    Ref<Text> text;

private:
    bool looked_ = false;
};

}  // namespace vc
