#pragma once
// SpecificNPCLinks: the NPC's body links (bones, model colliders) and the smart controller's settings
// for this NPC (its temper and sprint time), kept on the NPC root.
#include <vector>

#include "engine/prelude.h"
#include "world/npc/npc_types.h"

namespace engine {
class Collider;
}

namespace vc {

class SpecificNPCLinks : public GameBehaviour {
public:
    Ref<GameObject> Hips, Head, LeftHand, RightHand;
    std::vector<Ref<Collider>> ModelColliders;
    // The weapons case template (unused until the smart weapons land).
    Ref<GameObject> UsingWeapons;
    // Copied by the smart controller at Init; a Coward also heeds every alarm around it.
    ActionType SmartActionType = ActionType::Neutral;
    float SmartSprintTime = 2.0f;
};

}  // namespace vc
