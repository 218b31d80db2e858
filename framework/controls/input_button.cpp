/*
 * Polls the named button each frame and invokes the click event directly, with no pointer event
 * involved.
 */
#include "framework/controls/input_button.h"

#include "engine/ui/button.h"
#include "framework/controls/controls.h"

namespace vc {

void InputButton::Update() {
    if (!button) button = GetComponent<engine::Button>();
    if (button && Controls::GetButtonDown(InputButtonName)) button->onClick.Invoke();
}

}  // namespace vc
