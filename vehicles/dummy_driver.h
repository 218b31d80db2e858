#pragma once
// DummyDriver: the NPC at the wheel of a traffic vehicle. For now only what its hit box needs: the
// NPC template whose status it copies, and its death (logged).
#include "engine/prelude.h"

namespace vc {

class DummyDriver : public GameBehaviour {
public:
    // The NPC template of the driver.
    Ref<GameObject> DriverNPC;

    void DriverDie();
};

}  // namespace vc
