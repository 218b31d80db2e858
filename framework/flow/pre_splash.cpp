#include "framework/flow/pre_splash.h"

#include "services/connection_manager.h"

namespace vc::InternetCheck {

void PreSplash::OnEnable() {
    ConnectionManager::isPresSplash = true;
}

void PreSplash::OnDisable() {
    ConnectionManager::isPresSplash = false;
}

}  // namespace vc::InternetCheck
