#pragma once
// BaseNPC: the root of a pooled NPC. Here its temper and the alarm: a disturber of a faction that is
// not friendly to the NPC's makes it switch to its smart controller and take the disturber as a target.
#include "engine/prelude.h"
#include "world/faction.h"

namespace vc {

class HitEntity;
class SmartHumanoidController;

enum class NPCControllerType : int { None = -1, Simple = 0, Smart = 1, Pedestrian = 2 };

class BaseNPC : public GameBehaviour {
public:
    // The NPC's temper.
    enum class ActionType : int { Coward = 0, Neutral = 1, Agressive = 2 };

    struct NpcLinks {
        ActionType SmartActionType = ActionType::Neutral;
    };

    NpcLinks SpecificNpcLinks;
    NPCControllerType CurrentControllerType = NPCControllerType::Simple;

    // Switches to the controller kind; for Smart, the NPC's SmartHumanoidController (added when missing).
    void ChangeController(NPCControllerType newControllerType, SmartHumanoidController*& controller);
    // npcFaction: the faction of the NPC's status.
    void OnAlarm(HitEntity* disturber, Faction npcFaction);
};

}  // namespace vc
