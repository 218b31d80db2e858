#pragma once
// Button: a pressable UI control. onClick runs its listeners when the button is clicked while it is
// interactable and active: by a pointer released over the button that pressed it, or by Click()
// (which tests and key bindings use).
#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    // Returns whether the press was delivered.
    bool Click();
    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine
