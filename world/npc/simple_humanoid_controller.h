#pragma once
// SimpleHumanoidController: the quiet controller that walks its NPC to one move point and stands there.
// On foot the walk's root motion moves the NPC; on a ride prop it glides forward at `speed`. A hit
// turns the NPC Smart.
#include "engine/prelude.h"
#include "world/npc/base_controller_npc.h"

namespace vc {

class DummyNPCSensor;
class HitEntity;

class SimpleHumanoidController : public BaseControllerNPC {
public:
    bool DebugLog_SimpleHumanoidController = false;
    // Metres; arrived within it (strictly farther walks).
    float StoppingDistance = 1.0f;
    float RotateSpeed = 1.0f;
    // Metres per second on a ride prop.
    float speed = 1.0f;
    Ref<DummyNPCSensor> ObstacleSensor;
    Vector3 MovePoint;

    bool IsMoving() const { return isMoving; }
    void SetMovePoint(Vector3 newPoint) { MovePoint = newPoint; }
    // The handler on the status's OnHitEvent: the NPC turns Smart, the disturber its personal target.
    void BecomeSmartOnHit(HitEntity* disturber);
    void Init(BaseNPC* npc) override;
    void DeInit() override;

protected:
    void Update() override;
    // The step of Update with an explicit frame time.
    void Step(float deltaTime);
    bool SensorLetsMove() const;

    bool isMoving = false;

private:
    int hitHandler_ = 0;
    Ref<HitEntity> hitSource_;
};

}  // namespace vc
