// The status of a pooled humanoid NPC: the collision table, the speed check, the ragdoll that takes
// its place (posed like the model, one body per death, even when the pool gives none) and gets it up
// again, the drop at death, and a player's hit as a crime that alarms the neighbours.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "characters/player_manager.h"
#include "characters/ragdolls/ragdoll_mark.h"
#include "characters/registry/entity_manager.h"
#include "content/faction_tables.h"
#include "content/humanoid/humanoid_rig.h"
#include "content/physics_layers.h"
#include "content/ragdoll/humanoid_ragdoll.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "framework/flow/game_manager.h"
#include "framework/pool/i_initable.h"
#include "framework/pool/pool_manager.h"
#include "support/headless_world.h"
#include "world/status/body_part_damage_reciever.h"
#include "world/factions/factions_manager.h"
#include "world/npc/humanoid_npc.h"
#include "world/status/humanoid_status_npc.h"
#include "world/pick_up_manager.h"

namespace vc {
namespace {

// Hears the alarms around it.
class Listener : public BaseStatusNPC {
public:
    int alarms = 0;
    // Replaces the base reaction entirely, so a listener counts the alarm and does nothing else.
    void OnStatusAlarm(HitEntity* /*disturber*/) override { ++alarms; }
};

// Moves its object at a steady velocity each physics step.
class Mover : public GameBehaviour {
public:
    Vector3 velocity;

protected:
    // Moves the object by its position and not through a rigidbody, so a speed check can notice it
    // only by how far the object travels.
    void FixedUpdate() override {
        transform().SetPosition(transform().position() + velocity * Time::deltaTime());
    }
};

// A ragdoll part whose take always fails, as a full pool does.
class RefusingPart : public GameBehaviour, public IInitable {
public:
    // Init runs when the pool hands the object out, so the exception comes up through the take
    // itself and the status has to cope with it.
    void Init() override { throw std::runtime_error("no room for another ragdoll"); }
    void DeInit() override {}
};

// Builds the chain root, metarig, mixamorig:Hips, with the hips 1 m up. Model and ragdoll both use
// it, so a bone has the same path in each and a pose can be carried over from one to the other.
GameObject* Rig(const std::string& name, GameObject* parent) {
    GameObject* root = GameObject::Create(name, parent);
    GameObject* hips = GameObject::Create("mixamorig:Hips", GameObject::Create("metarig", root));
    hips->transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    return root;
}

// Offers two kinds of NPC. Spawn gives a light one whose ragdoll is a single hips body without a
// wake-up controller; Walker gives the full humanoid, whose ragdoll can get up again.
class NpcStatus : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        RegisterPhysicsLayers();
        pool = GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        factions = AddFactionsManager(nullptr);
        pickups = GameObject::Create("PickUpManager")->AddComponent<PickUpManager>();

        // Must come before NpcTemplate, which stores this pointer in the status.
        ragdollTemplate = Rig("NpcRagdoll", nullptr);
        Transform* hips = ragdollTemplate->transform().Find("metarig/mixamorig:Hips");
        // Without gravity the hips keep the velocity they were given, so it can be compared with
        // the expected start velocity.
        hips->gameObject()->AddComponent<Rigidbody>()->SetUseGravity(false);
        hips->gameObject()->AddComponent<BoxCollider>();
        // Switched off so that the template itself takes no part in the physics; the copies from
        // the pool are the ones that move.
        ragdollTemplate->SetActive(false);

        npcTemplate = NpcTemplate("Npc", false);
    }

    // The quiet controller is None, so nothing but the test moves these NPCs or reacts for them.
    // The name matters too, as pools are looked up by it.
    GameObject* NpcTemplate(const std::string& name, bool transformer) {
        GameObject* made = GameObject::CreateTemplate(name);
        auto* root = made->AddComponent<HumanoidNPC>();
        root->RootModel = Rig("Model", made);
        root->QuietControllerType = NPCControllerType::None;
        auto* status = made->AddComponent<HumanoidStatusNPC>();
        status->Faction = Faction::Civilian;
        status->Ragdoll = ragdollTemplate;
        status->IsTransformer = transformer;
        return made;
    }

    // Uses whatever npcTemplate points to at the time of the call; the drop test swaps the
    // template to change what is spawned.
    HumanoidStatusNPC* Spawn(Vector3 at = Vector3::zero()) {
        return pool->GetFromPool(npcTemplate, at)->GetComponent<HumanoidStatusNPC>();
    }
    // The pool may not exist before the first ragdoll is taken, so a missing pool counts as no
    // bodies. Corpses count as well until their time runs out.
    int Bodies(const std::string& ragdollName = "NpcRagdoll") const {
        const PoolManager::PoolConfig* ragdolls = pool->FindPool(ragdollName);
        return ragdolls != nullptr ? ragdolls->ItemsInUse() : 0;
    }
    // Both parts are needed. A dead NPC is switched off too but has given up its ragdoll, so it
    // doesn't count as knocked down.
    bool KnockedDown(const HumanoidStatusNPC& npc) const {
        return npc.CurrentRagdoll() != nullptr && !npc.gameObject()->activeSelf();
    }
    HitEntity* Entity(const std::string& name, Faction faction, Vector3 at = Vector3::zero()) {
        GameObject* object = GameObject::Create(name);
        object->transform().SetPosition(at);
        auto* entity = object->AddComponent<HitEntity>();
        entity->Faction = faction;
        entity->Initialization(true);
        return entity;
    }
    // Registers the player with the player manager and with the entity registry. The player stands
    // 5 m behind the origin, away from the NPCs spawned there.
    HitEntity* ScenePlayer() {
        HitEntity* player = Entity("Player", Faction::Player, {0.0f, 0.0f, -5.0f});
        GameObject::Create("PlayerManager")->AddComponent<PlayerManager>()->SetPlayer(player);
        EntityManager::Instance().RegisterPlayer(player);
        return player;
    }
    // A contact from a body moving at 'velocity' relative to the NPC, pushing it along that way.
    Collision Contact(Vector3 velocity, int otherLayer) {
        // The layer of the other body matters, since BigDynamic raises the damage. The velocity
        // serves both as the relative velocity and, normalised, as the direction of the single
        // contact, 1 m above the ground.
        GameObject* other = GameObject::Create("Other");
        other->set_layer(otherLayer);
        Collider* collider = other->AddComponent<BoxCollider>();
        Collision collision;
        collision.collider = collider;
        collision.gameObject = other;
        collision.relativeVelocity = velocity;
        collision.contacts.push_back(
            {Vector3(0.0f, 1.0f, 0.0f), velocity.Normalized(), 0.0f, nullptr, collider});
        return collision;
    }
    // The game's humanoid with its ragdoll and that ragdoll's wake-up controller, on the ground.
    HumanoidStatusNPC* Walker(Vector3 at) {
        // The ground and the template are made on the first call and shared by later ones, so two
        // walkers in a test come from the same pool. The ground box is 1 m high with its centre at
        // -0.5, which puts its top at y = 0.
        if (walkerTemplate == nullptr) {
            GameObject* ground = GameObject::Create("Ground");
            ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
            ground->AddComponent<BoxCollider>()->SetSize({100.0f, 1.0f, 100.0f});
            walkerTemplate = GameObject::CreateTemplate("Walker");
            auto* root = walkerTemplate->AddComponent<HumanoidNPC>();
            root->RootModel = humanoid::BuildHumanoid(*walkerTemplate);
            root->QuietControllerType = NPCControllerType::None;
            auto* status = walkerTemplate->AddComponent<HumanoidStatusNPC>();
            status->Faction = Faction::Civilian;
            // The ragdoll is built from the model, so the model has to be assigned first.
            GameObject* body = BuildHumanoidRagdoll(*root->RootModel);
            // Bodies("WalkerRagdoll") finds the pool by this name.
            body->set_name("WalkerRagdoll");
            status->Ragdoll = body;
            status->RagdollWakeUper = body->GetComponentInChildren<RagdollWakeUper>(true)->gameObject();
        }
        return pool->GetFromPool(walkerTemplate, at)->GetComponent<HumanoidStatusNPC>();
    }
    // Starts at 0 and falls by 1 for each crime the police hold against the player.
    float PoliceStanding() { return factions->GetPlayerRelationsValue(Faction::Police); }

    PoolManager* pool = nullptr;
    FactionsManager* factions = nullptr;
    PickUpManager* pickups = nullptr;
    GameObject* ragdollTemplate = nullptr;
    GameObject* npcTemplate = nullptr;
    GameObject* walkerTemplate = nullptr;
};

struct CollisionCase {
    // Also becomes the suffix of the test's name, so it may hold letters and digits but no spaces.
    std::string name;
    Vector3 velocity;  // of the other body; the NPC faces +Z
    bool bigDynamic;
    float damage;
    bool knockedDown;
};

// GoogleTest finds this by argument lookup and prints the name on a failure instead of the raw
// bytes of the struct.
void PrintTo(const CollisionCase& c, std::ostream* os) {
    *os << c.name;
}

class NpcCollision : public NpcStatus, public ::testing::WithParamInterface<CollisionCase> {};

// CollisionDamage reports the damage even when it is too small to matter. OnCollision applies it
// from 10 upwards, so a contact worth 6 leaves the health at 100 and the NPC on its feet.
TEST_P(NpcCollision, CountsTheContactAndKnocksDownFromTen) {
    const CollisionCase& c = GetParam();
    HumanoidStatusNPC* npc = Spawn();
    const Collision collision = Contact(c.velocity, c.bigDynamic ? Layers::BigDynamic : Layers::Default);
    EXPECT_FLOAT_EQ(npc->CollisionDamage(collision), c.damage);
    npc->OnCollision(collision);
    EXPECT_EQ(KnockedDown(*npc), c.knockedDown);
    EXPECT_FLOAT_EQ(npc->Health.Current, c.knockedDown ? 100.0f - c.damage : 100.0f);
    if (c.knockedDown) {
        EXPECT_EQ(npc->LastDamageType, DamageType::Collision);
        EXPECT_FALSE(npc->Dead);
    }
}

// The NPC faces +Z, so a velocity along +Z comes from behind and doubles the damage: 6 x 2 = 12. A
// big body triples it: 4 x 3 = 12 from the front and 4 x 3 x 2 = 24 from behind.
INSTANTIATE_TEST_SUITE_P(
    Table, NpcCollision,
    ::testing::Values(CollisionCase{"SixFromBehind", {0.0f, 0.0f, 6.0f}, false, 12.0f, true},
                      CollisionCase{"SixFromTheFront", {0.0f, 0.0f, -6.0f}, false, 6.0f, false},
                      CollisionCase{"SixFromTheSide", {6.0f, 0.0f, 0.0f}, false, 6.0f, false},
                      CollisionCase{"BigBodyFourFromTheFront", {0.0f, 0.0f, -4.0f}, true, 12.0f, true},
                      CollisionCase{"BigBodyFourFromBehind", {0.0f, 0.0f, 4.0f}, true, 24.0f, true}),
    [](const ::testing::TestParamInfo<CollisionCase>& info) { return info.param.name; });

TEST_F(NpcStatus, ASpeedCheckKnocksDownOnlyAFastHorizontalPushAfterTheFirstTwoSeconds) {
    struct Case {
        const char* name;
        Vector3 velocity;
        bool knockedDown;
    };
    // The fall is as fast as the push but vertical, so it must not count. The walking row stays on
    // its feet at 7.5 m/s, while the push at 9 m/s knocks the NPC down.
    for (const Case& c :
         {Case{"pushed", {9.0f, 0.0f, 0.0f}, true}, Case{"falling", {0.0f, -9.0f, 0.0f}, false},
          Case{"walking", {0.0f, 0.0f, 7.5f}, false}}) {
        HumanoidStatusNPC* npc = Spawn();
        // The pool may hand out the NPC of the previous row, which already has a Mover. A second
        // one would add its own movement to the first.
        Mover* mover = npc->GetComponent<Mover>();
        if (mover == nullptr) mover = npc->gameObject()->AddComponent<Mover>();
        mover->velocity = c.velocity;
        // Ends just inside the first two seconds, while the NPC is already moving at full speed.
        // The next step goes on to 3.9 s, well after the check has begun.
        StepSeconds(1.9f);
        EXPECT_FALSE(KnockedDown(*npc)) << c.name;
        StepSeconds(2.0f);
        EXPECT_EQ(KnockedDown(*npc), c.knockedDown) << c.name;
        // Sent back whether it stands or lies, so that the next row begins with a new life and a
        // new two-second wait.
        pool->ReturnToPool(npc->gameObject());
    }
}

TEST_F(NpcStatus, OneBodyPerDeath) {
    struct Case {
        const char* name;
        Vector3 velocity;
    };
    // A collision that kills pools the NPC before its knock-down hook runs.
    for (const Case& c :
         {Case{"run over", {0.0f, 0.0f, 100.0f}}, Case{"knocked down first", {0.0f, 0.0f, 20.0f}}}) {
        // No time passes between the rows, so the corpse of the first one is still in use during
        // the second. Comparing with the count before leaves it out.
        const int before = Bodies();
        // From behind the damage is doubled: 100 m/s gives 200 and kills within the collision,
        // while 20 m/s gives 40 and leaves 60 of 100 health, so the NPC is knocked down and Die
        // follows as a second step.
        HumanoidStatusNPC* npc = Spawn();
        npc->OnCollision(Contact(c.velocity, Layers::Default));
        if (!npc->Dead) npc->Die();
        EXPECT_TRUE(npc->Dead) << c.name;
        EXPECT_EQ(Bodies(), before + 1) << c.name;
        EXPECT_FALSE(npc->gameObject()->activeSelf()) << c.name;
        // After the death the corpse is no longer tied to the NPC, whose object may be spawned
        // again while the body still lies there.
        EXPECT_EQ(npc->CurrentRagdoll(), nullptr) << c.name;
    }
}

TEST_F(NpcStatus, APoolWithoutARagdollLeavesTheNpcStandingOrDyingWithoutABody) {
    // Added to the template before the first take, so every ragdoll copied from it refuses.
    ragdollTemplate->AddComponent<RefusingPart>();
    HumanoidStatusNPC* npc = Spawn();
    // The hit is worth 40, easily enough for a knock-down. Without a body the NPC has to stay
    // active, or it would vanish with nothing in its place.
    EXPECT_NO_THROW(npc->OnCollision(Contact({0.0f, 0.0f, 20.0f}, Layers::Default)));
    EXPECT_FALSE(npc->Dead);
    EXPECT_TRUE(npc->gameObject()->activeSelf());
    EXPECT_EQ(npc->CurrentRagdoll(), nullptr);

    // The death must go through without a body too: the NPC returns to its pool, and the failed
    // takes leave no ragdoll counted as in use.
    EXPECT_NO_THROW(npc->Die());
    EXPECT_TRUE(npc->Dead);
    EXPECT_EQ(Bodies(), 0);
    EXPECT_EQ(pool->FindPool("Npc")->ItemsInUse(), 0);
}

TEST_F(NpcStatus, TheRagdollTakesTheModelsPoseAndStartsWithTheCappedHit) {
    HumanoidStatusNPC* npc = Spawn({2.0f, 0.0f, 1.0f});
    Transform* modelHips =
        npc->GetComponent<HumanoidNPC>()->RootModel->transform().Find("metarig/mixamorig:Hips");
    // Moves the hips away from the pose they were built with, so the ragdoll can match them only
    // by copying the model's current pose.
    modelHips->SetLocalPosition({0.1f, 0.9f, 0.2f});
    // With 500 health the NPC outlives the hit, so the ragdoll comes from the explicit call below
    // and not from a death.
    npc->Health.Setup(500.0f, 500.0f);
    // The damage of 100 is capped at 30, and the start velocity of 6 m/s along the hit's direction
    // is 0.2 for each point of it. Uncapped, the same ratio would give 20 m/s.
    npc->OnHit(DamageType::Bullet, nullptr, 100.0f, Vector3::zero(), Vector3(0.0f, 0.0f, 1.0f), 0.0f);
    npc->ReplaceOnRagdoll(true, DamageType::Bullet);
    EXPECT_FLOAT_EQ(npc->LastDamage, 30.0f);
    EXPECT_LT(Vector3::Distance(npc->RagdollStartVelocity(), Vector3(0.0f, 0.0f, 6.0f)), 1e-5f);

    ASSERT_NE(npc->CurrentRagdoll(), nullptr);
    // The body must not hang below the NPC, whose object is switched off at this moment and would
    // switch off its children too.
    EXPECT_EQ(npc->CurrentRagdoll()->transform().parent(), nullptr);
    EXPECT_FALSE(npc->gameObject()->activeSelf());
    Transform* hips = npc->GetRagdollHips();
    ASSERT_NE(hips, nullptr);
    EXPECT_LT(Vector3::Distance(hips->position(), modelHips->position()), 1e-5f);
    EXPECT_EQ(hips->gameObject()->layer(), Layers::SmallDynamic);
    EXPECT_LT(Vector3::Distance(hips->GetComponent<Rigidbody>()->velocity(), Vector3(0.0f, 0.0f, 6.0f)),
              1e-4f);
}

TEST_F(NpcStatus, AnExplosionsFormPushesTheRagdollsHips) {
    HumanoidStatusNPC* npc = Spawn();
    npc->ReplaceOnRagdoll(true, Vector3(0.0f, 5.0f, 0.0f), DamageType::Explosion);
    Transform* hips = npc->GetRagdollHips();
    ASSERT_NE(hips, nullptr);
    // The vector acts as an impulse, so the hips get a velocity of 5 divided by their mass.
    const float mass = hips->GetComponent<Rigidbody>()->mass();
    EXPECT_LT(
        Vector3::Distance(hips->GetComponent<Rigidbody>()->velocity(), Vector3(0.0f, 5.0f / mass, 0.0f)),
        1e-4f);
}

TEST_F(NpcStatus, ABodyPartPassesItsHitsOnScaledExceptMeleeHits) {
    struct Case {
        const char* name;
        DamageType type;
        bool rerouted;
        float healthAfter;
    };
    HumanoidStatusNPC* npc = Spawn();
    auto* head = GameObject::Create("Head")->AddComponent<BodyPartDamageReciever>();
    head->DamageCounter = 2.5f;
    head->Initialization(true);
    // The bullet is scaled to 10 x 2.5 = 25, while the melee hit passes on its plain 10. Without
    // an entity to pass it to, the hit reaches nobody.
    for (const Case& c :
         {Case{"bullet", DamageType::Bullet, true, 75.0f}, Case{"melee", DamageType::MeleeHit, true, 90.0f},
          Case{"no body", DamageType::Bullet, false, 100.0f}}) {
        // Restores the full 100, so each row is measured from the same start.
        npc->Health.Setup();
        head->RerouteEntity = c.rerouted ? npc : nullptr;
        head->OnHit(c.type, nullptr, 10.0f, Vector3::zero(), Vector3::zero(), 0.0f);
        EXPECT_FLOAT_EQ(npc->Health.Current, c.healthAfter) << c.name;
        // The part keeps its own health in all rows, even in the one where there is nobody to pass
        // the hit to.
        EXPECT_FLOAT_EQ(head->Health.Current, 100.0f) << c.name;
    }
}

TEST_F(NpcStatus, AKnockedDownNpcGetsUpWhereItsBodyCameToRestWithItsHealth) {
    HumanoidStatusNPC* npc = Walker({3.0f, 0.0f, 0.0f});
    // 15 m/s from behind is worth 30, which knocks the NPC down with 70 health left.
    npc->OnCollision(Contact({0.0f, 0.0f, 15.0f}, Layers::Default));
    ASSERT_TRUE(KnockedDown(*npc));
    EXPECT_FLOAT_EQ(npc->Health.Current, 70.0f);
    RagdollWakeUper* wakeUper = npc->CurrentWakeUper();
    ASSERT_NE(wakeUper, nullptr);
    // The link back to the NPC is how the wake-up controller knows which object to bring back.
    EXPECT_EQ(wakeUper->MainObject(), npc->gameObject());
    // Hits on the lying body are the NPC's.
    wakeUper->Status()->OnHit(DamageType::Bullet, nullptr, 20.0f, Vector3::zero(), Vector3::zero(), 0.0f);

    // Looks every quarter of a second for the NPC to become active again, for at most 15 s,
    // because the time the body takes to come to rest depends on the physics. The bullet above
    // leaves at most 70 - 20 = 50 health.
    for (float t = 0.0f; t < 15.0f && !npc->gameObject()->activeSelf(); t += 0.25f) StepSeconds(0.25f);
    ASSERT_TRUE(npc->gameObject()->activeSelf());
    EXPECT_FALSE(npc->Dead);
    // The fall onto the ground hurts the lying body too.
    EXPECT_LE(npc->Health.Current, 50.0f);
    EXPECT_GT(npc->Health.Current, 0.0f);
    // The wake-up controller went back to the pool with its body, but its status can still be read
    // and shows the health that was handed over.
    EXPECT_FLOAT_EQ(npc->Health.Current, wakeUper->Status()->Health.Current) << "the health the body kept";
    EXPECT_EQ(npc->CurrentRagdoll(), nullptr);
    EXPECT_EQ(Bodies("WalkerRagdoll"), 0);
    EXPECT_LT(std::fabs(npc->transform().position().y), 0.2f);
    // The same NPC stands up again; no second one was taken from the pool.
    EXPECT_EQ(pool->FindPool("Walker")->ItemsInUse(), 1);
}

TEST_F(NpcStatus, TheHealthFormHandsTheWakeUpTheStatussOwnHealthOrLeavesACorpseAtZero) {
    HumanoidStatusNPC* npc = Walker({3.0f, 0.0f, 0.0f});
    // The status has 70 while the call below passes 40, so the check can tell which of the two
    // reaches the body.
    npc->Health.Setup(70.0f, 100.0f);
    GameObject* body = nullptr;
    // The number passed in only decides between a body that can wake up and a corpse. The health
    // the body gets is the status's own 70.
    npc->ReplaceOnRagdoll(40.0f, body);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body, npc->CurrentRagdoll());
    ASSERT_NE(npc->CurrentWakeUper(), nullptr);
    EXPECT_FLOAT_EQ(npc->CurrentWakeUper()->Status()->Health.Current, 70.0f);

    HumanoidStatusNPC* other = Walker({-3.0f, 0.0f, 0.0f});
    GameObject* corpse = nullptr;
    // Zero means a corpse: no wake-up controller is attached, and the hips carry a RagdollMark
    // instead.
    other->ReplaceOnRagdoll(0.0f, corpse);
    ASSERT_NE(corpse, nullptr);
    EXPECT_EQ(other->CurrentWakeUper(), nullptr);
    EXPECT_NE(other->GetRagdollHips()->GetComponent<RagdollMark>(), nullptr);
    EXPECT_EQ(Bodies("WalkerRagdoll"), 2);
    // The two steps end half a second before and half a second after the corpse's time runs out.
    // PrefabOf gives null once the pool has taken the body back.
    StepSeconds(other->RagdollDestroyTime - 0.5f);
    EXPECT_NE(pool->PrefabOf(corpse), nullptr);
    StepSeconds(1.0f);
    EXPECT_EQ(pool->PrefabOf(corpse), nullptr);
}

TEST_F(NpcStatus, AnNpcKilledWhileItLiesLeavesThatBodyAsItsCorpse) {
    // The player has to be registered before the hit for it to count as a crime.
    HitEntity* player = ScenePlayer();
    HumanoidStatusNPC* npc = Walker({3.0f, 0.0f, 0.0f});
    npc->OnCollision(Contact({0.0f, 0.0f, 15.0f}, Layers::Default));
    ASSERT_TRUE(KnockedDown(*npc));
    GameObject* body = npc->CurrentRagdoll();
    // The shot of 500 goes to the lying body's status, yet it is the NPC that dies of it, with the
    // player as the killer.
    npc->CurrentWakeUper()->Status()->OnHit(DamageType::Bullet, player, 500.0f, Vector3::zero(),
                                            Vector3::zero(), 0.0f);

    EXPECT_TRUE(npc->Dead);
    EXPECT_EQ(pool->FindPool("Walker")->ItemsInUse(), 0);
    // The body that was already lying there becomes the corpse; a second ragdoll would make this
    // 2.
    EXPECT_EQ(Bodies("WalkerRagdoll"), 1);
    EXPECT_EQ(pickups->DropRequests().size(), 1u);
    // One point goes for the hit and one for the kill.
    EXPECT_FLOAT_EQ(PoliceStanding(), -2.0f);
    EXPECT_NE(RagdollHips(*body)->GetComponent<RagdollMark>(), nullptr);
    StepSeconds(npc->RagdollDestroyTime + 0.5f);
    EXPECT_EQ(Bodies("WalkerRagdoll"), 0);
}

TEST_F(NpcStatus, AnNpcPooledWhileItLiesTakesItsBodyAlong) {
    HumanoidStatusNPC* npc = Walker({3.0f, 0.0f, 0.0f});
    npc->OnCollision(Contact({0.0f, 0.0f, 15.0f}, Layers::Default));
    ASSERT_TRUE(KnockedDown(*npc));
    // The NPC goes back while its body could still get up. Were the body left in use, its wake-up
    // would later act on an object that by then leads another life.
    pool->ReturnToPool(npc->gameObject());
    EXPECT_EQ(Bodies("WalkerRagdoll"), 0);

    // Its next life is left alone by the old body's get-up.
    HumanoidStatusNPC* again = Walker({-6.0f, 0.0f, 2.0f});
    // The rest proves something only if the pool hands out the very same object again, hence the
    // assert.
    ASSERT_EQ(again, npc);
    // Long enough for the old body's get-up to have shown itself, by moving the NPC or changing
    // its health.
    StepSeconds(10.0f);
    EXPECT_TRUE(again->gameObject()->activeSelf());
    EXPECT_LT(Vector3::Distance(again->transform().position(), {-6.0f, 0.0f, 2.0f}), 0.01f);
    EXPECT_FLOAT_EQ(again->Health.Current, 100.0f);
}

TEST_F(NpcStatus, ADeathDropsByThePlayersHealthAndTheKindOfGame) {
    struct Case {
        const char* name;
        float playerHealth;
        bool transformersGame;
        bool transformerNpc;
        std::vector<std::string> drops;
    };
    // The first two rows pin the threshold: at 25 of 100 the player gets a health pack, at 26 no
    // longer. In a transformers game a transformer leaves energy and a person leaves nothing,
    // while in a normal game both leave money.
    const std::vector<Case> cases = {
        {"hurt player", 25.0f, false, false, {"HealthPack"}},
        {"normal game", 26.0f, false, false, {"Money"}},
        {"transformer in a normal game", 26.0f, false, true, {"Money"}},
        {"transformer in a transformers game", 26.0f, true, true, {"Energy"}},
        {"person in a transformers game", 26.0f, true, false, {}},
    };
    // Indexed by the numeric value of the drop's kind, so the order must follow that enum.
    static constexpr const char* kKinds[] = {"Money", "HealthPack", "Bullets", "Energy"};
    HitEntity* player = ScenePlayer();
    auto* game = GameObject::Create("GameManager")->AddComponent<GameManager>();
    int kind = 0;
    for (const Case& c : cases) {
        player->Health.Setup(c.playerHealth, 100.0f);
        game->IsTransformersGame = c.transformersGame;
        // The template is made anew for each row under a name of its own, so that an NPC of the
        // other kind can't come out of a shared pool.
        npcTemplate = NpcTemplate("Npc" + std::to_string(kind++), c.transformerNpc);
        // The requests pile up over the rows, so only those added after this count belong to the
        // current one.
        const std::size_t before = pickups->DropRequests().size();
        HumanoidStatusNPC* npc = Spawn({3.0f, 0.0f, 4.0f});
        npc->Die();
        std::vector<std::string> dropped;
        for (std::size_t i = before; i < pickups->DropRequests().size(); ++i) {
            dropped.push_back(kKinds[static_cast<int>(pickups->DropRequests()[i].Kind)]);
            // The drop lands 1 m along X from where the NPC died: 3 becomes 4.
            EXPECT_LT(Vector3::Distance(pickups->DropRequests()[i].Position, {4.0f, 0.0f, 4.0f}), 1e-5f)
                << c.name;
        }
        EXPECT_EQ(dropped, c.drops) << c.name;
    }
}

TEST_F(NpcStatus, APlayersHitIsACrimeOnceAndAlarmsTheNeighbours) {
    HitEntity* player = ScenePlayer();
    // The listener stands 5 m from the NPC, near enough to be alarmed, and counts what reaches it.
    auto* police = GameObject::Create("Police")->AddComponent<Listener>();
    police->Faction = Faction::Police;
    police->transform().SetPosition({5.0f, 0.0f, 0.0f});
    police->Initialization(true);
    HitEntity* thug = Entity("Thug", Faction::Gang, {0.0f, 0.0f, 5.0f});
    HumanoidStatusNPC* npc = Spawn();
    Step();

    npc->OnHit(DamageType::Bullet, thug, 10.0f, Vector3::zero(), Vector3::zero(), 0.0f);
    EXPECT_FLOAT_EQ(PoliceStanding(), 0.0f);
    // How often one alarm reaches the listener is measured and not assumed, so the later checks
    // compare with multiples of it.
    const int perAlarm = police->alarms;
    EXPECT_GT(perAlarm, 0);

    npc->OnHit(DamageType::Bullet, player, 10.0f, Vector3::zero(), Vector3::zero(), 0.0f);
    npc->OnHit(DamageType::Bullet, player, 10.0f, Vector3::zero(), Vector3::zero(), 0.0f);
    // Of the player's two hits the first one alone counts as a crime. It is also the only one to
    // raise an alarm, so the total is two alarms: the thug's and this one.
    EXPECT_FLOAT_EQ(PoliceStanding(), -1.0f);
    EXPECT_EQ(police->alarms, 2 * perAlarm);
    // The kill costs once more.
    npc->Die(player);
    EXPECT_FLOAT_EQ(PoliceStanding(), -2.0f);

    // Drowning has no owner: no crime, no alarm.
    HumanoidStatusNPC* swimmer = Spawn({0.0f, 0.0f, 2.0f});
    // Costs 12 of the 100 health and marks the NPC as in the water, while the standing and the
    // alarm count stay where they were.
    swimmer->Drowning(-1.0f, 1.0f);
    EXPECT_FLOAT_EQ(swimmer->Health.Current, 88.0f);
    EXPECT_TRUE(swimmer->IsInWater);
    EXPECT_FLOAT_EQ(PoliceStanding(), -2.0f);
    EXPECT_EQ(police->alarms, 2 * perAlarm);
}

TEST_F(NpcStatus, WithoutAFactionsManagerAPlayersHitIsNoCrime) {
    // Destroyed at once, before the NPC is spawned, so it never meets a factions manager. The
    // factions pointer dangles from here on, so PoliceStanding() must not be called in this test.
    Object::DestroyImmediate(factions->gameObject());
    HitEntity* player = ScenePlayer();
    HumanoidStatusNPC* npc = Spawn();
    EXPECT_NO_THROW(npc->OnHit(DamageType::Bullet, player, 10.0f, Vector3::zero(), Vector3::zero(), 0.0f));
    EXPECT_NO_THROW(npc->Die(player));
    EXPECT_TRUE(npc->Dead);
}

}  // namespace
}  // namespace vc
