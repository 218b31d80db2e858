#include "engine/ui/button.h"

namespace engine {

bool Button::Click() {
    // A hidden or disabled button cannot be pressed.
    if (!interactable || !isActiveAndEnabled()) return false;
    onClick.Invoke();
    return true;
}

}  // namespace engine
