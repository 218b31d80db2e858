#pragma once
// PreSplash: marks the pre-splash screen as running (ConnectionManager::isPresSplash) while it is
// enabled, so a connection restored meanwhile does not reload advertisements.
#include "engine/core/game_behaviour.h"

namespace vc::InternetCheck {

class PreSplash : public engine::GameBehaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace vc::InternetCheck
