#pragma once
// The game HUD's status: the player's health and stamina bars (top left, blinking on change), the
// blinking danger line (top centre), the upgrade panel behind its button, and, with the developer
// keys on, the developer panel. The bars are left in PlayerStatDisplays for the player to bind.
#include "engine/prelude.h"

namespace vc {

// Under the canvas's "Game/Main"; returns that object.
GameObject* BuildStatusHud(GameObject* canvas);

}  // namespace vc
