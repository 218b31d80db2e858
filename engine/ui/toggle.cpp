/*
 * Clicks and SetIsOn share one path: equal values return early, otherwise the state and check mark
 * are updated before listeners run, so they see the new state.
 */
#include "engine/ui/toggle.h"

namespace engine {

void Toggle::SetIsOn(bool isOn) {
    if (isOn == isOn_) return;
    isOn_ = isOn;
    ShowState();
    onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool isOn) {
    isOn_ = isOn;
    ShowState();
}

bool Toggle::Click() {
    if (!IsInteractable()) return false;
    SetIsOn(!isOn_);
    return true;
}

void Toggle::OnPointerClick(PointerEventData&) {
    Click();
}

void Toggle::ShowState() {
    if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
    ui_detail::MarkUiChanged();
}

}  // namespace engine
