/*
 * Assembles widgets as small trees of game objects. CreateRect and CreateStretched make the placed
 * element, and the other builders below CreateCanvas add images, labels and controls to it.
 * Composite widgets build their visible parts first, then hand them to the control, and the slider
 * and toggle finish by refreshing the visuals so that the starting value shows. The returned
 * pointer is the component the caller works with, not the root object.
 */
#include "engine/ui/ui_factory.h"

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace engine {

Canvas* UiFactory::CreateCanvas(std::string_view name, GameObject* parent, int sortingOrder) {
    auto* canvas = GameObject::Create(std::string(name), parent)->AddComponent<Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    return canvas;
}

RectTransform* UiFactory::CreateRect(std::string_view name, GameObject* parent, Vector2 anchor,
                                     Vector2 position, Vector2 size) {
    auto* rt = GameObject::Create(std::string(name), parent)->AddComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    // Sharing the point means the position is an offset between matching corners: with anchor {1,
    // 1} and position {0, 0}, the element's top right corner sits on its parent's.
    rt->SetPivot(anchor);
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
    return rt;
}

RectTransform* UiFactory::CreateStretched(std::string_view name, GameObject* parent, float margin) {
    auto* rt = GameObject::Create(std::string(name), parent)->AddComponent<RectTransform>();
    rt->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // With the anchors at opposite corners the size delta is relative to the parent's size, so an
    // inset is negative and counts both sides: a margin of 8 gives -16 on each axis.
    rt->SetSizeDelta({-2.0f * margin, -2.0f * margin});
    return rt;
}

Image* UiFactory::CreatePanel(std::string_view name, GameObject* parent, Vector2 anchor, Vector2 position,
                              Vector2 size, Color color) {
    auto* image = CreateRect(name, parent, anchor, position, size)->gameObject()->AddComponent<Image>();
    image->shape = UiShape::RoundedRectangle;
    image->cornerRadius = UiStyle::cornerRadius;
    image->SetColor(color);
    return image;
}

Text* UiFactory::CreateText(std::string_view name, GameObject* parent, std::string_view text, Vector2 anchor,
                            Vector2 position, Vector2 size, int fontSize) {
    auto* label = CreateRect(name, parent, anchor, position, size)->gameObject()->AddComponent<Text>(text);
    label->fontSize = fontSize;
    label->SetColor(UiStyle::text);
    return label;
}

Button* UiFactory::CreateButton(std::string_view name, GameObject* parent, std::string_view label,
                                Vector2 anchor, Vector2 position, Vector2 size, Color color) {
    Image* face = CreatePanel(name, parent, anchor, position, size, color);
    // Half the height turns the short ends into semicircles: a button 104 high gets a radius of
    // 52. This replaces the style radius that CreatePanel set.
    face->cornerRadius = size.y * 0.5f;
    auto* button = face->gameObject()->AddComponent<Button>();
    auto* text = CreateStretched("Label", face->gameObject(), 8.0f)->gameObject()->AddComponent<Text>(label);
    text->fontStyle = FontStyle::Bold;
    // The cast drops the fraction: a height of 104 gives 41.6, stored as 41. That is also the
    // best-fit maximum below, so a long label can shrink but a short one never grows past it.
    text->fontSize = static_cast<int>(size.y * 0.4f);
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 12;
    text->resizeTextMaxSize = text->fontSize;
    text->SetColor(UiStyle::text);
    return button;
}

Slider* UiFactory::CreateSlider(std::string_view name, GameObject* parent, Vector2 anchor, Vector2 position,
                                Vector2 size, float minValue, float maxValue, float value) {
    RectTransform* root = CreateRect(name, parent, anchor, position, size);
    // The whole bar takes presses, so an invisible image covers it.
    root->gameObject()->AddComponent<Image>()->SetColor(Color::clear());
    const float h = size.y;
    RectTransform* track = CreateStretched("Track", root->gameObject());
    // Replaces the zero inset with half the height: a slider 44 high has a track 22 high, for
    // which the radius of h * 0.25 = 11 makes round ends.
    track->SetSizeDelta({0.0f, -h * 0.5f});
    auto* trackImage = track->gameObject()->AddComponent<Image>();
    trackImage->shape = UiShape::RoundedRectangle;
    trackImage->cornerRadius = h * 0.25f;
    trackImage->SetColor(UiStyle::track);
    trackImage->raycastTarget = false;
    RectTransform* fill = CreateStretched("Fill", track->gameObject());
    auto* fillImage = fill->gameObject()->AddComponent<Image>();
    fillImage->shape = UiShape::RoundedRectangle;
    fillImage->cornerRadius = h * 0.25f;
    fillImage->SetColor(UiStyle::accent);
    fillImage->raycastTarget = false;
    // Inset by half a handle, so the handle stays on the bar at both ends.
    RectTransform* area = CreateStretched("HandleArea", root->gameObject());
    // For a slider of 520 x 44 the area is 476 wide, so the handle's centre travels from 22 to
    // 498.
    area->SetSizeDelta({-h, 0.0f});
    RectTransform* handle = CreateRect("Handle", area->gameObject(), {0.0f, 0.5f}, {}, {h, h});
    // CreateRect put the pivot on the left edge, like the anchor. Centring it makes the handle's
    // middle, not its side, mark the value.
    handle->SetPivot({0.5f, 0.5f});
    auto* knob = handle->gameObject()->AddComponent<Image>();
    knob->shape = UiShape::Circle;
    knob->SetColor(UiStyle::text);
    knob->raycastTarget = false;

    auto* slider = root->gameObject()->AddComponent<Slider>(minValue, maxValue, value);
    slider->fillRect = fill;
    slider->handleRect = handle;
    slider->targetGraphic = knob;
    // The slider took its value in the constructor, before it had any rects, so the fill and
    // handle are brought in line once they are assigned.
    slider->UpdateVisuals();
    return slider;
}

Toggle* UiFactory::CreateToggle(std::string_view name, GameObject* parent, std::string_view label,
                                Vector2 anchor, Vector2 position, bool isOn) {
    constexpr float kBox = 64.0f;
    Image* box = CreatePanel(name, parent, anchor, position, {kBox, kBox}, UiStyle::panelLight);
    box->cornerRadius = 14.0f;
    auto* toggle = box->gameObject()->AddComponent<Toggle>(isOn);
    auto* mark =
        CreateStretched("Checkmark", box->gameObject())->gameObject()->AddComponent<Text>(UiStyle::iconCheck);
    mark->fontStyle = FontStyle::Bold;
    mark->fontSize = 52;
    mark->SetColor(UiStyle::positive);
    toggle->graphic = mark;
    // Passing the same value again is not redundant: this setter has no early return, so it
    // applies the state to the mark that was just attached, hiding it when isOn is false, and no
    // event is raised.
    toggle->SetIsOnWithoutNotify(isOn);
    Text* text = CreateText("Label", box->gameObject(), label, {1.0f, 0.5f}, {24.0f, 0.0f}, {520.0f, kBox});
    // The anchor is the box's right edge. With the pivot moved to the label's left edge, the text
    // starts 24 units beyond the box instead of lying across it.
    text->GetComponent<RectTransform>()->SetPivot({0.0f, 0.5f});
    text->alignment = TextAnchor::MiddleLeft;
    // Pressing the label flips the toggle too.
    text->raycastTarget = true;
    return toggle;
}

}  // namespace engine
