#pragma once
// MApplication: the process-wide state that travels between scenes (the level chosen in the level
// select, the panel the menu opens with). Lives for the whole run, never saved.
#include "framework/flow/constants.h"

namespace vc {

class MApplication {
public:
    // The one instance, made on first use; making it keeps the screen from sleeping.
    static MApplication& instance();

    // Both values go through instance(), so any first use sets up the screen as well.
    static int& CurrentLevel();
    static Constants::MenuState& MenuState();

    MApplication(const MApplication&) = delete;
    MApplication& operator=(const MApplication&) = delete;

private:
    MApplication();

    int currentLevel_ = 1;
    Constants::MenuState menuState_ = Constants::MenuState::None;
};

}  // namespace vc
