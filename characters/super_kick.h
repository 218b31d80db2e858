#pragma once
// SuperKick: the player's kick that flings a car, a ragdoll or a prop in front of him. So far the
// state others read (a kick under way keeps the player out of vehicles) and Reset, which a character
// switch runs; the target sensor, the button, the cooldown and the strike come with the kick itself.
#include "engine/prelude.h"

namespace vc {

class SuperKick : public GameBehaviour {
public:
    // From the button press until the kick is applied or abandoned.
    bool isInKickState = false;
    // A target is in reach and the button is offered.
    bool isAbleToKick = false;
    Ref<GameObject> SuperKickButton;

    // Leaves the kick state and hides the button.
    void Reset();
};

}  // namespace vc
