#pragma once
// Toggle: a UI on/off switch; onValueChanged reports each change of isOn.
#include "engine/core/event.h"
#include "engine/core/mono_behaviour.h"

namespace engine {

class Toggle : public MonoBehaviour {
public:
    explicit Toggle(bool isOn = false) : isOn_(isOn) {}

    Event<bool> onValueChanged;
    bool interactable = true;

    bool isOn() const { return isOn_; }
    // Listeners hear only real changes.
    void SetIsOn(bool isOn);
    // The user's press: flips the state while the toggle is interactable and active.
    bool Click();

private:
    bool isOn_ = false;
};

}  // namespace engine
