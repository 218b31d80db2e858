/*
 * Turns pointer events into a tint. The handlers count presses and hovers and mark the UI changed;
 * Graphic::EffectiveColor then looks for a selectable that targets the graphic and multiplies its
 * CurrentTint into the graphic's own colour.
 */
#include "engine/ui/selectable.h"

#include "engine/ui/canvas_group.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(*gameObject());
}

Color Selectable::CurrentTint() const {
    // The order sets the priority: a locked control looks disabled even while held, and a press
    // hides a hover.
    if (!IsInteractable()) return colors.disabledColor;
    if (pressCount_ > 0) return colors.pressedColor;
    if (hoverCount_ > 0) return colors.highlightedColor;
    return colors.normalColor;
}

Graphic* Selectable::TintTarget() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return ui_kind::First<Graphic>(*gameObject(), ui_kind::kGraphic);
}

void Selectable::OnPointerDown(PointerEventData&) {
    ++pressCount_;
    ui_detail::MarkUiChanged();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // OnDisable zeroes the counts while a finger may still be down, so a late release must not
    // take them below zero.
    if (pressCount_ > 0) --pressCount_;
    ui_detail::MarkUiChanged();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    ++hoverCount_;
    ui_detail::MarkUiChanged();
}

void Selectable::OnPointerExit(PointerEventData&) {
    if (hoverCount_ > 0) --hoverCount_;
    ui_detail::MarkUiChanged();
}

void Selectable::OnEnable() {
    ui_detail::MarkUiChanged();
}

void Selectable::OnDisable() {
    pressCount_ = hoverCount_ = 0;
    ui_detail::MarkUiChanged();
}

// ---- Graphic -------------------------------------------------------------------------------------

void Graphic::SetColor(Color c) {
    if (c == color_) return;
    color_ = c;
    ui_detail::MarkUiChanged();
}

Color Graphic::EffectiveColor() const {
    // The selectable on the same object tints its own graphic unless it was pointed elsewhere; one
    // elsewhere that targets this graphic tints it too.
    for (Component* c : gameObject()->components()) {
        if ((c->kindBits() & ui_kind::kSelectable) == 0) continue;
        const auto* s = static_cast<const Selectable*>(c);
        if (s->TintTarget() == this) return color_ * s->CurrentTint();
    }
    // Only the direct parent is searched, and only its explicit targetGraphic counts: a parent
    // selectable with a null target doesn't tint its children. The first match wins, so tints from
    // two selectables never multiply together.
    if (const Transform* parent = transform().parent()) {
        for (Component* c : parent->gameObject()->components()) {
            if ((c->kindBits() & ui_kind::kSelectable) == 0) continue;
            const auto* s = static_cast<const Selectable*>(c);
            if (s->targetGraphic.get() == this) return color_ * s->CurrentTint();
        }
    }
    return color_;
}

}  // namespace engine
