#pragma once
// Button: a pressable UI control. onClick runs its listeners when the button is clicked while it is
// interactable and active; Click() is the press that the pointer code (and tests) use.
#include "engine/core/event.h"
#include "engine/core/mono_behaviour.h"

namespace engine {

class Button : public MonoBehaviour {
public:
    Event<> onClick;
    bool interactable = true;

    // Returns whether the press was delivered.
    bool Click();
};

}  // namespace engine
