/*
 * Awake resets the time scale and, for the Levels state, replaces the manager's FirstOpen before
 * its Start opens that panel.
 */
#include "framework/flow/menu_pre_setter.h"

#include "engine/core/time.h"
#include "framework/flow/m_application.h"

namespace vc {

void MenuPreSetter::Awake() {
    Time::SetTimeScale(1.0f);
    if (MApplication::MenuState() != Constants::MenuState::Levels) return;
    if (vc::MenuPanelManager* manager = MenuPanelManager.get()) manager->FirstOpen = LevelsPanel;
    // Cleared so that the next menu visit keeps its usual first panel.
    MApplication::MenuState() = Constants::MenuState::None;
}

}  // namespace vc
