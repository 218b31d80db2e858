#pragma once
// PlacedInScene: on NPCs and markers placed by hand. An NPC turns into a maniac fighter when it wakes
// (calm kind Simple); a marker with updateArrowPos becomes where the player's route line leads.
#include "engine/prelude.h"

namespace vc {

class PlacedInScene : public GameBehaviour {
public:
    bool updateArrowPos = false;
    // Where the player's route line leads (content links it to the missions' PlayerPath); unset: nothing.
    static inline void (*SetRouteDestination)(Transform* destination) = nullptr;

protected:
    void Awake() override;
    void OnEnable() override;
};

}  // namespace vc
