/*
 * Steers an NPC to a single MovePoint. Each frame Step works out isMoving from the distance and
 * the sensor, turns the root, then either raises the walk flag or shifts the root itself. Init
 * subscribes to the status's hit event and DeInit drops that handler; a hit hands the NPC over to
 * the Smart controller.
 */
#include "world/npc/simple_humanoid_controller.h"

#include <cmath>
#include <string>

#include "characters/damage/hit_entity.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "framework/flow/game_manager.h"
#include "world/npc/base_npc.h"
#include "world/status/base_status_npc.h"
#include "world/npc/dummy_npc_sensor.h"
#include "world/npc/smart_humanoid_controller.h"

namespace vc {

void SimpleHumanoidController::Init(BaseNPC* npc) {
    if (npc == nullptr) return;
    BaseControllerNPC::Init(npc);
    // The goal starts at the NPC's own position, so it stands until a subclass or SetMovePoint
    // gives another.
    MovePoint = npc->transform().position();
    isMoving = false;
    if (HitEntity* status = npc->StatusNpc.get()) {
        // Remembers which status holds the handler, so DeInit removes it from that same object.
        hitSource_ = status;
        hitHandler_ = status->OnHitEvent.Add([this](HitEntity* disturber) { BecomeSmartOnHit(disturber); });
    }
}

void SimpleHumanoidController::DeInit() {
    if (HitEntity* status = hitSource_.get()) status->OnHitEvent.Remove(hitHandler_);
    hitSource_ = nullptr;
    hitHandler_ = 0;
    isMoving = false;
    BaseControllerNPC::DeInit();
}

bool SimpleHumanoidController::SensorLetsMove() const {
    const DummyNPCSensor* sensor = ObstacleSensor.get();
    return sensor == nullptr || sensor->CanMove();
}

void SimpleHumanoidController::Update() {
    Step(Time::deltaTime());
}

void SimpleHumanoidController::Step(float deltaTime) {
    BaseNPC* npc = Npc();
    if (npc == nullptr) return;
    Transform& root = npc->transform();
    const Vector3 position = root.position();
    isMoving = Vector3::Distance(position, MovePoint) > StoppingDistance && SensorLetsMove();
    TurnToward(root, MovePoint, RotateSpeed, deltaTime);
    Animator* animator = npc->NPCAnimator.get();
    const bool onFoot = behaiviour == HumanoidBehaiviour::Walk;
    SetFlag(animator, "Walk", isMoving && onFoot);
    // Uses the forward direction just turned by TurnToward, so a rider curves toward the point. At
    // speed 1 a 0.02 s frame moves it 2 cm.
    if (isMoving && !onFoot) root.SetPosition(root.position() + root.forward() * (speed * deltaTime));
}

void SimpleHumanoidController::BecomeSmartOnHit(HitEntity* disturber) {
    BaseNPC* npc = Npc();
    if (npc == nullptr) return;
    BaseControllerNPC* controller = nullptr;
    // Releases this controller: nothing of it may be touched afterwards.
    const bool debug = DebugLog_SimpleHumanoidController && GameManager::ShowDebugs;
    npc->ChangeController(NPCControllerType::Smart, controller);
    auto* smart = dynamic_cast<SmartHumanoidController*>(controller);
    if (smart == nullptr) return;
    smart->InitBackToDummyLogic();
    if (debug && disturber != nullptr) Log::Info(disturber->gameObject()->name());
    // A null disturber is ignored there, but the calm-down is already armed, so the NPC can still
    // return to its quiet kind.
    smart->AddPersonalTarget(disturber);
}

}  // namespace vc
