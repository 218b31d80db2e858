/*
 * Hands one finger's press from the look pad to the aim pad and back again. Awake fills the
 * references that the other methods test for null before use. OnPointerDown sets holding_ and
 * remembers the finger; its release, an application pause event and disabling all end in
 * ResertLookControlsSwitcher, which undoes the swap only while holding_ is set.
 */
#include "framework/controls/look_controls_switcher.h"

#include "engine/core/log.h"
#include "framework/controls/button_handler.h"
#include "framework/controls/joy_pad.h"
#include "framework/controls/touch_pad.h"

namespace vc {

// pointerId_ and holding_ keep their defaults, so a copy of a held switcher starts with no finger.
LookControlsSwitcher::LookControlsSwitcher(const LookControlsSwitcher& other)
    : GameBehaviour(other),
      TouchPad(other.TouchPad),
      JoyPad(other.JoyPad),
      ButtonHandler(other.ButtonHandler),
      InputButtons(other.InputButtons) {}

void LookControlsSwitcher::Awake() {
    if (!TouchPad) {
        // Searching from the parent also reaches a pad on a sibling object.
        const Transform* parent = transform().parent();
        GameObject* from = parent != nullptr ? parent->gameObject() : gameObject();
        TouchPad = from->GetComponentInChildren<vc::TouchPad>(false);
    }
    if (!JoyPad) JoyPad = GetComponent<vc::JoyPad>();
    if (!ButtonHandler) ButtonHandler = GetComponent<vc::ButtonHandler>();
    bool ok = true;
    if (!TouchPad) {
        Log::Error("Can't find TouchPad");
        ok = false;
    }
    if (!JoyPad) {
        Log::Error("Can't find JoyPad");
        ok = false;
    }
    if (!ButtonHandler) {
        Log::Error("Can't find ButtonHandler");
        ok = false;
    }
    if (!ok) SetEnabled(false);
}

void LookControlsSwitcher::Start() {
    // The aim pad is off at this time, so its own start never ran.
    if (JoyPad) JoyPad->Start();
}

void LookControlsSwitcher::OnEnable() {
    if (JoyPad) JoyPad->ResetJoypadPosition();
}

void LookControlsSwitcher::OnPointerDown(PointerEventData& eventData) {
    // A second finger is ignored during a hold; taking its id would leave the first finger's
    // release unmatched.
    if (holding_ || !TouchPad || !JoyPad || !ButtonHandler) return;
    holding_ = true;
    pointerId_ = eventData.pointerId;
    TouchPad->SetEnabled(false);
    JoyPad->SetEnabled(true);
    // The press arrived here, not at the aim pad, so it is passed on once that pad is enabled.
    JoyPad->OnPointerDown(eventData);
    for (const std::string& b : InputButtons) ButtonHandler->SetDownState(b);
}

void LookControlsSwitcher::OnPointerUp(PointerEventData& eventData) {
    if (eventData.pointerId == pointerId_) ResertLookControlsSwitcher();
}

void LookControlsSwitcher::OnApplicationPause(bool paused) {
    (void)paused;
    ResertLookControlsSwitcher();
}

void LookControlsSwitcher::ResertLookControlsSwitcher() {
    pointerId_ = kNoPointer;
    if (!TouchPad || !JoyPad || !ButtonHandler) return;
    // Only a switcher that swapped the pads swaps them back: a closed panel keeps its pads off.
    if (!holding_) return;
    // Cleared first, so a repeated call returns at the check above.
    holding_ = false;
    JoyPad->SetEnabled(false);
    TouchPad->SetEnabled(true);
    JoyPad->ResetJoyPad();
    for (const std::string& b : InputButtons) ButtonHandler->SetUpState(b);
}

void LookControlsSwitcher::OnDisable() { ResertLookControlsSwitcher(); }

}  // namespace vc
