#pragma once
// SmartHumanoidController: the fighting controller, for now without weapons, path or navigation. It
// gathers targets (who hurt it first, then what its sensors saw), picks the nearest every 0.05 s and,
// by temper, faces it (fight) or runs straight away from it (flee) while inside the active sectors.
// With nothing left to fight it goes back to the NPC's quiet kind 3 s after it first searched.
// It moves the NPC root itself (input magnitude 1 is 3 m/s) and plays the walk set in place ("InPlace"),
// its "Speed" following the root's.
#include <vector>

#include "characters/damage/hit_entity.h"
#include "engine/prelude.h"
#include "framework/slow_update_proc.h"
#include "world/npc/base_controller_npc.h"
#include "world/npc/npc_types.h"

namespace vc {

class BaseStatusNPC;

class SmartHumanoidController : public BaseControllerNPC {
public:
    enum class ActionState : int { None = 0, Waypoints = 1, Enemy = 2, RunOut = 3 };

    static constexpr float TickTime = 0.05f;
    static constexpr float SearchDelay = 0.5f;
    static constexpr float CalmDownTime = 3.0f;
    static constexpr float SprintFactor = 2.5f;
    // Metres per second of input magnitude 1.
    static constexpr float MetresPerInput = 3.0f;
    // Neutral NPCs flee at this share of their health or less.
    static constexpr float FleeHealthShare = 0.3f;

    ActionType NPCActionType = ActionType::Neutral;
    float WalkSpeed = 0.5f, RunSpeed = 1.0f, SprintDurationTime = 2.0f;
    // Root speed of the walk clip at the animator's "Speed" 1, m/s: the stride follows the root.
    float AnimationWalkSpeed = 1.4f;
    // Metres: the reach of its (future) melee weapon.
    float MeleeAttackDistance = 3.4f;
    // Sight targets may be Neutral too, not only Hostile.
    bool IsManiac = false;
    bool VehiclesAsTargets = false;
    bool DebugLog = false;
    ActionState currentActionState = ActionState::None;

    // What the sensors saw (primary and secondary) and who attacked the NPC.
    std::vector<Ref<HitEntity>> personalTargets;
    std::vector<Ref<HitEntity>> targetInSightSensor;
    std::vector<Ref<HitEntity>> secondaryTargetInSightSensor;

    float BackToTargetSearching = 0.0f;
    // Game time; 0 = not searching.
    float SearchingStartTime = 0.0f;

    void AddTarget(HitEntity* newTarget, bool toSecondary);
    void AddPersonalTarget(HitEntity* newTarget);
    void RemoveTarget(HitEntity* oldTarget, bool fromSighnLine);
    // Arms the calm-down (once per Init).
    void InitBackToDummyLogic();
    HitEntity* EnemyTarget() const { return enemyTarget.get(); }
    bool IsBackToDummyArmed() const { return changeOnDummy; }
    // The speed the root moves at this frame, metres per second.
    float CurrentSpeed() const { return moveToDestination ? moveSpeed * MetresPerInput : 0.0f; }

    void Init(BaseNPC* npc) override;
    void DeInit() override;

protected:
    void Awake() override;
    void FixedUpdate() override;
    void Update() override;

private:
    void Tick();
    HitEntity* ChooseTarget();
    bool Relation(const HitEntity* target, bool sight) const;
    void Fight();
    void RunAwayFromTarget(HitEntity* target);
    void SearchForTarget();
    void OnHit(HitEntity* attacker);
    void RemoveEverywhere(const HitEntity* target);

    SlowUpdateProc slowUpdateProc;
    // The target choice's working list, kept to reuse its storage.
    std::vector<HitEntity*> work_;
    Ref<BaseStatusNPC> currentStatus;
    Ref<HitEntity> enemyTarget;
    float rangeToNearestTarget = 0.0f;
    Vector3 enemyTargetPosition;
    bool moveToDestination = false;
    bool changeOnDummy = false;
    float moveSpeed = 1.0f;
    float startRunTime = 0.0f;
    int hitHandler_ = 0;
    int searchHandler_ = 0;
};

}  // namespace vc
