/*
 * Flips the radio flag and logs the silence on the first EnableRadio only; DisableRadio does not
 * rearm that message.
 */
#include "framework/sound/radio_manager.h"

#include "engine/core/log.h"

namespace vc {

void RadioManager::EnableRadio() {
    radioEnabled_ = true;
    if (silenceLogged_) return;
    silenceLogged_ = true;
    Log::Info("RadioManager: no stations yet, the radio stays silent");
}

void RadioManager::DisableRadio() {
    radioEnabled_ = false;
}

}  // namespace vc
