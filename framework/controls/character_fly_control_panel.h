#pragma once
// CharacterFlyControlPanel: the character's controls in flight: the same move stick, look pad and aim
// pad as on foot, opened and closed the same way.
#include "framework/controls/character_control_panel.h"

namespace vc {

class CharacterFlyControlPanel : public CharacterControlPanel {
public:
    CharacterFlyControlPanel() = default;
    CharacterFlyControlPanel(const CharacterFlyControlPanel&) = default;
};

}  // namespace vc
