#pragma once
// The game scene's on-screen controls: under the given canvas, "Game/Controls" with the control
// panel of each ControlsType (the character's ground and flight sub-panels, car, motorcycle, bicycle,
// tank, helicopter, mech), their sticks, pads and buttons wired to the axis and button names the game
// reads, a MenuPanelManager that shows one panel at a time and the ControlsPanelManager; then, over
// them, the status HUD (content/hud_status.h).
#include "engine/prelude.h"

namespace vc {

// Returns the "Controls" object.
GameObject* BuildControlPanels(GameObject* canvas);

}  // namespace vc
