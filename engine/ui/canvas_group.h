#pragma once
// CanvasGroup: fades, locks or lets pointers through a whole UI subtree: alpha multiplies the
// alpha of everything below it, interactable false makes the controls below it ignore presses,
// blocksRaycasts false lets pointers pass through the subtree to whatever lies beneath.
#include "engine/core/game_behaviour.h"
#include "engine/ui/ui_kind.h"
#include "engine/ui/ui_value.h"

namespace engine {

class CanvasGroup : public GameBehaviour {
public:
    CanvasGroup() { AddKindBits(ui_kind::kCanvasGroup); }
    CanvasGroup(const CanvasGroup&) = default;

    float alpha() const { return alpha_; }
    // Clamped to [0, 1]; NaN counts as 0.
    void SetAlpha(float alpha);
    // Locked controls show their disabled tint, so this redraws.
    UiValue<bool> interactable = true;
    bool blocksRaycasts = true;

    // Product of the enabled groups from the object up to its canvas.
    static float AlphaOf(const GameObject& object);
    // False when an enabled group on the object or above it is not interactable.
    static bool AllowsInteraction(const GameObject& object);

    void OnEnable() override { ui_detail::MarkUiChanged(); }
    void OnDisable() override { ui_detail::MarkUiChanged(); }

private:
    float alpha_ = 1.0f;
};

}  // namespace engine
