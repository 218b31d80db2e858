/*
 * Moves an NPC between controller kinds and turns an alarm into a target for the smart one. The
 * alarm is dropped before any switch when there is no disturber or the factions are friendly.
 */
#include "world/base_npc.h"

#include "characters/damage/hit_entity.h"
#include "world/factions_manager.h"
#include "world/smart_humanoid_controller.h"

namespace vc {

void BaseNPC::ChangeController(NPCControllerType newControllerType, SmartHumanoidController*& controller) {
    CurrentControllerType = newControllerType;
    // Cleared up front, so asking for any kind but Smart hands the caller null rather than a
    // leftover pointer.
    controller = nullptr;
    if (newControllerType != NPCControllerType::Smart) return;
    controller = GetComponent<SmartHumanoidController>();
    if (controller == nullptr) controller = gameObject()->AddComponent<SmartHumanoidController>();
    if (controller != nullptr) controller->IsInited = true;
}

void BaseNPC::OnAlarm(HitEntity* disturber, Faction npcFaction) {
    if (disturber == nullptr) return;
    if (FactionsManager::RelationsBetween(disturber->Faction, npcFaction) == Relations::Friendly) return;
    SmartHumanoidController* controller = nullptr;
    ChangeController(NPCControllerType::Smart, controller);
    if (controller == nullptr) return;
    controller->AddTarget(disturber, false);
    controller->InitBackToDummyLogic();
}

}  // namespace vc
