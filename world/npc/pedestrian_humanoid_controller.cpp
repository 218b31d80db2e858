/*
 * Leads an NPC from point to point along the sidewalk graph. Init picks a starting link near the
 * NPC unless one is already set, and RecalculateMovePoint turns the link and lane number into the
 * one MovePoint that the base class steers to each frame. A slow tick reads the base's isMoving
 * together with the sensor to tell arrival from blockage: arrival asks the traffic manager for the
 * next link, a long standstill swaps the two ends. DeInit clears the link, so the next Init
 * searches afresh.
 */
#include "world/npc/pedestrian_humanoid_controller.h"

#include <random>
#include <utility>

#include "engine/anim/animator.h"
#include "engine/core/instantiate.h"
#include "engine/physics/capsule_collider.h"
#include "framework/scene_instance.h"
#include "world/npc/base_npc.h"
#include "world/npc/humanoid_npc.h"
#include "world/roads/road_point.h"
#include "world/traffic/traffic_manager.h"

namespace vc {

namespace {
// Turns the missing-instance exception into null, so that in a scene without traffic the callers
// only test a pointer and the pedestrian stays where it is.
TrafficManager* SceneTraffic() {
    try {
        return TrafficManager::Instance();
    } catch (const NotInitializedError&) {
        return nullptr;
    }
}

// One generator with a fixed seed serves all these controllers, so the lanes drawn depend only on
// the order in which they draw.
std::minstd_rand& LaneRandom() {
    static std::minstd_rand random{0x51DE7u};
    return random;
}
}  // namespace

void PedestrianHumanoidController::Awake() {
    slowUpdateProc = SlowUpdateProc([this] { Tick(); }, TickTime);
}

void PedestrianHumanoidController::FixedUpdate() {
    if (IsInited()) slowUpdateProc.ProceedOnFixedUpdate();
}

void PedestrianHumanoidController::Init(BaseNPC* npc) {
    if (npc == nullptr) return;
    SimpleHumanoidController::Init(npc);
    // A link given through InitPedestrianPath before Init is kept.
    if (currentFromPoint.get() == nullptr) {
        const TrafficManager* traffic = SceneTraffic();
        RoadPoint* from =
            traffic != nullptr ? traffic->FindClosestPedestrianPoint(npc->transform().position()) : nullptr;
        RoadPoint* to = from != nullptr ? TrafficManager::BestDestinationPoint(from) : nullptr;
        // A point without links leads nowhere: the pedestrian stands.
        if (to != nullptr) {
            currentFromPoint = from;
            currentToPoint = to;
            // Lanes count from 1. The inner max keeps the range valid when LineCount is 0: a
            // LineCount of 3 draws 1, 2 or 3, while 0 gives lane 1.
            currentLine = std::uniform_int_distribution<int>(1, std::max(1, from->LineCount))(LaneRandom());
            // Needs both ends and the lane set first. The base Init left MovePoint at the NPC's
            // own position, so without this call it would not set off.
            RecalculateMovePoint();
        }
    }
    ShowProp();
}

void PedestrianHumanoidController::ShowProp() {
    auto* humanoid = dynamic_cast<HumanoidNPC*>(Npc());
    if (humanoid == nullptr) return;
    GameObject* model = humanoid->RootModel.get();
    CapsuleCollider* capsule = model != nullptr ? model->GetComponent<CapsuleCollider>() : nullptr;
    const auto ride = [&](float centreHeight, bool ik) {
        if (capsule != nullptr) capsule->SetCenter(Vector3(0.0f, centreHeight, 0.0f));
        if (GameObject* prop = behvObject.get()) prop->SetActive(true);
        isIK = ik;
    };
    switch (behaiviour) {
        case HumanoidBehaiviour::SkateBoard:
            ride(0.67f, false);
            // Only the model turns sideways; the root keeps facing the way it glides.
            // SmartHumanoidController::Init sets this rotation back to zero.
            if (model != nullptr) model->transform().SetLocalEulerAngles(Vector3(0.0f, 90.0f, 0.0f));
            break;
        case HumanoidBehaiviour::HoverBoard:
            ride(0.7f, false);
            break;
        case HumanoidBehaiviour::Gyro:
            ride(0.7f, true);
            break;
        case HumanoidBehaiviour::SmallBicycle:
            ride(0.7f, true);
            SetFlag(humanoid->NPCAnimator.get(), "BiCycle", true);
            break;
        case HumanoidBehaiviour::Walk:
        case HumanoidBehaiviour::Idel:
            break;
    }
}

void PedestrianHumanoidController::InitPedestrianPath(RoadPoint* fromPoint, RoadPoint* toPoint, int line) {
    if (fromPoint == nullptr || toPoint == nullptr) return;
    currentFromPoint = fromPoint;
    currentToPoint = toPoint;
    currentLine = line;
    RecalculateMovePoint();
}

// With no traffic manager or with either end gone, MovePoint and stayingTime stay as they were.
// Otherwise stayingTime restarts, so each new goal gets the full StayTimeout.
void PedestrianHumanoidController::RecalculateMovePoint() {
    const TrafficManager* traffic = SceneTraffic();
    const RoadPoint* from = currentFromPoint.get();
    const RoadPoint* to = currentToPoint.get();
    if (traffic == nullptr || from == nullptr || to == nullptr) return;
    Vector3 start, end;
    traffic->CalcTargetSidewalkPoint(from, to, currentLine, start, end);
    MovePoint = end;
    stayingTime = 0.0f;
    // A new lane end is ahead at once: the tick that may come before the next frame's step must not
    // take it for an arrival and skip the lane.
    if (const BaseNPC* npc = Npc())
        isMoving =
            Vector3::Distance(npc->transform().position(), MovePoint) > StoppingDistance && SensorLetsMove();
}

void PedestrianHumanoidController::Tick() {
    if (currentFromPoint.get() == nullptr || Npc() == nullptr) return;
    // isMoving is false both on arrival and when blocked. Standing with a clear sensor is taken as
    // arrival; standing with a blocked one skips this branch and lets stayingTime grow.
    if (!IsMoving() && SensorLetsMove()) {
        if (TrafficManager* traffic = SceneTraffic(); traffic != nullptr && currentToPoint.get() != nullptr) {
            RoadPoint* from = currentFromPoint.get();
            RoadPoint* to = currentToPoint.get();
            traffic->GetNextRoute(from, to, currentLine);
            currentFromPoint = from;
            currentToPoint = to;
            RecalculateMovePoint();
        }
    }
    // The comparison is strict and comes before the time is added. With steps of 0.5 s, eight
    // blocked ticks give 4.0, which is not enough; the ninth makes 4.5 and the tenth turns back.
    // The lane number stays the same.
    if (stayingTime > StayTimeout) {
        std::swap(currentFromPoint, currentToPoint);
        RecalculateMovePoint();
    }
    // Asked again because RecalculateMovePoint may just have changed isMoving.
    if (IsMoving())
        stayingTime = 0.0f;
    else
        stayingTime += slowUpdateProc.DeltaTime();
}

void PedestrianHumanoidController::DeInit() {
    currentFromPoint = nullptr;
    currentToPoint = nullptr;
    if (GameObject* prop = behvObject.get()) {
        GameObject* loose = dummyPropObject.get();
        if (loose != nullptr) {
            // Not pooled: the copy lies a while where the prop was, then goes.
            GameObject* copy = Instantiate(loose, prop->transform().position(), prop->transform().rotation());
            if (copy != nullptr) Object::Destroy(copy, DroppedPropLifeTime);
        }
    }
    // The base is released last, the reverse of Init, after the prop's pose has been used for the
    // dropped copy.
    SimpleHumanoidController::DeInit();
}

}  // namespace vc
