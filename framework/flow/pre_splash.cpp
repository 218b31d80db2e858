/*
 * Enabling and disabling set one static flag, shared by every instance.
 */
#include "framework/flow/pre_splash.h"

namespace vc::InternetCheck {

void PreSplash::OnEnable() {
    isPresSplash = true;
}

void PreSplash::OnDisable() {
    isPresSplash = false;
}

}  // namespace vc::InternetCheck
