// The city's people as content builds them: every template carries its links (three controllers,
// ragdoll, voice, sensor); a pooled walker walks its sidewalk lane and a rider glides on its prop;
// the obstacle box sees characters but neither its own NPC, the ground nor a building; the district
// markers sit in sectors people walk and mix them differently.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "characters/ragdolls/ragdoll_status.h"
#include "characters/ragdolls/ragdoll_wake_uper.h"
#include "characters/sensors/water_sensor.h"
#include "content/city/city_generator.h"
#include "content/city/city_layout.h"
#include "content/humanoid/npc_controller.h"
#include "content/physics_layers.h"
#include "content/population_builder.h"
#include "engine/anim/animator.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "framework/pool/pool_manager.h"
#include "framework/streaming/sector_manager.h"
#include "support/headless_world.h"
#include "world/status/body_part_damage_reciever.h"
#include "world/traffic/civilian_weight_object.h"
#include "world/npc/dummy_npc_sensor.h"
#include "world/npc/humanoid_npc.h"
#include "world/status/humanoid_status_npc.h"
#include "world/npc/pedestrian_humanoid_controller.h"
#include "world/roads/road_map.h"
#include "world/npc/simple_humanoid_controller.h"
#include "world/npc/smart_humanoid_controller.h"
#include "world/npc/specific_npc_links.h"
#include "world/npc/talking_object.h"
#include "world/traffic/traffic_manager.h"

namespace vc {
namespace {

// One row per template: the first two fields are what BuildNpcTemplate receives, the other two
// what the result must show.
struct TemplateCase {
    const char* kind;
    HumanoidBehaiviour ride;
    Faction faction;
    bool agressive;
};

// Three walkers of different factions, then four riders, all of them civilians.
const TemplateCase kTemplates[] = {
    {"civilian", HumanoidBehaiviour::Walk, Faction::Civilian, false},
    {"gang", HumanoidBehaiviour::Walk, Faction::Gang, true},
    {"police", HumanoidBehaiviour::Walk, Faction::Police, true},
    {"civilian", HumanoidBehaiviour::SkateBoard, Faction::Civilian, false},
    {"civilian", HumanoidBehaiviour::HoverBoard, Faction::Civilian, false},
    {"civilian", HumanoidBehaiviour::Gyro, Faction::Civilian, false},
    {"civilian", HumanoidBehaiviour::SmallBicycle, Faction::Civilian, false},
};

// A scene with the game's layers, a pool and a sector grid around a main camera at the origin.
class Population : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        RegisterPhysicsLayers();
        pool = GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        GameObject::Create("Sectors")->AddComponent<SectorManager>();
        GameObject* camera = GameObject::Create("Main Camera");
        camera->set_tag(Camera::MainCameraTag);
        camera->AddComponent<Camera>();
        Step();
    }

    // Returns the first controller linked under this kind, or null when there is none, so callers
    // have to check the result before using it.
    BaseControllerNPC* ControllerOf(const BaseNPC& npc, NPCControllerType kind) {
        for (const BaseNPC::NPCControllerLink& link : npc.Controllers)
            if (link.ControllerType == kind) return link.Controller.get();
        return nullptr;
    }

    PoolManager* pool = nullptr;
};

TEST_F(Population, EveryTemplateCarriesItsLinks) {
    // A new template is built for each row, and the trace names its kind and ride when a check
    // fails.
    for (const TemplateCase& c : kTemplates) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::string(kHumanoidBehaiviourMembers.Name(c.ride)));
        GameObject* root = BuildNpcTemplate(c.kind, c.ride);
        ASSERT_NE(root, nullptr);
        // The result is a template to copy from, not a person already in the scene.
        EXPECT_TRUE(root->isTemplate());
        EXPECT_EQ(root->layer(), Layers::Character);
        auto* npc = root->GetComponent<HumanoidNPC>();
        auto* status = root->GetComponent<HumanoidStatusNPC>();
        ASSERT_NE(npc, nullptr);
        ASSERT_NE(status, nullptr);
        EXPECT_EQ(status->Faction, c.faction);
        EXPECT_EQ(npc->StatusNpc.get(), status);

        Rigidbody* body = npc->NPCRigidbody.get();
        ASSERT_NE(body, nullptr);
        // Kinematic and without gravity: the controllers move the body, and it neither falls nor
        // gets pushed about by the simulation.
        EXPECT_TRUE(body->isKinematic());
        EXPECT_FALSE(body->useGravity());
        ASSERT_NE(npc->NPCAnimator.get(), nullptr);
        // Riders use the same animator controller as walkers; what differs is the "Walk" flag,
        // which the lane test checks.
        EXPECT_EQ(npc->NPCAnimator->runtimeAnimatorController(), humanoid::NpcWalkController());
        ASSERT_NE(npc->RootModel.get(), nullptr);
        const auto* capsule = npc->RootModel->GetComponent<CapsuleCollider>();
        ASSERT_NE(capsule, nullptr);
        EXPECT_FLOAT_EQ(capsule->height(), 1.8f);
        EXPECT_FLOAT_EQ(capsule->radius(), 0.3f);
        // Half the height on each side of the centre gives a capsule from 0.85 - 0.9 = -0.05 to
        // 0.85 + 0.9 = 1.75 in the model's own space.
        EXPECT_EQ(capsule->center(), Vector3(0.0f, 0.85f, 0.0f));

        const SpecificNPCLinks* links = npc->SpecificNpcLinks.get();
        ASSERT_NE(links, nullptr);
        for (const Ref<GameObject>& bone : {links->Hips, links->Head, links->LeftHand, links->RightHand})
            EXPECT_NE(bone.get(), nullptr);
        // Compares two booleans, so it works both ways: gang and police must be aggressive, and
        // civilians must not be.
        EXPECT_EQ(links->SmartActionType == ActionType::Agressive, c.agressive);

        ASSERT_NE(status->Ragdoll.get(), nullptr);
        // The ragdoll is a template as well, one that the status links to.
        EXPECT_TRUE(status->Ragdoll->isTemplate());
        // The model's hits reach the status; the ragdoll's own never do.
        const auto* relay = npc->RootModel->GetComponent<BodyPartDamageReciever>();
        // Has to hold before the relay's target is read.
        ASSERT_NE(relay, nullptr);
        EXPECT_EQ(relay->RerouteEntity.get(), status);
        EXPECT_TRUE(status->Ragdoll->GetComponentsInChildren<BodyPartDamageReciever>(true).empty());
        EXPECT_NE(status->RagdollWakeUper.get(), nullptr);
        // Zero would leave no time between the ragdoll's appearance and its removal.
        EXPECT_GT(status->RagdollDestroyTime, 0.0f);
        EXPECT_NE(npc->WaterSensor.get(), nullptr);
        const TalkingObject* voice = npc->NPCPhrases.get();
        ASSERT_NE(voice, nullptr);
        // An NPC needs a voice for each of these four occasions; one usable phrase per type is
        // enough.
        for (const auto type : {TalkingObject::PhraseType::Greeting, TalkingObject::PhraseType::Alarm,
                                TalkingObject::PhraseType::RunOut, TalkingObject::PhraseType::Attack}) {
            bool voiced = false;
            // A phrase counts when its type matches and its first clip is set. The empty test
            // stands before front(), which must not be called on an empty list.
            for (const TalkingObject::Phrase& phrase : voice->Phrases)
                voiced = voiced ||
                         (phrase.Type == type && !phrase.Clips.empty() && phrase.Clips.front() != nullptr);
            EXPECT_TRUE(voiced) << static_cast<int>(type);
        }

        for (const auto kind :
             {NPCControllerType::Simple, NPCControllerType::Pedestrian, NPCControllerType::Smart}) {
            // Each kind needs its own controller, and below that its own sensor, so that changing
            // controllers leaves none without a view ahead.
            BaseControllerNPC* controller = ControllerOf(*npc, kind);
            ASSERT_NE(controller, nullptr) << static_cast<int>(kind);
            EXPECT_NE(controller->AnimatorWithController.get(), nullptr);
            const auto* sensor = controller->GetComponentInChildren<DummyNPCSensor>(true);
            ASSERT_NE(sensor, nullptr);
            EXPECT_EQ(sensor->gameObject()->layer(), Layers::NPCSensor);
            const auto* box = sensor->GetComponent<BoxCollider>();
            ASSERT_NE(box, nullptr);
            // A trigger notices what enters it without blocking it, so the box does not push
            // people aside.
            EXPECT_TRUE(box->isTrigger());
            // The box starts beyond the capsule.
            EXPECT_GT(box->center().z - box->size().z * 0.5f, capsule->radius());
        }
        // A dynamic_cast of null is null, so this fails for a missing controller as well as for
        // one of the wrong class.
        EXPECT_NE(dynamic_cast<SmartHumanoidController*>(ControllerOf(*npc, NPCControllerType::Smart)),
                  nullptr);
        auto* pedestrian =
            dynamic_cast<PedestrianHumanoidController*>(ControllerOf(*npc, NPCControllerType::Pedestrian));
        ASSERT_NE(pedestrian, nullptr);
        EXPECT_NE(pedestrian->ObstacleSensor.get(), nullptr);
        EXPECT_EQ(pedestrian->behaiviour, c.ride);
        // Riders need both prop objects and walkers neither; the equality checks below cover the
        // two cases at once.
        const bool rider = c.ride != HumanoidBehaiviour::Walk;
        EXPECT_EQ(pedestrian->behvObject.get() != nullptr, rider);
        EXPECT_EQ(pedestrian->dummyPropObject.get() != nullptr, rider);
        if (rider) {
            // The prop is hidden in the template and shows only once the NPC rides, as the lane
            // test expects.
            EXPECT_FALSE(pedestrian->behvObject->activeSelf());
            EXPECT_NE(pedestrian->dummyPropObject->GetComponent<Rigidbody>(), nullptr);
            // 4 m/s for the small bicycle and 3 m/s for the other rides, the speeds kWalks then
            // measures on the move. A walker's speed is checked only there.
            EXPECT_NEAR(pedestrian->speed, c.ride == HumanoidBehaiviour::SmallBicycle ? 4.0f : 3.0f, 1e-6f);
        }
    }
}

// One ride with the speed it must reach and the state of its walk animation.
struct WalkCase {
    const char* name;
    HumanoidBehaiviour ride;
    float speed;  // m/s along the lane
    // Expected value of the animator's "Walk" flag: set on foot, clear while a prop carries the
    // rider.
    bool walkFlag;
};

const WalkCase kWalks[] = {
    {"walker", HumanoidBehaiviour::Walk, 1.4f, true},
    {"skateboard", HumanoidBehaiviour::SkateBoard, 3.0f, false},
    {"small bicycle", HumanoidBehaiviour::SmallBicycle, 4.0f, false},
};

// Taken from the pool at the start of a straight 60 m sidewalk and sent along it.
TEST_F(Population, APooledPedestrianMovesAlongItsLane) {
    // Needed here for its lane geometry: it works out where a sidewalk lane starts and ends.
    auto* traffic = GameObject::Create("TrafficManager")->AddComponent<TrafficManager>();
    RoadMap map;
    RoadPoint* from = map.Add({0.0f, 0.0f, 0.0f}, 2);
    // 60 m leaves room to spare: the fastest case covers about 3 s * 4 m/s = 12 m, so nobody
    // reaches the end and turns during the measurement.
    RoadPoint* to = map.Add({0.0f, 0.0f, 60.0f}, 2);
    // Linked in both directions, so each end knows the other as its neighbour.
    from->RoadLinks.push_back({Ref<RoadPoint>(to), 0.0f});
    to->RoadLinks.push_back({Ref<RoadPoint>(from), 0.0f});
    Vector3 start, end;
    traffic->CalcTargetSidewalkPoint(from, to, 1, start, end);
    const Vector3 lane = Vector3::forward();

    for (const WalkCase& c : kWalks) {
        SCOPED_TRACE(c.name);
        GameObject* prefab = BuildNpcTemplate("civilian", c.ride);
        auto* npc = pool->GetFromPool(prefab, start)->GetComponent<HumanoidNPC>();
        // An NPC fresh from the pool runs the Simple controller, so the change has to come before
        // the cast below.
        npc->ChangeController(NPCControllerType::Pedestrian);
        auto* pedestrian = dynamic_cast<PedestrianHumanoidController*>(npc->CurrentController());
        ASSERT_NE(pedestrian, nullptr);
        pedestrian->InitPedestrianPath(from, to, 1);
        // Already facing along the lane, so that no time is lost on turning round.
        npc->transform().SetRotation(Quaternion::LookRotation(lane));
        StepSeconds(1.0f);  // under way
        // Taken after the first second, which keeps the start-up out of the measured speed.
        const Vector3 before = npc->transform().position();
        StepSeconds(2.0f);
        const Vector3 moved = npc->transform().position() - before;
        // Average speed along the lane over 2 s, with sideways motion left out. A walker that
        // gains 2.8 m gives 1.4 m/s; the 15 % tolerance accepts 1.19 to 1.61.
        EXPECT_NEAR(Vector3::Dot(moved, lane) / 2.0f, c.speed, 0.15f * c.speed);
        // On the sidewalk's lanes (two of 0.3 m beside its line), whichever it took at a turn.
        EXPECT_LT(std::fabs(npc->transform().position().x), 0.9f) << "off the sidewalk";
        // There is no ground in this scene, so the height holds only because the controller keeps
        // it and gravity is off.
        EXPECT_NEAR(npc->transform().position().y, start.y, 1e-3f);
        EXPECT_EQ(npc->NPCAnimator->GetBool("Walk"), c.walkFlag);
        GameObject* prop = pedestrian->behvObject.get();
        // The prop must be visible for riders and absent for walkers; the null test comes first
        // because a walker has none.
        EXPECT_EQ(prop != nullptr && prop->activeInHierarchy(), c.ride != HumanoidBehaiviour::Walk);
        // Clears the start of the lane, so the next case does not find this NPC standing in its
        // way.
        pool->ReturnToPool(npc->gameObject());
    }
}

TEST_F(Population, TheObstacleBoxSeesCharactersButNotItsOwnNpcTheGroundOrABuilding) {
    GameObject* ground = GameObject::Create("Ground");
    ground->set_layer(Layers::Terrain);
    // The top of the ground lies at y = 0, right under the NPC's feet.
    ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<BoxCollider>()->SetSize({40.0f, 1.0f, 40.0f});
    GameObject* building = GameObject::Create("Building");
    building->set_layer(Layers::SimpleStaticObject);
    // 10 m deep and centred at z = 5.5, so its near face is at z = 0.5, in front of an NPC that
    // stands at the origin.
    building->transform().SetPosition({0.0f, 5.0f, 5.5f});
    building->AddComponent<BoxCollider>()->SetSize({10.0f, 10.0f, 10.0f});

    // Standing still (a Simple NPC at its move point), facing the building 1 m ahead of the box's end.
    auto* npc = pool->GetFromPool(BuildNpcTemplate("civilian", HumanoidBehaiviour::Walk), Vector3::zero())
                    ->GetComponent<HumanoidNPC>();
    // No ChangeController here: Simple is what the pool hands out, and it keeps the NPC in place
    // while its sensor is read.
    auto* simple = dynamic_cast<SimpleHumanoidController*>(npc->CurrentController());
    ASSERT_NE(simple, nullptr);
    const DummyNPCSensor* sensor = simple->ObstacleSensor.get();
    ASSERT_NE(sensor, nullptr);
    // Gives the physics time to report overlaps; read at once, a clear sensor would prove nothing.
    StepSeconds(0.5f);
    // Ground, building and the NPC's own capsule are all present by now, and none of them may
    // count as an obstacle.
    EXPECT_TRUE(sensor->CanMove());

    GameObject* passer = GameObject::Create("Passer");
    passer->set_layer(Layers::Character);
    // 0.8 m ahead on the NPC's path, beyond its own radius of 0.3 m.
    passer->transform().SetPosition({0.0f, 0.0f, 0.8f});
    // Kinematic, so the passer stays exactly where it is put.
    passer->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* capsule = passer->AddComponent<CapsuleCollider>();
    capsule->SetCenter({0.0f, 0.9f, 0.0f});
    StepSeconds(0.2f);
    // Only the passer was added since the last reading, so the change can come from nothing else.
    EXPECT_FALSE(sensor->CanMove());
}

// The water probe looks for water volumes only, so a walker in the harbour knows it is in water.
// A sidewalk lane start is taken while someone stands on it, never by the ground under it.
TEST_F(Population, ASpawnSpotIsTakenByAPersonNotByTheGround) {
    // Handed to BuildPopulation by address, so it has to be a named object that is still alive
    // during the call.
    const CityLayout layout = CityGenerator::Generate();
    auto* traffic = GameObject::Create("TrafficManager")->AddComponent<TrafficManager>();
    BuildPopulation(*traffic, {.layout = &layout});
    GameObject* ground = GameObject::Create("Ground");
    ground->set_layer(Layers::Terrain);
    ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
    // Reaches from -20 to 20 on both axes, so both probed spots lie over the ground.
    ground->AddComponent<BoxCollider>()->SetSize({40.0f, 1.0f, 40.0f});
    pool->GetFromPool(BuildNpcTemplate("civilian", HumanoidBehaiviour::Walk), Vector3{3.0f, 0.0f, 0.0f});
    // A short wait, so that the physics world knows the new colliders before it is queried.
    StepSeconds(0.1f);

    // A sphere of radius 0 tests a single point, here at the height of the ground's surface, where
    // a mask that included the ground could report it too.
    EXPECT_TRUE(Physics::CheckSphere({3.0f, 0.0f, 0.0f}, 0.0f, traffic->CollisionDetectionLayes));
    // The mirrored spot has the same ground but no person, which shows that the answer above came
    // from the person.
    EXPECT_FALSE(Physics::CheckSphere({-3.0f, 0.0f, 0.0f}, 0.0f, traffic->CollisionDetectionLayes));
}

TEST_F(Population, AnNpcKnowsWhenItStandsInWater) {
    GameObject* water = GameObject::Create("Water");
    water->set_layer(Layers::Water);
    // With a width of 10 m the volume spans x from 15 to 25, well away from the NPC's first
    // position.
    water->transform().SetPosition({20.0f, 0.0f, 0.0f});
    auto* volume = water->AddComponent<BoxCollider>();
    volume->SetSize({10.0f, 4.0f, 10.0f});
    // Water is a volume to be in, not a solid: a trigger does not hold the NPC out.
    volume->SetIsTrigger(true);
    auto* npc = pool->GetFromPool(BuildNpcTemplate("gang", HumanoidBehaiviour::Walk), Vector3::zero())
                    ->GetComponent<HumanoidNPC>();
    const WaterSensor* sensor = npc->WaterSensor.get();
    ASSERT_NE(sensor, nullptr);
    StepSeconds(0.2f);
    // The dry reading comes first, so that the later one is known to result from the move.
    EXPECT_FALSE(sensor->InWater());
    // Puts the NPC straight into the middle of the volume; the wait after it lets the sensor
    // notice.
    npc->transform().SetPosition({20.0f, 0.0f, 0.0f});
    StepSeconds(0.2f);
    EXPECT_TRUE(sensor->InWater());
}

TEST_F(Population, DistrictMarkersSitInSectorsPeopleWalkAndMixThemDifferently) {
    const CityLayout layout = CityGenerator::Generate();
    SectorManager* sectors = SectorManager::Instance();
    // The grid takes the city's values before the traffic manager exists, so that the traffic
    // tables and the sector lookups below rest on the same grid.
    sectors->transform().SetPosition(CityLayout::kSectorGridCenter);
    sectors->SectorSize = CityLayout::kSectorSize;
    sectors->SectorLineCount = CityLayout::kSectorLineCount;
    auto* traffic = GameObject::Create("TrafficManager")->AddComponent<TrafficManager>();
    GameObject* markers = BuildPopulation(*traffic, {.layout = &layout});
    ASSERT_NE(markers, nullptr);
    EXPECT_EQ(traffic->CiviliansWeightPoints.get(), markers);
    EXPECT_EQ(traffic->MaxCountPedestrians, 12);
    // Waits for the traffic manager to report itself ready, at most 300 frames, and stops as soon
    // as it does. The sector tables read below depend on it.
    for (int i = 0; i < 300 && !traffic->awaked; ++i) Step();
    ASSERT_TRUE(traffic->awaked);

    // The gang's part of a marker's total weight: chances of 30 for a gang prefab and 90 for
    // others give 30 / 120 = 0.25. The weights need not add up to 100, and a total of zero gives 0
    // instead of a division by zero.
    const auto gangShare = [](const CivilianWeightObject& marker) {
        float gang = 0.0f, all = 0.0f;
        for (const PrefabDistribution::Chance& chance : marker.Distribution.Chances) {
            const GameObject* prefab = chance.Prefab.get();
            // A missing prefab, or one without an NPC, fails here without being dereferenced, and
            // the loop goes on to the next chance.
            EXPECT_NE(prefab != nullptr ? prefab->GetComponent<BaseNPC>() : nullptr, nullptr);
            all += chance.Percent;
            if (prefab != nullptr && prefab->GetComponent<HumanoidStatusNPC>()->Faction == Faction::Gang)
                gang += chance.Percent;
        }
        return all > 0.0f ? gang / all : 0.0f;
    };
    const auto markersList = markers->GetComponentsInChildren<CivilianWeightObject>();
    ASSERT_GE(markersList.size(), 6u);
    // -1 marks a district not found. If "Downtown" is missing, the last check fails; if only
    // "Port" is, the one before it does.
    float port = -1.0f, downtown = -1.0f;
    for (const CivilianWeightObject* marker : markersList) {
        SCOPED_TRACE(marker->gameObject()->name());
        const int sector = sectors->GetSector(marker->transform().position());
        const auto* points = traffic->sectorToSidewalkPoints[sector];
        // A sector without sidewalk points may have no list at all, so the pointer is checked
        // before its contents.
        ASSERT_NE(points, nullptr);
        EXPECT_FALSE(points->empty());
        // The marker's mix must have reached the sector it stands in, or people there would not
        // follow it.
        EXPECT_TRUE(traffic->sectorToPedestrianDestribution.contains(sector));
        if (marker->gameObject()->name() == "Port") port = gangShare(*marker);
        if (marker->gameObject()->name() == "Downtown") downtown = gangShare(*marker);
    }
    // A port share of 0.25 against 0.1 downtown passes, since 0.25 > 0.2; a port that is only
    // slightly rougher does not.
    EXPECT_GT(port, 2.0f * downtown);
    // Keeps the comparison above meaningful: with no gang downtown, the smallest share in the port
    // would satisfy it.
    EXPECT_GT(downtown, 0.0f);
}

}  // namespace
}  // namespace vc
