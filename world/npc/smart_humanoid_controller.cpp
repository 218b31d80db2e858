/*
 * Picks a target, then faces it or runs from it. Hits and outside callers fill three target lists;
 * Tick runs ChooseTarget over them and writes the decision into currentActionState,
 * moveToDestination, moveSpeed and enemyTargetPosition. Update reads those fields each frame to
 * move or turn the root and chooses nothing itself. Without a target, and once
 * InitBackToDummyLogic has armed it, Tick hands the NPC back to its quiet controller, which may
 * release this one in the middle of the tick. Init and DeInit must pair up, since they add and
 * remove handlers on the status.
 */
#include "world/npc/smart_humanoid_controller.h"

#include <algorithm>
#include <limits>

#include "characters/damage/hit_entity.h"
#include "characters/player/player.h"
#include "characters/player_manager.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "framework/scene_instance.h"
#include "framework/streaming/sector_manager.h"
#include "world/npc/base_npc.h"
#include "world/status/base_status_npc.h"
#include "world/factions/factions_manager.h"
#include "world/npc/humanoid_npc.h"
#include "world/npc/specific_npc_links.h"

namespace vc {

namespace {
// Without a sector grid every point counts as inside the active sectors.
bool InActiveSectors(Vector3 position) {
    try {
        return SectorManager::Instance()->IsInActiveSector(position);
    } catch (const NotInitializedError&) {
        return true;
    }
}

// Compares by address; this test keeps one entity from being listed twice in the same list.
bool Contains(const std::vector<Ref<HitEntity>>& list, const HitEntity* entity) {
    return std::any_of(list.begin(), list.end(),
                       [entity](const Ref<HitEntity>& r) { return r.get() == entity; });
}

// The quiet turn's rate factor, brisker: a fighter faces its target within a few frames.
constexpr float FaceTurnSpeed = 4.0f;
}  // namespace

void SmartHumanoidController::Awake() {
    slowUpdateProc = SlowUpdateProc([this] { Tick(); }, TickTime);
}

void SmartHumanoidController::Init(BaseNPC* npc) {
    if (npc == nullptr) return;
    BaseControllerNPC::Init(npc);
    // Without links, the temper and sprint time already in the fields stay in force.
    if (const SpecificNPCLinks* links = npc->SpecificNpcLinks.get()) {
        NPCActionType = links->SmartActionType;
        SprintDurationTime = links->SmartSprintTime;
    }
    currentStatus = npc->StatusNpc;
    if (BaseStatusNPC* status = currentStatus.get())
        hitHandler_ = status->OnHitEvent.Add([this](HitEntity* attacker) { OnHit(attacker); });
    moveToDestination = false;
    moveSpeed = RunSpeed;
    if (auto* humanoid = dynamic_cast<HumanoidNPC*>(npc)) {
        // Undoes a rider's board pose.
        if (GameObject* model = humanoid->RootModel.get()) {
            if (auto* capsule = model->GetComponent<CapsuleCollider>())
                capsule->SetCenter(Vector3(0.0f, 0.85f, 0.0f));
            model->transform().SetLocalEulerAngles(Vector3::zero());
        }
        SetFlag(humanoid->NPCAnimator.get(), "BiCycle", false);
    }
    // Update moves the root itself, so the walk clip must not move it as well. DeInit clears the
    // flag because the simple controller relies on the clip's root motion.
    SetFlag(npc->NPCAnimator.get(), "InPlace", true);
}

void SmartHumanoidController::DeInit() {
    // Both handlers capture this controller, so they must leave the status before currentStatus is
    // cleared; otherwise a later hit would still call into a released controller.
    BaseStatusNPC* status = currentStatus.get();
    if (changeOnDummy) {
        if (status != nullptr) status->OnHitEvent.Remove(searchHandler_);
        searchHandler_ = 0;
        BackToTargetSearching = 0.0f;
        changeOnDummy = false;
    }
    if (status != nullptr) status->OnHitEvent.Remove(hitHandler_);
    hitHandler_ = 0;
    currentStatus = nullptr;
    targetInSightSensor.clear();
    secondaryTargetInSightSensor.clear();
    // The next NPC to take this pooled controller must not chase this one's attackers nor calm down at once.
    personalTargets.clear();
    SearchingStartTime = 0.0f;
    enemyTarget = nullptr;
    moveToDestination = false;
    currentActionState = ActionState::None;
    if (BaseNPC* npc = Npc()) {
        Animator* animator = npc->NPCAnimator.get();
        SetFlag(animator, "Walk", false);
        SetFlag(animator, "InPlace", false);
        SetNumber(animator, "Speed", 1.0f);
    }
    BaseControllerNPC::DeInit();
}

// Without sight, anyone not Friendly counts; with sight only a Hostile one does, unless IsManiac
// is set. So a Neutral passer-by is ignored when merely seen, but becomes a target once it hits
// the NPC, because personal targets are tested with sight false.
bool SmartHumanoidController::Relation(const HitEntity* target, bool sight) const {
    const BaseStatusNPC* own = currentStatus.get();
    if (target == nullptr || own == nullptr) return false;
    const Relations relation = FactionsManager::RelationsBetween(own->Faction, target->Faction);
    if (!sight || IsManiac) return relation != Relations::Friendly;
    return relation == Relations::Hostile;
}

void SmartHumanoidController::AddTarget(HitEntity* newTarget, bool toSecondary) {
    BaseNPC* npc = Npc();
    // The looser test lets Neutral entities into the sight lists. ChooseTarget applies the strict
    // one on each pass, so a change of IsManiac takes effect without refilling the lists.
    if (npc == nullptr || newTarget == nullptr || !Relation(newTarget, false)) return;
    if (newTarget == currentStatus.get()) return;
    // Keeps out hit entities that hang under the NPC's own root.
    if (newTarget->transform().IsChildOf(npc->transform())) return;
    std::vector<Ref<HitEntity>>& list = toSecondary ? secondaryTargetInSightSensor : targetInSightSensor;
    if (!Contains(list, newTarget)) list.emplace_back(newTarget);
}

// Puts the attacker in both the personal and the primary sight list. RemoveTarget touches only the
// sight lists, so an attacker who leaves the sensor remains a personal target until
// RemoveEverywhere or DeInit drops it.
void SmartHumanoidController::AddPersonalTarget(HitEntity* newTarget) {
    if (Npc() == nullptr || newTarget == nullptr || !Relation(newTarget, false)) return;
    if (!Contains(personalTargets, newTarget)) personalTargets.emplace_back(newTarget);
    AddTarget(newTarget, false);
}

void SmartHumanoidController::RemoveTarget(HitEntity* oldTarget, bool fromSighnLine) {
    if (Npc() == nullptr || oldTarget == nullptr) return;
    // The player leaving the sight sensor stays a target.
    if (fromSighnLine && dynamic_cast<Player*>(oldTarget) != nullptr) return;
    const auto same = [oldTarget](const Ref<HitEntity>& r) { return r.get() == oldTarget; };
    if (currentActionState != ActionState::RunOut) std::erase_if(targetInSightSensor, same);
    std::erase_if(secondaryTargetInSightSensor, same);
}

// Erases expired references along with the target, so calling it with null purges just those. It
// edits the lists in place and must not run while one of them is being iterated.
void SmartHumanoidController::RemoveEverywhere(const HitEntity* target) {
    const auto same = [target](const Ref<HitEntity>& r) { return r.get() == target || r.get() == nullptr; };
    std::erase_if(personalTargets, same);
    std::erase_if(targetInSightSensor, same);
    std::erase_if(secondaryTargetInSightSensor, same);
}

void SmartHumanoidController::InitBackToDummyLogic() {
    BaseStatusNPC* status = currentStatus.get();
    // A second handler would overwrite the first one's id, and DeInit could then no longer remove
    // the first.
    if (!IsInited() || changeOnDummy) return;
    if (status != nullptr)
        searchHandler_ = status->OnHitEvent.Add([this](HitEntity*) { BackToTargetSearching = SearchDelay; });
    changeOnDummy = true;
    BackToTargetSearching = SearchDelay;
}

// Goes through the lists in order of priority and looks at the next one only if the last gave
// nothing: an attacker 20 m away wins over a hostile in sight at 5 m. It leaves
// rangeToNearestTarget in square metres, or infinite when there is no target.
HitEntity* SmartHumanoidController::ChooseTarget() {
    BaseNPC* npc = Npc();
    rangeToNearestTarget = std::numeric_limits<float>::infinity();
    if (npc == nullptr) return nullptr;
    if (personalTargets.empty() && targetInSightSensor.empty() && secondaryTargetInSightSensor.empty()) {
        if (DebugLog) Log::Info("Вокруг ни души");
        return nullptr;
    }
    const Vector3 from = npc->transform().position();
    HitEntity* best = nullptr;
    const auto pass = [&](const std::vector<Ref<HitEntity>>& source, bool sight, bool secondary) {
        // Works on a copy because the loop below removes from and adds to the source lists. Null
        // entries are let in on purpose, so that the loop purges them.
        work_.clear();
        for (const Ref<HitEntity>& ref : source) {
            HitEntity* target = ref.get();
            if (target == nullptr || Relation(target, sight)) work_.push_back(target);
        }
        for (HitEntity* target : work_) {
            if (target == nullptr) {
                RemoveEverywhere(nullptr);
                continue;
            }
            if (!target->isActiveAndEnabled() && dynamic_cast<Player*>(target) != nullptr) {
                // Whoever stands for the player now (its car's hit box, its ragdoll) takes its place.
                const PlayerManager* players = PlayerManager::Instance();
                HitEntity* stand = players != nullptr ? players->PlayerAsTarget() : nullptr;
                RemoveEverywhere(target);
                if (stand != nullptr && stand != target) {
                    if (secondary)
                        AddTarget(stand, true);
                    else if (sight)
                        AddTarget(stand, false);
                    else
                        AddPersonalTarget(stand);
                }
                continue;
            }
            if (target->IsDead()) {
                RemoveEverywhere(target);
                continue;
            }
            const Collider* collider = target->MainCollider.get();
            const Vector3 point =
                collider != nullptr ? collider->ClosestPointOnBounds(from) : target->transform().position();
            // Measured to the collider's bounds, so a large target counts from its near side, not
            // its centre. Squares keep the order without a root: 2 m gives 4 and 3 m gives 9. On a
            // tie the earlier entry stays.
            const float range = (point - from).SqrMagnitude();
            if (range < rangeToNearestTarget) {
                rangeToNearestTarget = range;
                best = target;
            }
        }
    };
    pass(personalTargets, false, false);
    if (best == nullptr) pass(targetInSightSensor, true, false);
    if (best == nullptr) pass(secondaryTargetInSightSensor, true, true);
    if (DebugLog) {
        if (best != nullptr)
            Log::Info("Выбрал целью " + best->gameObject()->name());
        else
            Log::Info("Не нашел подходящей цели");
    }
    return best;
}

void SmartHumanoidController::FixedUpdate() {
    if (IsInited()) slowUpdateProc.ProceedOnFixedUpdate();
}

void SmartHumanoidController::Tick() {
    if (Npc() == nullptr) return;
    HitEntity* target = ChooseTarget();
    enemyTarget = target;
    // Cleared on each tick and set again only by RunAwayFromTarget, so the flight stops at the
    // first tick that decides otherwise.
    moveToDestination = false;
    if (target != nullptr) {
        BackToTargetSearching = SearchDelay;
        const BaseStatusNPC* status = currentStatus.get();
        bool flee = NPCActionType == ActionType::Coward;
        // A Neutral NPC with a maximum health of 100 flees at 30 and fights at 31; without a
        // status it flees. A Coward flees at any health, and other tempers fight.
        if (NPCActionType == ActionType::Neutral)
            flee = status == nullptr || status->Health.Current <= FleeHealthShare * status->Health.Max;
        if (flee)
            RunAwayFromTarget(target);
        else
            Fight();
        return;
    }
    if (changeOnDummy && BackToTargetSearching <= 0.0f) {
        // May release this controller.
        SearchForTarget();
        // After a release DeInit has already reset the state, so nothing more may be written here.
        if (!IsInited()) return;
    } else if (BackToTargetSearching > 0.0f) {
        BackToTargetSearching -= Time::fixedDeltaTime();
    }
    // Without a path to the lost target's last point there is nowhere to run: the state ends.
    currentActionState = ActionState::None;
}

void SmartHumanoidController::Fight() {
    HitEntity* target = enemyTarget.get();
    BaseNPC* npc = Npc();
    if (target == nullptr || npc == nullptr) return;
    // A snapshot: between ticks Update turns toward this stored point, not the target's live
    // position.
    enemyTargetPosition = target->transform().position();
    // No weapons yet: in reach it shouts its attack, farther off the alarm.
    const bool inReach = rangeToNearestTarget < MeleeAttackDistance * MeleeAttackDistance;
    npc->TryTalk(inReach ? TalkingObject::PhraseType::Attack : TalkingObject::PhraseType::Alarm);
    currentActionState = ActionState::Enemy;
}

void SmartHumanoidController::RunAwayFromTarget(HitEntity* target) {
    BaseNPC* npc = Npc();
    if (target == nullptr || npc == nullptr) return;
    const float now = Time::time();
    // Must be tested before the state is set below: only the tick that starts the flight stamps
    // the time and shouts. Repeating the stamp would make the sprint endless.
    if (currentActionState != ActionState::RunOut) {
        startRunTime = now;
        npc->TryTalk(TalkingObject::PhraseType::RunOut);
    }
    enemyTargetPosition = target->transform().position();
    if (InActiveSectors(npc->transform().position())) {
        moveToDestination = true;
        // With the default values the NPC runs at 1 * 2.5 * 3 = 7.5 m/s for the first 2 s, then at
        // 3 m/s.
        moveSpeed = now < startRunTime + SprintDurationTime ? RunSpeed * SprintFactor : RunSpeed;
        currentActionState = ActionState::RunOut;
    } else {
        RemoveTarget(target, false);
        IsManiac = false;
        moveSpeed = WalkSpeed;
    }
}

void SmartHumanoidController::SearchForTarget() {
    BaseNPC* npc = Npc();
    if (npc == nullptr) return;
    const float now = Time::time();
    // Zero means no search is running, so the first call only stamps the time. A search begun at
    // 10 s changes the controller on the first call at 13 s or later.
    if (SearchingStartTime == 0.0f) SearchingStartTime = now;
    if (now - SearchingStartTime >= CalmDownTime) {
        // Reset before the change, since ChangeController may release this controller.
        SearchingStartTime = 0.0f;
        npc->ChangeController(npc->QuietControllerType);
    }
}

void SmartHumanoidController::OnHit(HitEntity* attacker) {
    AddPersonalTarget(attacker);
}

void SmartHumanoidController::Update() {
    BaseNPC* npc = Npc();
    if (npc == nullptr) return;
    // The controller only decides; the root moves.
    transform().SetLocalPosition(Vector3::zero());
    transform().SetLocalRotation(Quaternion::identity());
    Transform& root = npc->transform();
    const float deltaTime = Time::deltaTime();
    bool moving = false;
    if (moveToDestination && currentActionState == ActionState::RunOut) {
        const Vector3 position = root.position();
        // Height is left out, so the NPC flees on the level. From (4, 0, 3) with the target at the
        // origin the length is 5 and the direction (0.8, 0, 0.6).
        Vector3 away(position.x - enemyTargetPosition.x, 0.0f, position.z - enemyTargetPosition.z);
        const float length = away.Magnitude();
        // Standing on the target's point, it runs the way it faces.
        away = length > 1e-4f ? away / length : Vector3(root.forward().x, 0.0f, root.forward().z);
        // Fails when the fallback forward points straight up or down: there is no level direction
        // to look along, so the NPC does not move this frame.
        if (away.SqrMagnitude() > 1e-8f) {
            root.SetPositionAndRotation(position + away * (CurrentSpeed() * deltaTime),
                                        Quaternion::LookRotation(away));
            moving = true;
        }
    } else if (enemyTarget.get() != nullptr) {
        TurnToward(root, enemyTargetPosition, FaceTurnSpeed, deltaTime);
    }
    Animator* animator = npc->NPCAnimator.get();
    SetFlag(animator, "Walk", moving);
    // At 3 m/s and a clip speed of 1.4 the clip plays about 2.14 times as fast, which keeps the
    // feet in step with the root. The test also prevents a division by zero.
    if (moving && AnimationWalkSpeed > 0.0f)
        SetNumber(animator, "Speed", CurrentSpeed() / AnimationWalkSpeed);
}

}  // namespace vc
