// A vehicle meeting the world: the sound and sparks by what it hit and how hard, the light-object
// knock gated by hitTimer, collision damage from the impact speed, and the exit tests (sides, doors,
// head room, its own colliders).
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "characters/player/player.h"
#include "characters/player_interactions_manager.h"
#include "characters/player_manager.h"
#include "content/camera_rig.h"
#include "content/physics_layers.h"
#include "content/player_builder.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody.h"
#include "framework/pool/pool_manager.h"
#include "framework/sound/point_sound_manager.h"
#include "support/headless_world.h"
#include "vehicles/drivable_vehicle.h"
#include "vehicles/vehicle_controller.h"
#include "vehicles/vehicle_specific.h"
#include "vehicles/vehicle_status.h"
#include "world/status/driver_status.h"

namespace vc {
namespace {

// The templates in soundTemplates are made in this order, and Played uses the position here to
// find the matching one. TypeOfSound::None is left out, since it stands for no sound at all.
const TypeOfSound kSounds[] = {TypeOfSound::CarHit, TypeOfSound::CarHitHuman, TypeOfSound::CarHitCar,
                               TypeOfSound::StrongCarHit};

// Counts the sparks it is asked for.
class SparkCounter : public VehicleController {
public:
    // Does not call the base, so a test sees only whether the contact asked for sparks.
    void Particles(const Collision&) override { ++sparks; }
    int sparks = 0;
};

// Counts the contacts that reach the kind's own hook.
class HookedVehicle : public DrivableVehicle {
public:
    // Shows how far a contact got: one that is dropped early does not reach this hook, even when
    // its sound has played.
    void OnCollisionSpecific(const Collision&) override { ++specific; }
    int specific = 0;
};

// No real crash happens here. The tests fill in a Collision by hand and pass it to HandleContact,
// which makes speed, layer and mass exact; then they read the sounds in use, the sparks, the
// health and the hook count.
class VehicleContacts : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        RegisterPhysicsLayers();
        pool = GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        auto* sounds = GameObject::Create("PointSoundManager")->AddComponent<PointSoundManager>();
        // One sound-source template per kind, so the pool tells which kind played.
        for (TypeOfSound type : kSounds) {
            // The number keeps the names different, which matters because Played looks the pools
            // up by name.
            GameObject* source = GameObject::CreateTemplate("Sound" + std::to_string(static_cast<int>(type)));
            source->AddComponent<AudioSource>();
            soundTemplates.push_back(source);
            PointSoundManager::AudioClipConfig config;
            config.type = type;
            config.specificPointSound = source;
            // A silent clip. Its source has to stay in use until a test has counted it, because
            // Played sees only sources that are not yet back in the pool.
            config.clip = AudioClip::Create("hit", 100, std::vector<float>(1000, 0.0f));
            sounds->AudioClips.push_back(config);
        }
        vehicle = MakeVehicle({0, 0.5f, 0});
        status = vehicle->GetVehicleStatus();
        sparks = GameObject::Create("Controller", vehicle->gameObject())->AddComponent<SparkCounter>();
        // Put in directly and not through Drive, so no player is needed and requests for sparks
        // land in the counter.
        vehicle->controller = sparks;
        driver = GameObject::Create("Driver", vehicle->gameObject())->AddComponent<DriverStatus>();
        // The damage tests expect this driver to be named as the owner of the hits.
        vehicle->CurrentDriver = driver;
    }

    HookedVehicle* MakeVehicle(Vector3 at) {
        GameObject* root = GameObject::Create("Car");
        root->set_layer(LayerMask::NameToLayer("BigDynamic"));
        root->transform().SetPosition(at);
        // There is no ground in this world, so a free body would fall away during the steps.
        // Kinematic, it stays put.
        root->AddComponent<Rigidbody>()->SetIsKinematic(true);
        auto* made = root->AddComponent<HookedVehicle>();
        GameObject* body = GameObject::Create("Body", root);
        body->transform().SetLocalPosition({0, 0.8f, 0});
        body->AddComponent<BoxCollider>()->SetSize({2, 1.2f, 4});
        body->AddComponent<VehicleStatus>()->Health.Setup(1000.0f, 1000.0f);
        // Called by hand, since this vehicle is built directly and does not come out of a pool.
        made->GetVehicleStatus()->Initialization(true);
        return made;
    }

    // What the vehicle's body receives when it meets 'other' at 'speed' along the contact normal.
    Collision ContactWith(GameObject* other, float speed) const {
        Collision collision;
        collision.gameObject = other;
        // Looks only on the object itself. A vehicle from MakeVehicle carries its collider on the
        // Body child, so the test that uses one as the other side has to put the collider in
        // itself.
        collision.collider = other->GetComponent<Collider>();
        collision.rigidbody = other->GetComponent<Rigidbody>();
        collision.transform = &other->transform();
        ContactPoint point;
        // The middle of the front end: the body is 4 m long, so its front face lies 2 m ahead of
        // the root.
        point.point = vehicle->transform().position() + Vector3{0, 0.5f, 2.0f};
        point.normal = {0, 0, -1};
        collision.contacts.push_back(point);
        // Runs exactly along the line of the normal, with nothing sideways, so the impact speed
        // equals the number the test asks for.
        collision.relativeVelocity = {0, 0, speed};
        return collision;
    }
    GameObject* Other(const char* layer, float mass = 0.0f) {
        GameObject* other = GameObject::Create(std::string("Other ") + layer);
        other->set_layer(LayerMask::NameToLayer(layer));
        // 10 m away, so the two never really touch and the hand-made contact is the only one.
        other->transform().SetPosition({0, 0.5f, 10});
        other->AddComponent<BoxCollider>();
        // With a mass of 0 the object gets no body at all, and the collision then carries a null
        // rigidbody, like a wall.
        if (mass > 0.0f) other->AddComponent<Rigidbody>()->SetMass(mass);
        return other;
    }
    int Played(TypeOfSound type) const {
        for (std::size_t i = 0; i < std::size(kSounds); ++i) {
            if (kSounds[i] != type) continue;
            const PoolManager::PoolConfig* config = pool->FindPool(soundTemplates[i]->name());
            // Counts sources still out of the pool, which equals the number of plays as long as
            // none has finished. A kind that has not played yet may have no pool and counts as 0.
            return config != nullptr ? config->ItemsInUse() : 0;
        }
        return 0;
    }
    // Summing over the kinds catches a contact that plays the right sound and a wrong one on top.
    int PlayedAll() const {
        int total = 0;
        for (TypeOfSound type : kSounds) total += Played(type);
        return total;
    }

    PoolManager* pool = nullptr;
    std::vector<GameObject*> soundTemplates;
    HookedVehicle* vehicle = nullptr;
    VehicleStatus* status = nullptr;
    SparkCounter* sparks = nullptr;
    DriverStatus* driver = nullptr;
};

struct SoundCase {
    // Also becomes the last part of the test's name, where GoogleTest takes only letters, digits
    // and underscores and wants no duplicates. So "7_1" stands for 7.1.
    std::string name;
    const char* layer;
    float speed;
    float otherMass;  // 0: no body
    // None means that the contact must stay silent.
    TypeOfSound sound;
    bool sparks;
};
// Without this GoogleTest would print a failing case as raw bytes.
void PrintTo(const SoundCase& c, std::ostream* os) {
    *os << c.name;
}

class ContactSound : public VehicleContacts, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(ContactSound, PlaysBySpeedAndLayer) {
    const SoundCase& c = GetParam();
    // Opens the gate for light knocks; otherwise the case with the light object could be held back
    // and stay silent.
    vehicle->hitTimer = -1.0f;
    vehicle->HandleContact(ContactWith(Other(c.layer, c.otherMass), c.speed));
    if (c.sound == TypeOfSound::None) {
        EXPECT_EQ(PlayedAll(), 0);
    } else {
        EXPECT_EQ(Played(c.sound), 1);
        // Together with the line above: one play of the expected kind and none of the others.
        EXPECT_EQ(PlayedAll(), 1);
    }
    EXPECT_EQ(sparks->sparks, c.sparks ? 1 : 0);
}

// The cases sit on both sides of each limit. Characters and big dynamic objects sound above 7, not
// at 7; from exactly 30 a big or static object gives the strong hit. Static objects already sound
// at 1, and terrain stays silent even at 50. A small object without a body sounds at 3 but not at
// 2; with a body, a mass of 4 gives the human hit without sparks and a mass of 50 gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Vehicles, ContactSound,
    ::testing::Values(
        SoundCase{"CharacterAt7", "Character", 7.0f, 80.0f, TypeOfSound::None, false},
        SoundCase{"CharacterAt7_1", "Character", 7.1f, 80.0f, TypeOfSound::CarHitHuman, false},
        SoundCase{"StaticAt29_9", "SimpleStaticObject", 29.9f, 0.0f, TypeOfSound::CarHit, true},
        SoundCase{"StaticAt30", "SimpleStaticObject", 30.0f, 0.0f, TypeOfSound::StrongCarHit, true},
        SoundCase{"ComplexStaticAt1", "ComplexStaticObject", 1.0f, 0.0f, TypeOfSound::CarHit, true},
        SoundCase{"BigDynamicAt7", "BigDynamic", 7.0f, 1200.0f, TypeOfSound::None, false},
        SoundCase{"BigDynamicAt7_1", "BigDynamic", 7.1f, 1200.0f, TypeOfSound::CarHitCar, true},
        SoundCase{"BigDynamicAt29_9", "BigDynamic", 29.9f, 1200.0f, TypeOfSound::CarHitCar, true},
        SoundCase{"BigDynamicAt30", "BigDynamic", 30.0f, 1200.0f, TypeOfSound::StrongCarHit, true},
        SoundCase{"DefaultAt1", "Default", 1.0f, 0.0f, TypeOfSound::CarHitCar, true},
        SoundCase{"TerrainAt50", "Terrain", 50.0f, 0.0f, TypeOfSound::None, false},
        SoundCase{"SmallWithoutBodyAt2", "SmallDynamic", 2.0f, 0.0f, TypeOfSound::None, false},
        SoundCase{"SmallWithoutBodyAt3", "SmallDynamic", 3.0f, 0.0f, TypeOfSound::CarHit, true},
        SoundCase{"SmallLightAt3", "SmallDynamic", 3.0f, 4.0f, TypeOfSound::CarHitHuman, false},
        SoundCase{"SmallHeavyAt3", "SmallDynamic", 3.0f, 50.0f, TypeOfSound::None, false}),
    [](const ::testing::TestParamInfo<SoundCase>& info) { return info.param.name; });

TEST_F(VehicleContacts, LightKnocksHalfASecondApartEachPlayAndCloserOnesDoNot) {
    struct Gap {
        float seconds;
        int played;
    };
    // One gap on each side of half a second: after 0.3 s the second knock is swallowed and one
    // play remains, after 0.6 s both are heard.
    for (const Gap gap : {Gap{0.3f, 1}, Gap{0.6f, 2}}) {
        SCOPED_TRACE(gap.seconds);
        // Opens the gate again, so the last knock of the round before cannot swallow the first one
        // of this round.
        vehicle->hitTimer = -1.0f;
        GameObject* box = Other("SmallDynamic", 2.0f);
        // Sources from the round before may still be in use, so only the difference is checked.
        const int before = Played(TypeOfSound::CarHitHuman);
        vehicle->HandleContact(ContactWith(box, 3.0f));
        StepSeconds(gap.seconds);
        // The same box at the same speed as before, so the time between the two knocks is all that
        // can decide.
        vehicle->HandleContact(ContactWith(box, 3.0f));
        EXPECT_EQ(Played(TypeOfSound::CarHitHuman) - before, gap.played);
        StepSeconds(1.0f);
    }
}

struct DamageCase {
    std::string name;
    const char* layer;
    float speed;
    bool damagingFromCollision;
    // Health the vehicle itself loses. 0 means it must stay unhurt, not that the value is left
    // unchecked.
    float ownDamage;
    // Kept apart from the damage, because a contact can reach the hook and still hurt nobody.
    bool reachesHook;
};
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

class ContactDamage : public VehicleContacts, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(ContactDamage, HurtsTheVehicleFromTheImpactSpeed) {
    const DamageCase& c = GetParam();
    // Switches off only the damage: the case at speed 10 without it loses no health but still
    // reaches the hook.
    vehicle->DamagingFromCollision = c.damagingFromCollision;
    // No mass is given, so the other side has no body and the damage can come only from the speed.
    vehicle->HandleContact(ContactWith(Other(c.layer), c.speed));
    EXPECT_NEAR(status->Health.Max - status->Health.Current, c.ownDamage, 1e-3f);
    // An unhurt vehicle has taken no hit, so there is no owner or damage type to compare.
    if (c.ownDamage > 0.0f) {
        EXPECT_EQ(status->LastHitOwner.get(), driver);
        EXPECT_EQ(status->LastDamageType, DamageType::Collision);
    }
    EXPECT_EQ(vehicle->specific, c.reachesHook ? 1 : 0);
}

// Damage is ten points for each unit of speed: 7 costs 70 and 10 costs 100. Exactly 7 counts,
// while 6.99 neither hurts nor reaches the hook. Terrain hurts like a wall although the sound
// cases show it silent, and running into a character costs the vehicle nothing.
INSTANTIATE_TEST_SUITE_P(
    Vehicles, ContactDamage,
    ::testing::Values(DamageCase{"StaticAtExactly7", "SimpleStaticObject", 7.0f, true, 70.0f, true},
                      DamageCase{"StaticJustBelow7", "SimpleStaticObject", 6.99f, true, 0.0f, false},
                      DamageCase{"ComplexStaticAt10", "ComplexStaticObject", 10.0f, true, 100.0f, true},
                      DamageCase{"TerrainAt10", "Terrain", 10.0f, true, 100.0f, true},
                      DamageCase{"StaticAt10NotDamaging", "SimpleStaticObject", 10.0f, false, 0.0f, true},
                      DamageCase{"CharacterAt10", "Character", 10.0f, true, 0.0f, true}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

TEST_F(VehicleContacts, HittingAnotherVehicleHurtsThatOneOnly) {
    HookedVehicle* other = MakeVehicle({0, 0.5f, 8});
    VehicleStatus* otherStatus = other->GetVehicleStatus();
    Collision collision = ContactWith(other->gameObject(), 10.0f);
    // ContactWith looked on the root and found no collider there. The one that was hit sits beside
    // the other vehicle's status, on its body.
    collision.collider = otherStatus->GetComponent<Collider>();
    vehicle->HandleContact(collision);
    // Speed 10 costs 100 points as against a wall, but here the struck vehicle pays. The driver of
    // the moving one is noted as the owner of the hit, and his own vehicle keeps full health.
    EXPECT_FLOAT_EQ(otherStatus->Health.Max - otherStatus->Health.Current, 100.0f);
    EXPECT_EQ(otherStatus->LastHitOwner.get(), driver);
    EXPECT_FLOAT_EQ(status->Health.Current, status->Health.Max);
}

TEST_F(VehicleContacts, AContactWithoutPointsOrWithANonFiniteSpeedDoesNothing) {
    LogCapture log;
    Collision empty = ContactWith(Other("SimpleStaticObject"), 20.0f);
    // At speed 20 this contact would normally hurt, play a sound and spark, so the zeros below
    // come from the empty list alone.
    empty.contacts.clear();
    vehicle->HandleContact(empty);
    // Twice, with a new object each time, to show that the message comes only once while both
    // contacts are ignored.
    for (int i = 0; i < 2; ++i)
        vehicle->HandleContact(
            ContactWith(Other("SimpleStaticObject"), std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(PlayedAll(), 0);
    EXPECT_EQ(sparks->sparks, 0);
    EXPECT_EQ(vehicle->specific, 0);
    EXPECT_FLOAT_EQ(status->Health.Current, status->Health.Max);
    EXPECT_EQ(log.Count("non-finite"), 1);
}

// The exits: walls on the "SimpleStaticObject" layer beside a parked vehicle, and the player's
// capsule for the head room.
class VehicleExits : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        RegisterPhysicsLayers();
        // Fetched before anything is built, because the body, the mirrors and the walls all go on
        // this layer.
        wallLayer = LayerMask::NameToLayer("SimpleStaticObject");
        GameObject::Create("PlayerInteractionsManager")->AddComponent<PlayerInteractionsManager>();
        GameObject::Create("PlayerManager")->AddComponent<PlayerManager>();
        // 20 m behind the vehicle, so the player is clear of its sides and the head room can be
        // blocked without touching them.
        player = BuildPlayer({.position = {0, 0, -20}, .yaw = 0.0f});
        GameObject* root = GameObject::Create("Car");
        root->set_layer(LayerMask::NameToLayer("BigDynamic"));
        root->transform().SetPosition({0, 0, 0});
        root->AddComponent<Rigidbody>()->SetIsKinematic(true);
        vehicle = root->AddComponent<DrivableVehicle>();
        // Two different distances, so the offset alone tells which side was chosen: -2 is the
        // left, 2.5 the right.
        vehicle->ExitLeftMinDistance = 2.0f;
        vehicle->ExitRightMinDistance = 2.5f;
        // The body fills the space the probes start in; a mirror sticks out on each side.
        GameObject* body = GameObject::Create("Body", root);
        // The vehicle's own parts share the layer of the walls, so the layer mask cannot sort them
        // out. The exit test has to recognise them as belonging to the vehicle.
        body->set_layer(wallLayer);
        body->transform().SetLocalPosition({0, 1.0f, 0});
        body->AddComponent<BoxCollider>()->SetSize({2, 2, 4});
        // Each mirror covers 1.0 to 1.4 m from the middle. The body ends at 1.0 m, so the mirrors
        // lie in the way of an exit to either side.
        for (float side : {-1.2f, 1.2f}) {
            GameObject* mirror = GameObject::Create("Mirror", root);
            mirror->set_layer(wallLayer);
            mirror->transform().SetLocalPosition({side, 1.0f, 0.0f});
            mirror->AddComponent<BoxCollider>()->SetSize({0.4f, 0.4f, 0.2f});
        }
        Step(2);
    }
    GameObject* Wall(Vector3 at, Vector3 size = {0.5f, 3, 6}) {
        GameObject* wall = GameObject::Create("Wall");
        wall->set_layer(wallLayer);
        wall->transform().SetPosition(at);
        wall->AddComponent<BoxCollider>()->SetSize(size);
        // One step after placing it, so the wall is in the physics world before the test asks
        // about it.
        Step(1);
        return wall;
    }
    bool Blocked(Vector3& offset, bool horizontalOnly = false) const {
        // The mask holds only the wall layer. The offset is filled in whatever the answer, and the
        // tests read it in both cases.
        return vehicle->IsDoorBlockedOffset(1 << wallLayer, &player->transform(), offset, horizontalOnly);
    }

    int wallLayer = 0;
    Player* player = nullptr;
    DrivableVehicle* vehicle = nullptr;
};

TEST_F(VehicleExits, ItsOwnBodyNeverBlocksAnExit) {
    Vector3 offset;
    EXPECT_FALSE(Blocked(offset));
    // With nothing in the way the left side is the first choice, at its minimum distance of 2 m.
    EXPECT_NEAR(Vector3::Distance(offset, {-2.0f, 0, 0}), 0.0f, 1e-4f);
}

TEST_F(VehicleExits, ChoosesTheFreeSideOrTheRoof) {
    struct Case {
        const char* name;
        bool leftWall, rightWall;
        bool blocked;
        Vector3 offset;
    };
    // The answer is true even when the right side is free: it says that the usual left exit is
    // blocked, and the offset says where to go instead. With both sides shut that is 3 m up, over
    // the roof.
    for (const Case& c : {Case{"LeftWall", true, false, true, {2.5f, 0, 0}},
                          Case{"BothWalls", true, true, true, {0, 3, 0}}}) {
        SCOPED_TRACE(c.name);
        // Centred at 1.8 m and 0.5 m thick, the wall covers 1.55 to 2.05 m. The left exit at 2 m
        // lies inside it; the right one at 2.5 m lies behind its own wall, so the way there is
        // cut.
        GameObject* left = c.leftWall ? Wall({-1.8f, 1.5f, 0}) : nullptr;
        GameObject* right = c.rightWall ? Wall({1.8f, 1.5f, 0}) : nullptr;
        Vector3 offset;
        EXPECT_EQ(Blocked(offset), c.blocked);
        EXPECT_NEAR(Vector3::Distance(offset, c.offset), 0.0f, 1e-4f);
        // Removed at once and followed by a step, so the walls of one case do not stand in the
        // next.
        if (left != nullptr) GameObject::DestroyImmediate(left);
        if (right != nullptr) GameObject::DestroyImmediate(right);
        Step(1);
    }
}

TEST_F(VehicleExits, TheHeadRoomCountsUnlessOnlyTheSidesAreChecked) {
    // Something in the player's way over his seat: a low beam through his capsule.
    const CapsuleCollider* capsule = player->GetComponent<CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    // The middle of the capsule in the world. The beam is only 0.2 m thick but 1.5 m wide both
    // ways, so it cuts right through him.
    const Vector3 chest = player->transform().position() + capsule->center();
    Wall(chest, {1.5f, 0.2f, 1.5f});
    Vector3 offset;
    // The beam is far from the vehicle and both sides are free, so with only the sides checked the
    // left exit stands.
    EXPECT_FALSE(Blocked(offset, true));
    EXPECT_NEAR(Vector3::Distance(offset, {-2.0f, 0, 0}), 0.0f, 1e-4f);
    // The same scene with the head room included: the capsule is now found blocked, which rules
    // out the left side and moves the offset to the right.
    EXPECT_TRUE(Blocked(offset, false));
    EXPECT_NEAR(Vector3::Distance(offset, {2.5f, 0, 0}), 0.0f, 1e-4f);
}

TEST_F(VehicleExits, PointOnTheLeftIsTheSideTheRightAxisPointsTo) {
    // The vehicle stands unturned at the origin, so the points below are also offsets from it.
    const Vector3 right = vehicle->transform().right();
    struct Case {
        const char* name;
        Vector3 point;
        bool onTheLeft;
    };
    // The answer is true only for a point with a positive part along the right axis: 3 m along it
    // gives true, 3 m against it false. Straight ahead and the centre have no part along it and
    // give false.
    for (const Case& c : {Case{"AlongRight", right * 3.0f, true}, Case{"AgainstRight", right * -3.0f, false},
                          Case{"StraightAhead", vehicle->transform().forward() * 5.0f, false},
                          Case{"AtTheCentre", Vector3::zero(), false}}) {
        EXPECT_EQ(vehicle->PointOnTheLeft(c.point), c.onTheLeft) << c.name;
    }
}

TEST_F(VehicleExits, AMissingDoorPointGivesTheVehiclesPositionLoggedOnce) {
    LogCapture log;
    vehicle->transform().SetPosition({4, 0, 7});
    GameObject* door = GameObject::Create("Door", vehicle->gameObject());
    door->transform().SetLocalPosition({-1.2f, 0, 0});
    // Only the first door gets a point. Asking with false uses it, 4 - 1.2 = 2.8 along x; asking
    // with true finds no second one and falls back to the vehicle's own position.
    vehicle->VehiclePoints.EnterFromPositions.push_back(&door->transform());
    EXPECT_NEAR(Vector3::Distance(vehicle->GetExitPosition(false), {2.8f, 0, 7}), 0.0f, 1e-4f);
    EXPECT_EQ(vehicle->GetExitPosition(true), Vector3(4, 0, 7));
    // Asked a second time on purpose: the position must be the same and the log must not grow.
    EXPECT_EQ(vehicle->GetExitPosition(true), Vector3(4, 0, 7));
    EXPECT_EQ(log.Count("no door point"), 1);
}

TEST_F(VehicleExits, OnlyASlowVehicleCanBeEntered) {
    struct Case {
        float speed;
        bool transformer;
        bool able;
    };
    Rigidbody* body = vehicle->MainRigidbody();
    // The fixture makes the body kinematic. Here it has to carry a velocity of its own, and
    // without gravity that velocity stays exactly as set.
    body->SetIsKinematic(false);
    body->SetUseGravity(false);
    // The limit of 20 is itself too fast: 19.9 may be entered, 20.0 may not. The last case stands
    // still, so being a transformer is the only thing that forbids it.
    for (const Case& c : {Case{19.9f, false, true}, Case{20.0f, false, false}, Case{0.0f, true, false}}) {
        body->SetVelocity({0, 0, c.speed});
        vehicle->isTransformer = c.transformer;
        EXPECT_EQ(vehicle->IsAbleToEnter(), c.able) << c.speed;
    }
}

}  // namespace
}  // namespace vc
