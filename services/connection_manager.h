#pragma once
// ConnectionManager: the connectivity flags the ad layer reads. isPresSplash is true while the
// pre-splash screen runs; a connection restored meanwhile does not reload advertisements.
#include "framework/flow/pre_splash.h"

namespace vc {

class ConnectionManager {
public:
    // The pre-splash screen's own mark, which it sets and clears.
    static inline bool& isPresSplash = InternetCheck::PreSplash::isPresSplash;
};

}  // namespace vc
