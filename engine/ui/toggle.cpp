#include "engine/ui/toggle.h"

namespace engine {

void Toggle::SetIsOn(bool isOn) {
    if (isOn == isOn_) return;
    isOn_ = isOn;
    onValueChanged.Invoke(isOn_);
}

bool Toggle::Click() {
    if (!interactable || !isActiveAndEnabled()) return false;
    SetIsOn(!isOn_);
    return true;
}

}  // namespace engine
