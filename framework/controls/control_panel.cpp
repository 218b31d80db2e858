/*
 * Looks up the panel's animator on first use and keeps it; a failed lookup is tried again next
 * call.
 */
#include "framework/controls/control_panel.h"

#include "engine/anim/animator.h"

namespace vc {

engine::Animator* ControlPanel::GetPanelAnimator() {
    if (!panelAnimator) panelAnimator = GetComponent<engine::Animator>();
    return panelAnimator.get();
}

}  // namespace vc
