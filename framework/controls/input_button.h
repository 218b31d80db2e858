#pragma once
// InputButton: clicks the interface button on its object in the frame its named virtual (or device)
// button goes down, so a key or pad button can work an on-screen button.
#include <string>

#include "engine/prelude.h"

namespace engine {
class Button;
}

namespace vc {

class InputButton : public GameBehaviour {
public:
    InputButton() = default;
    InputButton(const InputButton& other) : GameBehaviour(other), InputButtonName(other.InputButtonName) {}

    std::string InputButtonName;

    void Update() override;

private:
    Ref<engine::Button> button;
};

}  // namespace vc
