/*
 * One function-local static holds the state; both accessors return references into it, so callers
 * assign through the call, as in CurrentLevel() = 3.
 */
#include "framework/flow/m_application.h"

#include "engine/core/application.h"
#include "engine/prelude.h"

namespace vc {

MApplication::MApplication() {
    Screen::sleepTimeout = SleepTimeout::NeverSleep;
}

MApplication& MApplication::instance() {
    static MApplication app;
    return app;
}

int& MApplication::CurrentLevel() {
    return instance().currentLevel_;
}

Constants::MenuState& MApplication::MenuState() {
    return instance().menuState_;
}

}  // namespace vc
