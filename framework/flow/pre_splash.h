#pragma once
// PreSplash: marks the pre-splash screen as running while it is enabled, so a connection restored
// meanwhile does not reload advertisements (the connectivity layer reads the mark as
// ConnectionManager::isPresSplash).
#include "engine/core/game_behaviour.h"

namespace vc::InternetCheck {

class PreSplash : public engine::GameBehaviour {
public:
    // True while a pre-splash screen is enabled.
    static inline bool isPresSplash = false;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace vc::InternetCheck
