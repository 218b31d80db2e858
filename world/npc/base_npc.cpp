/*
 * Runs the root of a pooled NPC, whose behaviour comes from a second pooled object, the
 * controller. Init takes the quiet controller and DeInit gives it back; in between, OnAlarm may
 * switch to the Smart kind. Every switch goes through ChangeController, which releases the old
 * instance before it looks for the new one, so a failed switch can leave the NPC with no
 * controller. FixedUpdate drives the slow sector check that returns the NPC itself to the pool.
 */
#include "world/npc/base_npc.h"

#include <exception>
#include <string>

#include "characters/damage/hit_entity.h"
#include "characters/sensors/water_sensor.h"
#include "engine/core/log.h"
#include "framework/pool/pool_manager.h"
#include "framework/streaming/sector_manager.h"
#include "world/npc/base_controller_npc.h"
#include "world/status/base_status_npc.h"
#include "world/factions/factions_manager.h"
#include "world/npc/smart_humanoid_controller.h"

namespace vc {

namespace {
// Turns the exception for a missing manager into null, so callers handle a scene without a pool by
// a plain test.
PoolManager* ScenePool() {
    try {
        return PoolManager::Instance();
    } catch (const NotInitializedError&) {
        return nullptr;
    }
}

SectorManager* SceneSectors() {
    try {
        return SectorManager::Instance();
    } catch (const NotInitializedError&) {
        return nullptr;
    }
}
}  // namespace

void BaseNPC::Awake() {
    if (WaterSensor.get() == nullptr) WaterSensor = GetComponentInChildren<vc::WaterSensor>(true);
    if (StatusNpc.get() == nullptr) StatusNpc = GetComponent<BaseStatusNPC>();
    slowUpdateProc = SlowUpdateProc([this] { CheckSector(); }, 1.0f);
}

BaseControllerNPC* BaseNPC::CurrentController() const {
    return currentNpcController.get();
}

void BaseNPC::Init() {
    ChangeController(QuietControllerType);
    toCheckSectorTimer = ToCheckSectorTime;
}

void BaseNPC::DeInit() {
    ReleaseController();
}

void BaseNPC::FixedUpdate() {
    slowUpdateProc.ProceedOnFixedUpdate();
}

void BaseNPC::CheckSector() {
    // The tick that uses up the delay returns as well; the sector test waits for the next one.
    if (toCheckSectorTimer > 0.0f) {
        toCheckSectorTimer -= slowUpdateProc.DeltaTime();
        return;
    }
    // The player's metro ride pools every NPC too, once the metro exists.
    SectorManager* sectors = SceneSectors();
    // Without a sector manager nothing counts as outside, and the NPC stays in use.
    if (sectors == nullptr || sectors->IsInActiveSector(transform().position())) return;
    if (PoolManager* pool = ScenePool()) pool->ReturnToPool(gameObject());
}

void BaseNPC::ReleaseController() {
    BaseControllerNPC* controller = currentNpcController.get();
    // Both fields are cleared before the controller is shut down, so CurrentController() already
    // reports none during DeInit and the return to the pool. The kind is reset even when the
    // instance is already gone.
    currentNpcController = nullptr;
    currentControllerType = NPCControllerType::None;
    if (controller == nullptr) return;
    controller->DeInit();
    if (PoolManager* pool = ScenePool()) pool->ReturnToPool(controller->gameObject());
}

void BaseNPC::ChangeController(NPCControllerType newControllerType) {
    BaseControllerNPC* ignored = nullptr;
    ChangeController(newControllerType, ignored);
}

void BaseNPC::ChangeController(NPCControllerType newControllerType, BaseControllerNPC*& controller) {
    // The same kind is kept only while its instance is alive; if that is gone, a fresh one is
    // taken. None needs no instance, so None to None is also kept.
    const bool keep = newControllerType == currentControllerType &&
                      (currentNpcController.get() != nullptr || newControllerType == NPCControllerType::None);
    if (!keep) {
        ReleaseController();
    }
    if (!keep && newControllerType != NPCControllerType::None) {
        BaseControllerNPC* prefab = nullptr;
        for (const NPCControllerLink& link : Controllers) {
            // The search ends at the first link of the kind, even if its template is empty; later
            // links of that kind are not tried.
            if (link.ControllerType != newControllerType) continue;
            prefab = link.Controller.get();
            break;
        }
        if (prefab == nullptr) {
            // Logged, not thrown: a throw inside the pool's take would leave this NPC in use, held by nobody.
            Log::Error({"Controller type '", kNPCControllerTypeMembers.Name(newControllerType), "' for NPC '",
                        gameObject()->name(), "' not assigned!"});
        } else if (PoolManager* pool = ScenePool()) {
            try {
                GameObject* taken =
                    pool->GetFromPool(prefab->gameObject(), transform().position(), transform().rotation());
                BaseControllerNPC* instance =
                    taken != nullptr ? taken->GetComponent<BaseControllerNPC>() : nullptr;
                if (instance != nullptr) {
                    // Parenting and both fields come before Init, so code run by Init can already
                    // find the NPC among its parents and sees this controller as the current one.
                    // If Init throws, the instance stays recorded and the next ReleaseController
                    // returns it.
                    taken->transform().SetParent(&transform(), true);
                    currentNpcController = instance;
                    currentControllerType = newControllerType;
                    instance->Init(this);
                }
            } catch (const std::exception& error) {
                Log::Error({"NPC '", gameObject()->name(), "' got no controller: ", error.what()});
            }
        } else {
            Log::Error({"NPC '", gameObject()->name(), "' got no controller: the scene has no pool"});
        }
    }
    // Reports the controller now in force: the kept one, the new one, or null after a failed
    // switch.
    controller = currentNpcController.get();
}

void BaseNPC::OnAlarm(HitEntity* disturber) {
    if (disturber == nullptr) return;
    const BaseStatusNPC* status = StatusNpc.get();
    const Faction own = status != nullptr ? status->Faction : Faction::NoneFaction;
    if (FactionsManager::RelationsBetween(disturber->Faction, own) == Relations::Friendly) return;
    BaseControllerNPC* controller = nullptr;
    ChangeController(NPCControllerType::Smart, controller);
    // A failed switch leaves null here, and the cast then gives null too. On a repeated alarm the
    // Smart instance is kept and receives the further target.
    if (auto* smart = dynamic_cast<SmartHumanoidController*>(controller)) {
        smart->AddPersonalTarget(disturber);
        smart->InitBackToDummyLogic();
    }
}

void BaseNPC::TryTalk(TalkingObject::PhraseType type) {
    if (TalkingObject* phrases = NPCPhrases.get()) phrases->TalkPhraseOfType(type);
}

}  // namespace vc
