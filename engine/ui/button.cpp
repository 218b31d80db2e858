#include "engine/ui/button.h"

namespace engine {

bool Button::Click() {
    // A hidden, disabled or locked button cannot be pressed.
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

void Button::OnPointerClick(PointerEventData&) {
    Click();
}

}  // namespace engine
