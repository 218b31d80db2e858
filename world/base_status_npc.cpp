/*
 * Forwards an alarm, with this entity's faction, to the linked NPC root.
 */
#include "world/base_status_npc.h"

#include "world/base_npc.h"

namespace vc {

void BaseStatusNPC::OnStatusAlarm(HitEntity* disturber) {
    if (vc::BaseNPC* npc = BaseNPC.get()) npc->OnAlarm(disturber, Faction);
}

}  // namespace vc
