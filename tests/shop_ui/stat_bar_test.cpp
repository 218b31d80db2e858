// The HUD's stat displays and warning line: a bar fills to its stat's share and blinks on a change,
// a blink asked for while the bar is hidden plays when it is shown, a number shows whole values, and
// the danger line keeps the message it was shown with.
#include <gtest/gtest.h>

#include <memory>

#include "characters/damage/character_stat.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "shop_ui/danger_indicator.h"
#include "shop_ui/stat_bar.h"
#include "support/headless_world.h"

namespace vc {
namespace {

class StatDisplays : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        canvas = UiFactory::CreateCanvas("Canvas")->gameObject();
    }

    // A bar as the HUD builds one: a slider with a flash image whose animator has a "Blink" state.
    StatBar* MakeBar() {
        Slider* slider = UiFactory::CreateSlider("Bar", canvas, {0.5f, 0.5f}, {}, {400.0f, 30.0f});
        GameObject* flash = UiFactory::CreateStretched("Blink", slider->gameObject())->gameObject();
        flash->AddComponent<Image>();
        auto controller = std::make_shared<AnimatorController>();
        controller->AddParameter("Blink", AnimatorControllerParameterType::Trigger);
        controller->AddState("Idle");
        const int blink = controller->AddState("Blink", 0.4f);
        controller->AddAnyStateTransition(blink, {{AnimatorConditionMode::If, "Blink", 0.0f}});
        animator = flash->AddComponent<Animator>();
        animator->SetController(controller);
        return AddBar(slider->gameObject());
    }
    // Set up before it wakes, as the HUD does.
    static StatBar* AddBar(GameObject* host) {
        host->SetActive(false);
        StatBar* bar = host->AddComponent<StatBar>();
        bar->DoSetColor = true;
        bar->BarColor = Color(1, 0, 0, 1);
        host->SetActive(true);
        return bar;
    }
    bool Blinking() const { return animator->GetCurrentAnimatorStateInfo().IsName("Blink"); }

    GameObject* canvas = nullptr;
    Animator* animator = nullptr;
};

TEST_F(StatDisplays, BarFillsToTheStatsShareAndBlinksOnChange) {
    StatBar* bar = MakeBar();
    CharacterStat health("Health");
    health.StatDisplay = bar;
    health.Setup(30.0f, 120.0f);
    EXPECT_FLOAT_EQ(bar->GetComponent<Slider>()->value(), 0.25f);
    Step(1);
    EXPECT_FALSE(Blinking());
    health.Change(-6.0f);
    Step(1);
    EXPECT_FLOAT_EQ(bar->GetComponent<Slider>()->value(), 0.2f);
    EXPECT_TRUE(Blinking());
    // The fill takes the bar's colour.
    EXPECT_EQ(bar->GetComponent<Slider>()->fillRect->GetComponent<Image>()->color(), Color(1, 0, 0, 1));
}

TEST_F(StatDisplays, BlinkWhileHiddenPlaysWhenShown) {
    StatBar* bar = MakeBar();
    Step(1);
    bar->gameObject()->SetActive(false);
    bar->BlinkGreen();
    EXPECT_TRUE(bar->delayedBlink);
    bar->gameObject()->SetActive(true);
    Step(1);
    EXPECT_TRUE(Blinking());
    EXPECT_FALSE(bar->delayedBlink);
    const Color flash = bar->blinkingImage->color();
    EXPECT_FLOAT_EQ(flash.g, 1.0f);
    EXPECT_FLOAT_EQ(flash.r, 0.0f);
}

TEST_F(StatDisplays, MissingPartsAreNamed) {
    LogCapture log;
    GameObject* bare = UiFactory::CreateRect("Bare", canvas, {0.5f, 0.5f}, {}, {10.0f, 10.0f})->gameObject();
    StatBar* bar = AddBar(bare);
    bar->SetCurrent(10.0f);
    EXPECT_TRUE(log.Contains("Can't set the color because fillRect is null"));
    EXPECT_TRUE(log.Contains("Can't find blinkingAnimator"));
    EXPECT_TRUE(log.Contains("Can't find Slider"));
    EXPECT_FALSE(bar->enabled());
}

TEST_F(StatDisplays, NumberShowsWholeValues) {
    Text* text = UiFactory::CreateText("Value", canvas, "", {0.5f, 0.5f}, {}, {200.0f, 50.0f});
    StatText* number = text->gameObject()->AddComponent<StatText>();
    number->Setup(100.0f, 57.6f);
    EXPECT_EQ(text->text(), "58");
}

TEST_F(StatDisplays, DangerLineKeepsItsMessageWhileShown) {
    GameObject* host = GameObject::Create("Danger", canvas);
    Text* line = UiFactory::CreateText("Message", host, "", {0.5f, 0.5f}, {}, {600.0f, 60.0f});
    auto* danger = host->AddComponent<DangerIndicator>();
    danger->Panel = line->gameObject();
    danger->Message = line;
    line->gameObject()->SetActive(false);
    danger->Activate("Too high");
    danger->Activate("Something else");
    EXPECT_TRUE(danger->IsShown());
    EXPECT_EQ(line->text(), "Too high");
    danger->Deactivate();
    EXPECT_FALSE(danger->IsShown());
    danger->Activate("Something else");
    EXPECT_EQ(line->text(), "Something else");
    EXPECT_EQ(DangerIndicator::Instance(), danger);
}

}  // namespace
}  // namespace vc
