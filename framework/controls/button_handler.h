#pragma once
// ButtonHandler: presses and releases named virtual buttons: the button under a finger (Name) and
// any named button on request. Buttons it holds are released when it is disabled, so a control
// closed under a finger never leaves its button held.
#include <string>
#include <string_view>
#include <vector>

#include "engine/prelude.h"
#include "engine/ui/pointer_event_data.h"

namespace vc {

class ButtonHandler : public GameBehaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    ButtonHandler() = default;
    ButtonHandler(const ButtonHandler& other) : GameBehaviour(other), Name(other.Name) {}

    // The button a finger on this object holds; empty for a handler used only through the calls.
    std::string Name;

    void SetDownState(std::string_view name);
    void SetUpState(std::string_view name);
    bool IsHeld(std::string_view name) const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnDisable() override;

private:
    std::vector<std::string> held_;
    std::vector<int> fingers_;
};

}  // namespace vc
