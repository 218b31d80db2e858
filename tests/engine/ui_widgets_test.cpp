// The headless UI widgets the scenes are built from: value ranges, change notices and which presses
// get through.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/prelude.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "support/headless_world.h"

namespace engine {
namespace {

// Drives Slider, Button, Toggle and Image through their public calls, with no canvas or pointer
// input. Listeners added to the change and click events record what is announced, so the tests
// compare both the final state and the notices. The slider range check runs once per SliderCase,
// with a readable name built for each.
class UiWidgets : public HeadlessWorld {};

struct SliderCase {
    float min, max, set, expected;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the namespace of SliderCase.
void PrintTo(const SliderCase& c, std::ostream* os) {
    *os << '[' << c.min << ", " << c.max << "] <- " << c.set;
}

// "From0To1Set0p5", "From0To1SetMinus1", "From0To1SetNaN".
std::string SliderCaseName(const ::testing::TestParamInfo<SliderCase>& info) {
    // Test names may hold only letters, digits and underscores, so the sign and the point are
    // spelled out: 100.05 becomes "100p05". NaN is handled first because its streamed spelling
    // varies.
    auto number = [](float v) {
        if (std::isnan(v)) return std::string("NaN");
        std::ostringstream text;
        text << v;
        std::string out;
        for (char c : text.str())
            out += c == '-' ? std::string("Minus") : c == '.' ? std::string("p") : std::string(1, c);
        return out;
    };
    const SliderCase& c = info.param;
    return "From" + number(c.min) + "To" + number(c.max) + "Set" + number(c.set);
}

class SliderValues : public UiWidgets, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SliderValues, ValueStaysInsideTheRange) {
    const SliderCase c = GetParam();
    // The slider starts at c.min, which for the reversed ranges is the larger end, 10.
    auto* slider = GameObject::Create("slider")->AddComponent<Slider>(c.min, c.max, c.min);
    slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(slider->value(), c.expected);
}

// Names must be unique within the suite, so no two cases may share min, max and set. With min
// above max the value is held between the two ends all the same: 20 on [10, 0] gives 10.
INSTANTIATE_TEST_SUITE_P(Ranges, SliderValues,
                         ::testing::Values(SliderCase{0, 1, 0.5f, 0.5f}, SliderCase{0, 1, 2, 1},
                                           SliderCase{0, 1, -1, 0}, SliderCase{0, 100, 100.05f, 100},
                                           SliderCase{10, 0, 5, 5}, SliderCase{10, 0, 20, 10},
                                           SliderCase{0, 1, NAN, 0}),
                         SliderCaseName);

TEST_F(UiWidgets, SliderTellsOnlyRealChangesAndRangeChangesClampTheValue) {
    auto* slider = GameObject::Create("slider")->AddComponent<Slider>(0.0f, 100.0f, 50.0f);
    std::vector<float> heard;
    slider->onValueChanged.Add([&](float v) { heard.push_back(v); });
    slider->SetValue(50.0f);
    slider->SetValue(60.0f);
    // Shrinking the range pulls 60 down to 1, which is announced like any other change; setting 50
    // again above was not.
    slider->SetRange(0.0f, 1.0f);
    EXPECT_EQ(heard, (std::vector<float>{60.0f, 1.0f}));
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 1.0f);
}

TEST_F(UiWidgets, PressesReachOnlyVisibleEnabledInteractableControls) {
    GameObject* panel = GameObject::Create("panel");
    auto* button = GameObject::Create("button", panel)->AddComponent<Button>();
    auto* toggle = GameObject::Create("toggle", panel)->AddComponent<Toggle>();
    int clicks = 0;
    std::vector<bool> flips;
    button->onClick.Add([&] { ++clicks; });
    toggle->onValueChanged.Add([&](bool on) { flips.push_back(on); });

    EXPECT_TRUE(button->Click());
    EXPECT_TRUE(toggle->Click());
    button->interactable = false;
    EXPECT_FALSE(button->Click());
    button->interactable = true;
    button->SetEnabled(false);
    EXPECT_FALSE(button->Click());
    button->SetEnabled(true);
    // Only the parent is switched off, yet both children refuse presses.
    panel->SetActive(false);
    EXPECT_FALSE(button->Click());
    EXPECT_FALSE(toggle->Click());
    panel->SetActive(true);
    EXPECT_TRUE(toggle->Click());

    EXPECT_EQ(clicks, 1);
    // The toggle went on with its first press and off with its last; the refused press between
    // them neither flipped it nor told listeners.
    EXPECT_EQ(flips, (std::vector<bool>{true, false}));
    EXPECT_FALSE(toggle->isOn());
}

TEST_F(UiWidgets, ImageFillIsClamped) {
    auto* image = GameObject::Create("image")->AddComponent<Image>();
    // NaN counts as empty, since a plain comparison against the limits would let it through or not
    // depending on operand order.
    for (auto [set, expected] :
         std::vector<std::pair<float, float>>{{0.25f, 0.25f}, {1.5f, 1.0f}, {-0.5f, 0.0f}, {NAN, 0.0f}}) {
        image->SetFillAmount(set);
        EXPECT_FLOAT_EQ(image->fillAmount(), expected) << set;
    }
}

}  // namespace
}  // namespace engine
