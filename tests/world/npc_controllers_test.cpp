// The quiet controllers: the Simple walk to a move point and its stopping distance, the turn that
// never turns toward nothing, riders gliding at their speed, the pedestrian's lanes, its turn back
// when blocked, a point that leads nowhere, and the hit that makes the NPC Smart.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "characters/damage/hit_entity.h"
#include "engine/core/time.h"
#include "npc_world.h"
#include "world/npc/dummy_npc_sensor.h"
#include "world/npc/pedestrian_humanoid_controller.h"
#include "world/roads/road_map.h"
#include "world/npc/smart_humanoid_controller.h"
#include "world/traffic/traffic_manager.h"

namespace vc {
namespace {

// Each test edits the template's controllers first and spawns afterwards, since the NPC gets its
// settings from the template. The simple and pedestrian fields point into that template; the
// controller at work on a spawned NPC comes from CurrentController().
class QuietControllers : public NpcWorld {
protected:
    void SetUp() override {
        NpcWorld::SetUp();
        // No bundled maps: the sidewalks are the test's own.
        GameObject* object = GameObject::Create("TrafficManager");
        // The component is added while the object is inactive, so both serialized maps are already
        // empty when the object is switched on and the following Step runs.
        object->SetActive(false);
        traffic = object->AddComponent<TrafficManager>();
        traffic->SerializedMapForVehicle.clear();
        traffic->SerializedMapForPedestrian.clear();
        object->SetActive(true);
        Step();
        npcTemplate = NpcTemplate(Faction::Civilian);
        simple = AddController<SimpleHumanoidController>(npcTemplate, NPCControllerType::Simple);
        pedestrian = AddController<PedestrianHumanoidController>(npcTemplate, NPCControllerType::Pedestrian);
        GameObject* sensorObject = GameObject::Create("Sensor", pedestrian->gameObject());
        pedestrian->ObstacleSensor = sensorObject->AddComponent<DummyNPCSensor>();
        AddController<SmartHumanoidController>(npcTemplate, NPCControllerType::Smart);
    }
    // Puts the points into the manager's sidewalk containers. The tests link their points and call
    // this before spawning, because a pedestrian has its from and to points as soon as it is
    // spawned.
    void AddSidewalk(std::vector<RoadPoint*> batch) {
        traffic->AddPoints(batch, traffic->sectorToSidewalkPoints, traffic->listPointsSidewalk);
    }
    // This changes the shared template, so later spawns from it in the same test start as
    // pedestrians too.
    HumanoidNPC* SpawnPedestrian(Vector3 at = Vector3::zero()) {
        npcTemplate->GetComponent<BaseNPC>()->QuietControllerType = NPCControllerType::Pedestrian;
        return Spawn(npcTemplate, at);
    }
    // Gives null when the NPC is currently on another kind of controller, so a null check on the
    // result also checks the controller type.
    static PedestrianHumanoidController* PedestrianOf(BaseNPC* npc) {
        return dynamic_cast<PedestrianHumanoidController*>(npc->CurrentController());
    }

    TrafficManager* traffic = nullptr;
    RoadMap map;
    GameObject* npcTemplate = nullptr;
    SimpleHumanoidController* simple = nullptr;
    PedestrianHumanoidController* pedestrian = nullptr;
};

TEST_F(QuietControllers, WalksOnlyWhenStrictlyFartherThanTheStoppingDistance) {
    struct Case {
        float distance;
        bool walks;
    };
    // The two distances sit on either side of a stopping distance of 1 m: at exactly 1.00 the NPC
    // stands, at 1.01 it walks. A comparison with >= would fail the first case.
    for (const Case c : {Case{1.00f, false}, Case{1.01f, true}}) {
        HumanoidNPC* npc = Spawn(npcTemplate);
        auto* controller = dynamic_cast<SimpleHumanoidController*>(npc->CurrentController());
        ASSERT_NE(controller, nullptr);
        controller->SetMovePoint(Vector3(0, 0, c.distance));
        Step();
        EXPECT_EQ(controller->IsMoving(), c.walks) << c.distance << " m";
        EXPECT_EQ(Walking(npc), c.walks) << c.distance << " m";
        // Handing the NPC back keeps the first one from standing on the spot where the second is
        // spawned.
        pool->ReturnToPool(npc->gameObject());
    }
}

TEST_F(QuietControllers, AnNpcOnItsMovePointKeepsItsRotation) {
    HumanoidNPC* npc = Spawn(npcTemplate, Vector3(3, 0, 4));
    const Quaternion before = npc->transform().rotation();
    Step(30);
    const Quaternion after = npc->transform().rotation();
    // A direction of zero length has no heading, and normalising it can produce NaN. Thirty steps
    // give such a value time to reach the rotation, and each component is checked for it.
    for (float v : {after.x, after.y, after.z, after.w}) EXPECT_TRUE(std::isfinite(v));
    EXPECT_NEAR(Quaternion::Angle(before, after), 0.0f, 1e-3f);
}

TEST_F(QuietControllers, TurnsTowardTheMovePointFasterTheNearerItFacesIt) {
    HumanoidNPC* npc = Spawn(npcTemplate);
    auto* controller = dynamic_cast<SimpleHumanoidController*>(npc->CurrentController());
    controller->SetMovePoint(Vector3(10, 5, 0));  // to the right, above: the turn stays level
    StepSeconds(3.0f);
    const Vector3 forward = npc->transform().forward();
    EXPECT_NEAR(forward.x, 1.0f, 1e-3f);
    // The point is 5 m up and 10 m to the side. Looking straight at it from the start would give a
    // forward.y of about 0.45 (5 / sqrt(125)), so a value near 0 shows that the height is dropped
    // from the turn.
    EXPECT_NEAR(forward.y, 0.0f, 1e-4f);
}

TEST_F(QuietControllers, ARiderGlidesAtItsSpeedWithoutTheWalkFlagAndTheSmartControllerUndoesItsPose) {
    pedestrian->behaiviour = HumanoidBehaiviour::SkateBoard;
    pedestrian->speed = 2.0f;
    HumanoidNPC* npc = SpawnPedestrian();
    // The capsule belongs to the model and not to a controller, so the same pointer can be read
    // again after the controller has changed.
    auto* capsule = npc->RootModel->GetComponent<CapsuleCollider>();
    EXPECT_EQ(capsule->center(), Vector3(0, 0.67f, 0));
    EXPECT_NEAR(npc->RootModel->transform().localEulerAngles().y, 90.0f, 1e-3f);
    // The point is 50 m ahead, so the rider can't arrive within the second measured: 2 m/s for 1 s
    // must give z = 2, within 0.1.
    PedestrianOf(npc)->SetMovePoint(Vector3(0, 0, 50));
    StepSeconds(1.0f);
    EXPECT_NEAR(npc->transform().position().z, 2.0f, 0.1f);
    EXPECT_FALSE(Walking(npc));

    // Leaving the ride has to put back both things it changed: the capsule centre rises from 0.67
    // to 0.85, and the model's 90 degree yaw returns to none. No Step follows, so this happens
    // during the change itself.
    npc->ChangeController(NPCControllerType::Smart);
    EXPECT_EQ(capsule->center(), Vector3(0, 0.85f, 0));
    EXPECT_NEAR(Quaternion::Angle(npc->RootModel->transform().localRotation(), Quaternion::identity()), 0.0f,
                1e-3f);
}

TEST_F(QuietControllers, ALeavingRiderDropsALooseCopyOfItsPropThatGoesThreeSecondsLater) {
    pedestrian->behaiviour = HumanoidBehaiviour::HoverBoard;
    GameObject* board = GameObject::Create("Board", pedestrian->gameObject());
    // The board is switched off in the template, so finding it active after the spawn shows that
    // the riding controller turned it on.
    board->SetActive(false);
    board->transform().SetLocalPosition(Vector3(0, 0.1f, 0.3f));
    pedestrian->behvObject = board;
    pedestrian->dummyPropObject = GameObject::CreateTemplate("LooseBoard");
    HumanoidNPC* npc = SpawnPedestrian(Vector3(2, 0, 2));
    EXPECT_TRUE(PedestrianOf(npc)->behvObject->activeSelf());
    npc->ChangeController(NPCControllerType::Smart);
    // The clone's name carries the suffix "(Clone)", so this search finds the dropped copy and not
    // the template it was made from.
    GameObject* loose = GameObject::Find("LooseBoard(Clone)");
    ASSERT_NE(loose, nullptr);
    // The copy appears where the board was: the NPC at (2, 0, 2) plus the board's offset (0, 0.1,
    // 0.3) gives (2, 0.1, 2.3).
    EXPECT_EQ(loose->transform().position(), Vector3(2, 0.1f, 2.3f));
    // The two waits bracket the lifetime: the copy is still there after 2.9 s and gone after 3.1
    // s.
    StepSeconds(2.9f);
    EXPECT_NE(GameObject::Find("LooseBoard(Clone)"), nullptr);
    StepSeconds(0.2f);
    EXPECT_EQ(GameObject::Find("LooseBoard(Clone)"), nullptr);
}

TEST_F(QuietControllers, HandsAndFeetFollowTheGyroButNotTheSkateboard) {
    struct Case {
        HumanoidBehaiviour ride;
        bool follows;
    };
    for (const Case c : {Case{HumanoidBehaiviour::Gyro, true}, Case{HumanoidBehaiviour::SkateBoard, false}}) {
        const char* name = kHumanoidBehaiviourMembers.NameText(c.ride);
        GameObject* riderTemplate = NpcTemplate(Faction::Civilian, ActionType::Neutral, name);
        riderTemplate->GetComponent<BaseNPC>()->QuietControllerType = NPCControllerType::Pedestrian;
        auto* rider =
            AddController<PedestrianHumanoidController>(riderTemplate, NPCControllerType::Pedestrian);
        rider->behaiviour = c.ride;
        GameObject* prop = GameObject::Create("Prop", rider->gameObject());
        // Makes a child of the prop at a local offset and returns its transform. The object
        // belongs to the scene, so the pointer stays usable after the lambda returns.
        const auto target = [prop](const char* part, Vector3 at) {
            GameObject* t = GameObject::Create(part, prop);
            t->transform().SetLocalPosition(at);
            return &t->transform();
        };
        rider->behvObject = prop;
        rider->leftHand = target("LeftGrip", {-0.2f, 1.0f, 0.3f});
        rider->rightHand = target("RightGrip", {0.2f, 1.0f, 0.3f});
        rider->leftFoot = target("LeftPedal", {-0.1f, 0.1f, 0.0f});
        rider->rightFoot = target("RightPedal", {0.1f, 0.1f, 0.0f});
        rider->footRotation = target("Deck", {0.0f, 0.1f, 0.0f});
        // The deck is turned by 30 degrees while the pedals are not. A foot goal that took its
        // rotation from the pedal would therefore miss the check below by 30 degrees.
        rider->footRotation->SetLocalEulerAngles({0, 30, 0});

        HumanoidNPC* npc = Spawn(riderTemplate, Vector3(1, 0, 1));
        Step();
        // The goals are compared with the grips of the spawned NPC's own controller. Those of the
        // template stand elsewhere, as the NPC was spawned at (1, 0, 1).
        const PedestrianHumanoidController* taken = PedestrianOf(npc);
        ASSERT_NE(taken, nullptr) << name;
        // The skateboard case has every grip and pedal assigned too, so its weight of 0 comes from
        // the kind of ride and not from a missing target.
        EXPECT_EQ(npc->LeftHandGoal.weight, c.follows ? 1.0f : 0.0f) << name;
        EXPECT_EQ(npc->RightFootGoal.weight, c.follows ? 1.0f : 0.0f) << name;
        if (!c.follows) continue;
        EXPECT_EQ(npc->LeftHandGoal.position, taken->leftHand->position());
        EXPECT_EQ(npc->RightFootGoal.position, taken->rightFoot->position());
        EXPECT_NEAR(Quaternion::Angle(npc->RightFootGoal.rotation, taken->footRotation->rotation()), 0.0f,
                    1e-3f);
    }
}

TEST_F(QuietControllers, APedestrianStartsOnALaneOfItsPointNeverZero) {
    RoadPoint* from = map.Add({5, 0, 5}, 3);
    RoadPoint* to = map.Add({5, 0, 60}, 3);
    RoadMap::LinkBoth(from, to);
    AddSidewalk({from, to});
    std::set<int> lanes;
    for (int i = 0; i < 40; ++i) {
        // The spawn point is 1 m from the first road point and 54 m from the second, which makes
        // the first the expected start.
        HumanoidNPC* npc = SpawnPedestrian(Vector3(5, 0, 6));
        PedestrianHumanoidController* controller = PedestrianOf(npc);
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controller->currentFromPoint.get(), from);
        EXPECT_EQ(controller->currentToPoint.get(), to);
        lanes.insert(controller->currentLine);
        pool->ReturnToPool(npc->gameObject());
    }
    // The set must match exactly, so a lane 0 or 4 fails as well as a missing one. If the draw is
    // even, 40 spawns miss one of the three lanes with a chance of roughly 3 in 10 million.
    EXPECT_EQ(lanes, (std::set<int>{1, 2, 3}));
}

TEST_F(QuietControllers, ANewPedestrianWalksItsFirstLaneBeforeItTakesTheNext) {
    RoadPoint* from = map.Add({5, 0, 5});
    RoadPoint* to = map.Add({5, 0, 60});
    RoadPoint* beyond = map.Add({5, 0, 115});
    RoadMap::LinkBoth(from, to);
    RoadMap::LinkBoth(to, beyond);
    AddSidewalk({from, to, beyond});
    HumanoidNPC* npc = SpawnPedestrian(Vector3(5, 0, 6));
    PedestrianHumanoidController* controller = PedestrianOf(npc);
    ASSERT_NE(controller, nullptr);
    // After one second the pedestrian is still far from the second point, 54 m from where it
    // spawned. If its points had already moved on to the pair of to and beyond, it would have
    // skipped its first stretch.
    StepSeconds(1.0f);
    EXPECT_EQ(controller->currentFromPoint.get(), from);
    EXPECT_EQ(controller->currentToPoint.get(), to);
}

TEST_F(QuietControllers, ABlockedPedestrianTurnsBackAboutFourAndAHalfSecondsAfterItStopped) {
    RoadPoint* from = map.Add({5, 0, 5});
    RoadPoint* to = map.Add({5, 0, 60});
    RoadMap::LinkBoth(from, to);
    AddSidewalk({from, to});
    HumanoidNPC* npc = SpawnPedestrian(Vector3(5, 0, 6));
    PedestrianHumanoidController* controller = PedestrianOf(npc);
    // The clock starts at the spawn because the sensor is touched from the first step on, so the
    // pedestrian doesn't get to walk at all.
    const float stopped = Time::time();
    float turnedAt = -1.0f;
    // The loop ends at the turn or after 480 steps, so a pedestrian that stays put fails the
    // assertion below and doesn't hang the test.
    for (int frame = 0; frame < 8 * 60 && turnedAt < 0.0f; ++frame) {
        controller->ObstacleSensor->counter = 1.0f;  // touched every step
        Step();
        EXPECT_FALSE(controller->IsMoving());
        // Turning back shows as a swap of the two points: the former goal becomes the point it
        // comes from, and the old start becomes its goal.
        if (controller->currentFromPoint.get() == to)
            turnedAt = Time::time();
        else
            EXPECT_EQ(controller->currentFromPoint.get(), from) << "a blocked pedestrian takes no new link";
    }
    ASSERT_GT(turnedAt, 0.0f) << "never turned back";
    // The tolerance accepts a turn between 3.95 and 5.05 seconds.
    EXPECT_NEAR(turnedAt - stopped, 4.5f, 0.55f);
    EXPECT_EQ(controller->currentToPoint.get(), from);
}

TEST_F(QuietControllers, APointThatLeadsNowhereLeavesThePedestrianStanding) {
    AddSidewalk({map.Add({5, 0, 5})});
    HumanoidNPC* npc = SpawnPedestrian(Vector3(5, 0, 6));
    PedestrianHumanoidController* controller = PedestrianOf(npc);
    ASSERT_NE(controller, nullptr);
    // The lone point has no links, so there is nothing to walk to, and the pedestrian takes no
    // start point either.
    EXPECT_EQ(controller->currentFromPoint.get(), nullptr);
    StepSeconds(2.0f);
    // This is an exact comparison, so even a slight drift over the two seconds would fail.
    EXPECT_EQ(npc->transform().position(), Vector3(5, 0, 6));
    EXPECT_FALSE(Walking(npc));
}

TEST_F(QuietControllers, AHitMakesTheNpcSmartWithTheAttackerAsTarget) {
    HumanoidNPC* npc = Spawn(npcTemplate);
    auto* attacker = GameObject::Create("Thug")->AddComponent<HitEntity>();
    attacker->Faction = Faction::Gang;
    npc->StatusNpc->OnHit(DamageType::Bullet, attacker, 10.0f, Vector3::zero(), Vector3::zero(), 0.0f);
    // No Step runs after OnHit, so the hit itself must switch the controller. The cast gives null
    // if the NPC is still on its quiet one.
    auto* smart = dynamic_cast<SmartHumanoidController*>(npc->CurrentController());
    ASSERT_NE(smart, nullptr);
    // Comparing the whole list requires the attacker to be its one entry: an empty list, a
    // duplicate or an extra target would fail.
    EXPECT_EQ(smart->personalTargets, (std::vector<Ref<HitEntity>>{attacker}));
    EXPECT_TRUE(smart->IsBackToDummyArmed());
}

}  // namespace
}  // namespace vc
