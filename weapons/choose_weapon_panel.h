#pragma once
// ChooseWeaponPanel: opens the weapon choice panel from the weapon button and closes it again; the
// game pauses while it is open. Not from a vehicle or while lying as a ragdoll. The panel is the
// WeaponManager's chooseWeaponPanel.
#include "engine/prelude.h"

namespace vc {

class ChooseWeaponPanel : public GameBehaviour {
public:
    void OpenPanel();
    void ClosePanel();
};

}  // namespace vc
