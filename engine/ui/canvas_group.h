#pragma once
// CanvasGroup: fades, locks or lets pointers through a whole UI subtree: alpha multiplies the
// alpha of everything below it, interactable false makes the controls below it ignore presses,
// blocksRaycasts false lets pointers pass through the subtree to whatever lies beneath.
#include "engine/core/game_behaviour.h"

namespace engine {

class CanvasGroup : public GameBehaviour {
public:
    float alpha() const { return alpha_; }
    // Clamped to [0, 1]; NaN counts as 0.
    void SetAlpha(float alpha);
    bool interactable = true;
    bool blocksRaycasts = true;

    // Product of the enabled groups from the object up to its canvas.
    static float AlphaOf(const GameObject& object);
    // False when an enabled group on the object or above it is not interactable.
    static bool AllowsInteraction(const GameObject& object);

private:
    float alpha_ = 1.0f;
};

}  // namespace engine
