// Tweens and the panel open/close animation: curve ends, reversal half-way, and unscaled time.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/prelude.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/panel_tween.h"
#include "engine/ui/tween.h"
#include "support/headless_world.h"

namespace engine {
namespace {

// Checks easing curves and Tween steps by plain calls, then a PanelTween that needs the world to
// run frames. PanelTween turns its openness, from 0 to 1, into the CanvasGroup's alpha and the
// panel's scale. The panel test is one sequence: open, reverse half-way, close fully, open again,
// each stage starting from the state the last one left.
class UiTween : public HeadlessWorld {};

TEST(UiEase, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::OutCubic,
                   Ease::InOutCubic, Ease::OutBack}) {
        EXPECT_NEAR(EaseValue(e, 0.0f), 0.0f, 1e-6f) << static_cast<int>(e);
        EXPECT_NEAR(EaseValue(e, 1.0f), 1.0f, 1e-6f) << static_cast<int>(e);
        EXPECT_NEAR(EaseValue(e, 7.0f), 1.0f, 1e-6f) << static_cast<int>(e);
        EXPECT_NEAR(EaseValue(e, -3.0f), 0.0f, 1e-6f) << static_cast<int>(e);
    }
    EXPECT_FLOAT_EQ(EaseValue(Ease::InOutQuad, 0.5f), 0.5f);
    // A zero duration is finished from the start and gives the end value without a Step.
    Tween t(10.0f, 20.0f, 0.0f);
    EXPECT_TRUE(t.finished());
    EXPECT_FLOAT_EQ(t.value(), 20.0f);
    Tween linear(0.0f, 1.0f, 2.0f, Ease::Linear);
    // 0.5 s of 2 s is a quarter of the way; the NaN step then leaves it there, and a step past the
    // end stops at 1.
    EXPECT_FLOAT_EQ(linear.Step(0.5f), 0.25f);
    EXPECT_FLOAT_EQ(linear.Step(NAN), 0.25f);
    EXPECT_FLOAT_EQ(linear.Step(5.0f), 1.0f);
}

TEST_F(UiTween, PanelsOpenOnUnscaledTimeAndTurnBackFromWhereTheyAre) {
    GameObject* panel = GameObject::Create("Panel");
    auto* tween = panel->AddComponent<PanelTween>();
    tween->ease = Ease::Linear;
    Time::SetTimeScale(0.0f);  // a paused game still animates its menus
    tween->SetOpen(true);
    auto* group = panel->GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_TRUE(group->blocksRaycasts);
    StepSeconds(0.1f);
    EXPECT_NEAR(tween->openness(), 0.5f, 0.1f);
    const float halfway = tween->openness();
    EXPECT_NEAR(panel->transform().localScale().x, 0.9f + 0.1f * halfway, 1e-5f);

    tween->SetOpen(false);
    EXPECT_FALSE(group->blocksRaycasts);
    // Closing takes only the part already opened: from 0.5 that is 0.1 s plus a 0.02 s margin. A
    // close that restarted from fully open would need 0.2 s and still be playing.
    StepSeconds(0.2f * halfway + 0.02f);
    EXPECT_FALSE(tween->isPlaying());
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(panel->transform().localScale().x, 0.9f);

    tween->SetOpen(true);
    StepSeconds(0.25f);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(panel->transform().localScale().x, 1.0f);
    // The time scale is global, so it is put back for whatever runs next.
    Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace engine
