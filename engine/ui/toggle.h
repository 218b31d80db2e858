#pragma once
// Toggle: a UI on/off switch; onValueChanged reports each change of isOn. A click flips it; the
// optional graphic (a check mark) is shown only while it is on.
#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    explicit Toggle(bool isOn = false) : isOn_(isOn) {}

    Event<bool> onValueChanged;
    // The check mark.
    Ref<Graphic> graphic;

    bool isOn() const { return isOn_; }
    // Listeners hear only real changes.
    void SetIsOn(bool isOn);
    // Sets the state without telling the listeners (loading saved settings into the screen).
    void SetIsOnWithoutNotify(bool isOn);
    // The user's press: flips the state while the toggle is interactable and active.
    bool Click();
    void OnPointerClick(PointerEventData& eventData) override;
    void OnEnable() override {
        Selectable::OnEnable();
        ShowState();
    }

private:
    void ShowState();
    bool isOn_ = false;
};

}  // namespace engine
