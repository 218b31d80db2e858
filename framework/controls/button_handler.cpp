/*
 * Tracks held button names and the fingers on the control, turning the first finger down and the
 * last finger up into the same press and release calls that other code can make by name.
 */
#include "framework/controls/button_handler.h"

#include <algorithm>

#include "engine/input/virtual_input.h"

namespace vc {

void ButtonHandler::SetDownState(std::string_view name) {
    if (!IsHeld(name)) held_.emplace_back(name);
    VirtualInput::PressButton(name);
}

void ButtonHandler::SetUpState(std::string_view name) {
    std::erase_if(held_, [&](const std::string& h) { return h == name; });
    VirtualInput::ReleaseButton(name);
}

bool ButtonHandler::IsHeld(std::string_view name) const {
    return std::find(held_.begin(), held_.end(), name) != held_.end();
}

void ButtonHandler::OnPointerDown(PointerEventData& eventData) {
    if (Name.empty()) return;
    if (std::find(fingers_.begin(), fingers_.end(), eventData.pointerId) == fingers_.end()) {
        fingers_.push_back(eventData.pointerId);
    }
    if (fingers_.size() == 1) SetDownState(Name);
}

void ButtonHandler::OnPointerUp(PointerEventData& eventData) {
    if (Name.empty()) return;
    // With two fingers down, lifting one leaves the list non-empty and releases nothing; a lift
    // that finds the list already empty is ignored too.
    const auto before = fingers_.size();
    std::erase(fingers_, eventData.pointerId);
    // The button stays held while another finger is still on it.
    if (before > 0 && fingers_.empty()) SetUpState(Name);
}

void ButtonHandler::OnDisable() {
    // Fingers are forgotten first, so a late finger up releases nothing again. The loop passes a
    // copy of each name because SetUpState erases the entry it came from.
    fingers_.clear();
    while (!held_.empty()) SetUpState(std::string(held_.back()));
}

}  // namespace vc
