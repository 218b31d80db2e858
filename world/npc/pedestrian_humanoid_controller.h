#pragma once
// PedestrianHumanoidController: walks the sidewalk graph lane by lane, taking the next link on arrival
// (checked every 0.5 s) and turning back after standing blocked for more than StayTimeout. Riders show
// their prop; the loose prop falls away when the controller is released.
#include "engine/prelude.h"
#include "framework/slow_update_proc.h"
#include "world/npc/simple_humanoid_controller.h"

namespace vc {

class RoadPoint;

class PedestrianHumanoidController : public SimpleHumanoidController {
public:
    static constexpr float StayTimeout = 4.0f;
    static constexpr float TickTime = 0.5f;
    // How long the dropped loose prop lies before it goes.
    static constexpr float DroppedPropLifeTime = 3.0f;

    Ref<RoadPoint> currentFromPoint, currentToPoint;
    // Counted from 1.
    int currentLine = 1;
    float stayingTime = 0.0f;
    // The hands and feet follow the prop (HumanoidNPC's IK).
    bool isIK = false;
    Ref<Transform> leftHand, rightHand, leftFoot, rightFoot, footRotation;

    void InitPedestrianPath(RoadPoint* fromPoint, RoadPoint* toPoint, int line);
    void Init(BaseNPC* npc) override;
    void DeInit() override;

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    void RecalculateMovePoint();
    void Tick();
    void ShowProp();

    SlowUpdateProc slowUpdateProc;
};

}  // namespace vc
