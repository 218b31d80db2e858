/*
 * Sets a preset's smoothing filters and per-refresh clearing when it awakes.
 */
#include "camera/input/game_input.h"

namespace vc {

void GameInput::Awake() {
    mouseFilter = InputFilter(10, 0.5f);
    padFilter = InputFilter(10, 0.6f);
    ResetInputArray = true;
}

}  // namespace vc
