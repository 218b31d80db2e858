/*
 * Builds tuning rows from UI widgets placed at offsets from the parent's top-left corner. An
 * editable row first puts down its Label, then a control starting at LabelWidth, and attaches the
 * caller's callback after the control has been created with its starting value. Vector2 and
 * Vector3 unpack their value into an array and share VectorEdit. No state is kept between calls,
 * so the caller advances y from row to row.
 */
#include "camera/config/gui_utils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_factory.h"

namespace vc {
namespace {

constexpr Vector2 kTopLeft{0.0f, 1.0f};
constexpr float kGap = 4.0f;
constexpr float kValueWidth = 56.0f;

// With the pivot in the top-left corner, a widget's position names that corner and its size
// extends right and down, which the offsets in every row rely on.
RectTransform* Place(RectTransform* rect) {
    rect->SetPivot(kTopLeft);
    return rect;
}

}  // namespace

engine::Text* GUIUtils::Label(GameObject* parent, float y, std::string_view text, float width) {
    engine::Text* label =
        engine::UiFactory::CreateText("Label", parent, text, kTopLeft, {kGap, -y}, {width - kGap, RowHeight}, FontSize);
    Place(label->GetComponent<RectTransform>());
    label->alignment = engine::TextAnchor::MiddleLeft;
    // A long key runs on past its width instead of wrapping onto a second line over the next row.
    label->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    return label;
}

void GUIUtils::Separator(GameObject* parent, float y, float width, std::string_view title, float height) {
    engine::Image* box =
        engine::UiFactory::CreatePanel("Separator", parent, kTopLeft, {0.0f, -y}, {width, height}, engine::UiStyle::panelLight);
    Place(box->GetComponent<RectTransform>());
    // The radius stays within half the height, so a line of height 1 gets 0.5 rather than 4.
    box->cornerRadius = std::min(4.0f, height * 0.5f);
    if (title.empty()) return;
    engine::Text* text = engine::UiFactory::CreateText("Title", box->gameObject(), title, {0.5f, 0.5f}, {},
                                                       {width, height}, FontSize);
    text->fontStyle = engine::FontStyle::Bold;
}

engine::Toggle* GUIUtils::Toggle(GameObject* parent, float y, std::string_view label, bool value,
                                 std::function<void(bool)> changed) {
    Label(parent, y, label);
    engine::Toggle* toggle =
        engine::UiFactory::CreateToggle("Toggle", parent, "", kTopLeft, {LabelWidth, -y - 2.0f}, value);
    RectTransform* rect = Place(toggle->GetComponent<RectTransform>());
    // A 19 unit square, set 2 below the row's top, leaves 2 units under it in the 23 unit row.
    rect->SetSizeDelta({RowHeight - 4.0f, RowHeight - 4.0f});
    if (auto* mark = toggle->graphic.get()) {
        // The check mark may be some other kind of graphic; only a text one has a font size to
        // match.
        if (auto* text = dynamic_cast<engine::Text*>(mark)) text->fontSize = FontSize;
    }
    toggle->onValueChanged.Add(std::move(changed));
    return toggle;
}

engine::Slider* GUIUtils::SliderEdit(GameObject* parent, float y, float width, std::string_view label, float value,
                                     float min, float max, std::function<void(float)> changed,
                                     engine::Text** valueText) {
    Label(parent, y, label);
    // The slider takes what the label, number and gap leave: a width of 500 gives 240, so the
    // number starts at 444 and ends at 500. Below a width of 280 the 20 unit minimum applies and
    // the row runs wider than asked.
    const float sliderWidth = std::max(20.0f, width - LabelWidth - kValueWidth - kGap);
    // Bounds given in reverse are put in order, so 10 and 0 still make a slider from 0 to 10.
    engine::Slider* slider = engine::UiFactory::CreateSlider("Slider", parent, kTopLeft, {LabelWidth, -y - 3.0f},
                                                             {sliderWidth, RowHeight - 6.0f}, std::min(min, max),
                                                             std::max(min, max), value);
    Place(slider->GetComponent<RectTransform>());
    char buffer[32];
    engine::Text* number = engine::UiFactory::CreateText("Value", parent, FormatNumber(value, buffer), kTopLeft,
                                                         {LabelWidth + sliderWidth + kGap, -y},
                                                         {kValueWidth, RowHeight}, FontSize);
    Place(number->GetComponent<RectTransform>());
    number->alignment = engine::TextAnchor::MiddleRight;
    number->SetColor(engine::UiStyle::mutedText);
    // The number is handed out because the slider's only listener added here is the caller's,
    // which needs it to show later values.
    if (valueText != nullptr) *valueText = number;
    slider->onValueChanged.Add(std::move(changed));
    return slider;
}

void GUIUtils::VectorEdit(GameObject* parent, float y, float width, std::string_view label, const float* values,
                          int count, std::function<void(int, float)> changed, engine::Slider** sliders) {
    Label(parent, y, label);
    // For three components in a width of 500 each slider gets (500 - 200 - 12) / 3 = 96 units, and
    // they start at 200, 300 and 400.
    const float each = std::max(10.0f, (width - LabelWidth - kGap * static_cast<float>(count)) / static_cast<float>(count));
    for (int i = 0; i < count; ++i) {
        // The span is twice the value's size but at least 10: a value of 10 can be dragged from
        // -10 to 30, and a value of 0 from -10 to 10.
        const float span = std::max(10.0f, std::fabs(values[i]) * 2.0f);
        engine::Slider* slider = engine::UiFactory::CreateSlider(
            "Component", parent, kTopLeft, {LabelWidth + (each + kGap) * static_cast<float>(i), -y - 3.0f},
            {each, RowHeight - 6.0f}, values[i] - span, values[i] + span, values[i]);
        Place(slider->GetComponent<RectTransform>());
        // Each slider keeps its own copy of the callback and its index, since both must outlive
        // this loop.
        slider->onValueChanged.Add([changed, i](float v) { changed(i, v); });
        if (sliders != nullptr) sliders[i] = slider;
    }
}

void GUIUtils::Vector2(GameObject* parent, float y, float width, std::string_view label, engine::Vector2 value,
                       std::function<void(int, float)> changed, engine::Slider** sliders) {
    const float values[2]{value.x, value.y};
    VectorEdit(parent, y, width, label, values, 2, std::move(changed), sliders);
}

void GUIUtils::Vector3(GameObject* parent, float y, float width, std::string_view label, engine::Vector3 value,
                       std::function<void(int, float)> changed, engine::Slider** sliders) {
    const float values[3]{value.x, value.y, value.z};
    VectorEdit(parent, y, width, label, values, 3, std::move(changed), sliders);
}

engine::Text* GUIUtils::String(GameObject* parent, float y, float width, std::string_view label,
                               std::string_view value) {
    Label(parent, y, label);
    engine::Text* text = engine::UiFactory::CreateText("Value", parent, value, kTopLeft, {LabelWidth, -y},
                                                       {width - LabelWidth, RowHeight}, FontSize);
    Place(text->GetComponent<RectTransform>());
    text->alignment = engine::TextAnchor::MiddleLeft;
    text->SetColor(engine::UiStyle::mutedText);
    return text;
}

void GUIUtils::Selection(GameObject* parent, float y, std::string_view label) { Label(parent, y, label); }

std::string_view GUIUtils::FormatNumber(float value, char (&buffer)[32]) {
    const int n = std::snprintf(buffer, sizeof(buffer), "%.3g", static_cast<double>(value));
    // snprintf returns the length the full text would need, so it is capped at the 31 characters
    // that fit before the terminator; an error gives an empty view. The view points into the
    // caller's buffer and is good only as long as that is. Three significant digits turn 1234 into
    // "1.23e+03".
    return std::string_view(buffer, n > 0 ? std::min<std::size_t>(static_cast<std::size_t>(n), sizeof(buffer) - 1) : 0);
}

}  // namespace vc
