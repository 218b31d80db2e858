/*
 * On waking, switches an NPC to the Smart controller and marks it a maniac; on enabling, a marker
 * hands its transform to the function stored in SetRouteDestination.
 */
#include "world/npc/placed_in_scene.h"

#include "engine/core/log.h"
#include "world/npc/base_npc.h"
#include "world/npc/smart_humanoid_controller.h"

namespace vc {

void PlacedInScene::Awake() {
    BaseNPC* npc = GetComponent<BaseNPC>();
    if (npc == nullptr) return;
    npc->QuietControllerType = NPCControllerType::Simple;
    BaseControllerNPC* controller = nullptr;
    npc->ChangeController(NPCControllerType::Smart, controller);
    // A null controller fails the cast too, so no separate test is needed.
    if (auto* smart = dynamic_cast<SmartHumanoidController*>(controller)) smart->IsManiac = true;
}

void PlacedInScene::OnEnable() {
    if (!updateArrowPos) return;
    Log::Info("Called---pos updatesss");
    if (SetRouteDestination != nullptr) SetRouteDestination(&transform());
}

}  // namespace vc
