// Explosions: the fall-off from the nearest point of each collider, one hit per entity however many
// of its colliders lie in the sphere, blockers, the classification of what is hit (props, body parts,
// ragdoll parts, bare bodies), the ignored objects, the throw into a ragdoll, the effect shown, and the
// blast that meets a target already gone back to its pool.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "characters/humans/human.h"
#include "characters/player_manager.h"
#include "characters/ragdolls/ragdoll_mark.h"
#include "characters/ragdolls/ragdoll_wake_uper.h"
#include "content/physics_layers.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "framework/pool/pool_manager.h"
#include "support/headless_world.h"
#include "vehicles/drivable_vehicle.h"
#include "vehicles/vehicle_status.h"
#include "weapons/explosion.h"
#include "weapons/explosion_sfx.h"
#include "world/pseudo_dynamic_object.h"
#include "world/status/body_part_damage_reciever.h"

namespace vc {
namespace {

// Sets off real blasts among box colliders and reads the result from health and body velocities. A
// test places its targets, and the components on them decide how the blast treats them; it then
// takes a clone of the blast template from the pool and calls Init(). The hits are done when
// Init() returns, so the checks follow without a Step(). Settings made on the template must come
// before the clone is taken, since the clone is what explodes.
class ExplosionBlast : public HeadlessWorld {
protected:
    // The flash child exists before ExplosionSFX is added, so it is there however early the
    // component looks for its emitters. With playOnAwake off, an emitter found playing later was
    // started by a blast and not by the scene.
    void SetUp() override {
        HeadlessWorld::SetUp();
        RegisterPhysicsLayers();
        pool = GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        GameObject* sfxObject = GameObject::Create("ExplosionSFX");
        GameObject::Create("Flash", sfxObject)->AddComponent<ParticleSystem>()->playOnAwake = false;
        sfx = sfxObject->AddComponent<ExplosionSFX>();
        blastTemplate = GameObject::CreateTemplate("Blast");
        blastTemplate->AddComponent<Explosion>();
        Step();
    }

    // A box of 'size' at 'at', with what makes it a target added by the caller.
    GameObject* Box(const std::string& name, Vector3 at, Vector3 size = {1, 1, 1},
                    GameObject* parent = nullptr) {
        GameObject* object = GameObject::Create(name, parent);
        // Sets the world position, unlike SetLocalPosition(), so a box below a parent that lies
        // elsewhere still lands at 'at'. PartedEntity() relies on this with its root at a height
        // of 50.
        object->transform().SetPosition(at);
        object->AddComponent<BoxCollider>()->SetSize(size);
        return object;
    }

    HitEntity* Target(const std::string& name, Vector3 at, Vector3 size = {1, 1, 1}) {
        auto* entity = Box(name, at, size)->AddComponent<HitEntity>();
        entity->Initialization(true);
        return entity;
    }

    Rigidbody* Body(GameObject* object, float mass) {
        auto* body = object->AddComponent<Rigidbody>();
        body->SetMass(mass);
        // Without this a body would pick up falling speed in the Step() before the blast, and the
        // velocity checks expect the blast's push alone.
        body->SetUseGravity(false);
        return body;
    }

    // A blast of 'damage' and 'range' at the origin, as the callers set one off.
    Explosion* Blast(float damage = 100.0f, float range = 10.0f, std::vector<GameObject*> ignored = {}) {
        // The pool may hand out a clone that has exploded before, and Init() gives the clone back
        // before it returns. The pointer therefore serves for reading values, and the same clone
        // can come out again at the next GetFromPool().
        auto* explosion = pool->GetFromPool(blastTemplate)->GetComponent<Explosion>();
        explosion->Init(nullptr, damage, range, ignored);
        return explosion;
    }

    // Points of health, not a share, so it compares directly with the damage worked out from the
    // distance.
    static float Lost(const HitEntity* entity) { return entity->Health.Max - entity->Health.Current; }

    PoolManager* pool = nullptr;
    ExplosionSFX* sfx = nullptr;
    GameObject* blastTemplate = nullptr;
};

struct FalloffCase {
    const char* name;
    Vector3 center;
    Vector3 size;
    float lost;  // of a 100 damage, 10 m blast
};
// GoogleTest finds this overload by the argument's type and shows the case's name in its messages
// in place of the struct's raw bytes.
void PrintTo(const FalloffCase& c, std::ostream* os) {
    *os << c.name;
}

class ExplosionFalloff : public ExplosionBlast, public ::testing::WithParamInterface<FalloffCase> {};

// The nearest point of the box counts, not its object's position.
TEST_P(ExplosionFalloff, DamageFallsOffLinearlyFromTheNearestPoint) {
    const FalloffCase& c = GetParam();
    HitEntity* target = Target("Target", c.center, c.size);
    Blast();
    EXPECT_NEAR(Lost(target), c.lost, 1e-3f);
}

// A unit box at 5.5 has its near face at 5 m, so 100 × (1 - 5/10) = 50; at 9.5 the face is at 9 m
// and 10 is left. The large box spans x from -1 to 13 and contains the centre, so its distance is
// 0 and the damage is full, where its position at 6 m would give 40.
INSTANTIATE_TEST_SUITE_P(Targets, ExplosionFalloff,
                         ::testing::Values(FalloffCase{"AtTheCentre", {0, 0, 0}, {1, 1, 1}, 100.0f},
                                           FalloffCase{"FiveMetresAway", {5.5f, 0, 0}, {1, 1, 1}, 50.0f},
                                           FalloffCase{
                                               "LargeBoxOverTheCentre", {6, 0, 0}, {14, 2, 2}, 100.0f},
                                           FalloffCase{"NineMetresAway", {9.5f, 0, 0}, {1, 1, 1}, 10.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

class ExplosionParts : public ExplosionBlast {
protected:
    // An entity whose body parts lie at the given places; each part reroutes to it.
    HitEntity* PartedEntity(const std::vector<Vector3>& parts) {
        GameObject* root = GameObject::Create("Parted");
        // The root has no collider and is out of the 10 m range, so any damage the entity shows
        // has come through its parts.
        root->transform().SetPosition({0, 50, 0});  // its own object far outside the blast
        auto* entity = root->AddComponent<HitEntity>();
        entity->Initialization(true);
        for (std::size_t i = 0; i < parts.size(); ++i) {
            GameObject* part = Box("Part" + std::to_string(i), parts[i], {1, 1, 1}, root);
            part->AddComponent<BodyPartDamageReciever>()->RerouteEntity = entity;
        }
        return entity;
    }
};

TEST_F(ExplosionParts, AnEntityWithThreeCollidersInTheSphereIsHitOnceByTheNearest) {
    // The near faces lie at 2, 4 and 6 m, worth 80, 60 and 40. Hitting through each part would add
    // up to 180, and taking the last one would give 40, so 80 proves both the single hit and the
    // choice of the nearest.
    HitEntity* entity = PartedEntity({{2.5f, 0, 0}, {4.5f, 0, 0}, {6.5f, 0, 0}});
    Blast();
    EXPECT_NEAR(Lost(entity), 80.0f, 1e-3f) << "the nearest part's damage alone";
}

// A blocked part leaves the entity free to be hit through the next one.
TEST_F(ExplosionParts, ABlockedFirstColliderLetsTheSecondOneThrough) {
    // The wall covers x from 1.75 to 2.25 and so cuts the way to the first part, whose face at 4 m
    // would be worth 60. The second lies along z with its face at 6 m and a free path, worth 40.
    // An entity must not count as dealt with until a hit has really got through.
    HitEntity* entity = PartedEntity({{4.5f, 0, 0}, {0, 0, 6.5f}});
    GameObject* wall = Box("Wall", {2, 0, 0}, {0.5f, 4, 4});
    wall->set_layer(Layers::ComplexStaticObject);
    // The mask holds one bit per layer, hence the shift. It is set on the template, before Blast()
    // takes its clone.
    blastTemplate->GetComponent<Explosion>()->ExplosionBlockerLayerMask = 1 << Layers::ComplexStaticObject;
    Step();
    Blast();
    EXPECT_NEAR(Lost(entity), 40.0f, 1e-3f) << "through the part behind no wall, once";
}

TEST_F(ExplosionBlast, AnIgnoredObjectShieldsEveryColliderBelowIt) {
    GameObject* owner = GameObject::Create("Owner");
    GameObject* weapon = Box("Weapon", {1, 0, 0}, {1, 1, 1}, owner);
    auto* shielded = weapon->AddComponent<HitEntity>();
    shielded->Initialization(true);
    HitEntity* bystander = Target("Bystander", {-1.5f, 0, 0});
    // The list names the owner, while the collider sits on its child, so the check has to climb
    // the hierarchy. The weapon's near face at 0.5 m would otherwise cost it 95. The bystander at
    // 1 m loses 90, which shows that the blast did go off.
    Blast(100.0f, 10.0f, {owner});
    EXPECT_FLOAT_EQ(Lost(shielded), 0.0f);
    EXPECT_NEAR(Lost(bystander), 90.0f, 1e-3f);
}

struct PushCase {
    const char* name;
    float mass;
    bool ragdollPart;  // marked as a ragdoll body, else a bare body
    bool pushed;
};
void PrintTo(const PushCase& c, std::ostream* os) {
    *os << c.name;
}

class ExplosionPush : public ExplosionBlast, public ::testing::WithParamInterface<PushCase> {};

TEST_P(ExplosionPush, OnlyRagdollPartsHeavyEnoughArePushed) {
    const PushCase& c = GetParam();
    GameObject* object = Box("Thing", {3.5f, 0, 0});
    Rigidbody* body = Body(object, c.mass);
    // The mark is the only difference in make-up between the cases; without it a body is left
    // alone whatever its mass.
    if (c.ragdollPart) object->AddComponent<RagdollMark>();
    Step();
    Blast();
    const Vector3 v = body->velocity();
    // The velocity is multiplied by the mass to get back the impulse, which does not depend on the
    // mass. For the part of mass 10 the blast gives 350 along x, and 350 × 10 = 3500.
    if (c.pushed) {
        // 1000 × (1 - 3/10) × 5 along +x, as an impulse.
        EXPECT_NEAR(v.x * c.mass, 3500.0f, 1.0f);
        EXPECT_NEAR(v.y, 0.0f, 1e-3f);
    } else {
        EXPECT_NEAR(v.Magnitude(), 0.0f, 1e-4f);
    }
}

// The crate is the heaviest of the three and still stays put, so weight alone is not enough. The
// two ragdoll parts differ only in mass and lie on either side of the limit.
INSTANTIATE_TEST_SUITE_P(Bodies, ExplosionPush,
                         ::testing::Values(PushCase{"CrateWithOnlyABody", 50.0f, false, false},
                                           PushCase{"RagdollPartOfMassThree", 3.0f, true, false},
                                           PushCase{"RagdollPartOfMassTen", 10.0f, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A ragdoll getting up when the blast reaches one of its limbs goes down again; another stays up.
TEST_F(ExplosionBlast, ABlastKnocksTheHitRagdollBackDown) {
    // Builds name > Hips > Arm, with the RagdollWakeUper on a child of the hips. It is thus on
    // neither of the objects the blast can hit, and has to be found from a limb through the
    // hierarchy.
    const auto ragdoll = [this](const std::string& name, Vector3 hips) {
        GameObject* hipsObject = Box(name + "Hips", hips, {0.4f, 0.4f, 0.4f}, GameObject::Create(name));
        Body(hipsObject, 10.0f);
        hipsObject->AddComponent<RagdollMark>();
        GameObject* arm = Box(name + "Arm", hips + Vector3(0.5f, 0.3f, 0), {0.3f, 0.2f, 0.2f}, hipsObject);
        Body(arm, 5.0f);
        arm->AddComponent<RagdollMark>();
        auto* wakeUper = GameObject::Create(name + "WakeUp", hipsObject)->AddComponent<RagdollWakeUper>();
        // Put in this state by hand so that a change to Ragdolled can only come from the blast.
        // The far ragdoll stands at 30 m, well outside the 10 m range, and keeps it.
        wakeUper->CurrentState = RagdollState::Animated;
        return wakeUper;
    };
    RagdollWakeUper* hit = ragdoll("Near", {3, 0, 0});
    RagdollWakeUper* spared = ragdoll("Far", {30, 0, 0});
    Step();
    Blast();
    EXPECT_EQ(hit->CurrentState, RagdollState::Ragdolled);
    EXPECT_EQ(spared->CurrentState, RagdollState::Animated);
}

// The object is both a prop and a HitEntity, and the prop wins: it is pushed but loses no health.
// It starts without a Rigidbody, so the body is fetched after the blast, and its mass comes from
// BodyMass. With the near face at 3 m the impulse of 1050 gives a speed of 21.
TEST_F(ExplosionBlast, APropWithAHitEntityIsOnlyTurnedDynamic) {
    GameObject* prop = Box("Bench", {3.5f, 0, 0});
    auto* pdo = prop->AddComponent<PseudoDynamicObject>();
    pdo->BodyMass = 50;
    auto* entity = prop->AddComponent<HitEntity>();
    entity->Initialization(true);
    Blast();
    EXPECT_FLOAT_EQ(Lost(entity), 0.0f);
    ASSERT_TRUE(pdo->IsDynamic());
    auto* body = prop->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->mass(), 50.0f);
    // 1000 × 0.7 × 1.5 along +x.
    EXPECT_NEAR(body->velocity().x * 50.0f, 1050.0f, 1.0f);
}

// A box over the centre has no direction to the blast: full damage, no sideways push, no NaN.
TEST_F(ExplosionBlast, ATargetOverTheCentreGetsFullDamageAndNoDirection) {
    // The box spans x from -0.8 to 1.2, so the nearest point is the centre itself and the distance
    // is 0. Dividing by that length to get a direction would give NaN; the hit vector must stay
    // zero.
    HitEntity* target = Target("Over", {0.2f, 0, 0}, {2, 2, 2});
    Blast();
    EXPECT_FLOAT_EQ(Lost(target), 100.0f);
    EXPECT_EQ(target->LastHitVector, Vector3::zero());
}

class ExplosionHumans : public ExplosionBlast, public ::testing::WithParamInterface<bool> {
protected:
    // The base comes first because it makes the pool and the blast template. The PlayerManager has
    // to hold the ragdoll template before a human is thrown, and the template is switched off so
    // that it takes no part in the scene itself.
    void SetUp() override {
        ExplosionBlast::SetUp();
        GameObject* ragdoll = GameObject::Create("RagdollTemplate");
        GameObject* metarig = GameObject::Create("metarig", ragdoll);
        GameObject::Create("mixamorig:Hips", metarig)->AddComponent<Rigidbody>()->SetIsKinematic(true);
        ragdoll->SetActive(false);
        GameObject::Create("PlayerManager")->AddComponent<PlayerManager>()->RagdollTemplate = ragdoll;
        GameObject* body = Box("Human", {3.5f, 0, 0});
        body->set_layer(Layers::Character);
        human = body->AddComponent<Human>();
        human->RagdollWakeUper = GameObject::Create("WakeUpTemplate");
        human->Initialization(true);
        Step();
    }

    Human* human = nullptr;
};

TEST_P(ExplosionHumans, HumansAreThrownIntoRagdollsOnlyWhenTheBlastSaysSo) {
    const bool throws = GetParam();
    blastTemplate->GetComponent<Explosion>()->ChangeHumanOnRagdoll = throws;
    Blast(30.0f);
    // The near face is at 3 m, so 30 × 0.7 = 21. The parameter decides about the ragdoll alone;
    // the damage is the same with and without the throw.
    EXPECT_NEAR(Lost(human), 21.0f, 1e-3f);
    EXPECT_EQ(human->CurrentRagdoll() != nullptr, throws);
}

INSTANTIATE_TEST_SUITE_P(Ragdolls, ExplosionHumans, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "On" : "Off"); });

struct VehicleBlastCase {
    const char* name;
    Vector3 at;      // the vehicle's position; its 2 x 1.5 x 4 body around it
    float sideways;  // the push along +z times the mass
};
void PrintTo(const VehicleBlastCase& c, std::ostream* os) {
    *os << c.name;
}

class ExplosionVehicles : public ExplosionBlast, public ::testing::WithParamInterface<VehicleBlastCase> {};

// Lifted by a random 0.3 to 1 of the push and spun about the horizontal axis across the push; a
// vehicle over the centre has no push direction and is only lifted.
TEST_P(ExplosionVehicles, AreLiftedAndSpunAwayFromTheBlast) {
    const VehicleBlastCase& c = GetParam();
    GameObject* root = GameObject::Create("Van");
    root->transform().SetPosition(c.at);
    root->AddComponent<DrivableVehicle>();
    Rigidbody* body = Body(root, 1000.0f);
    // The collider and the VehicleStatus are on a child, while the Rigidbody and the
    // DrivableVehicle are on the root. The blast meets the hull and must carry the push up to the
    // root's body, which is the one read below.
    GameObject* hull = Box("Body", c.at, {2, 1.5f, 4}, root);
    hull->AddComponent<VehicleStatus>()->Initialization(true);
    blastTemplate->GetComponent<Explosion>()->ChangeHumanOnRagdoll = true;
    Step();
    Blast(10.0f);
    const Vector3 v = body->velocity();
    // The size of the push before the lift is taken from it. Over the centre the sideways part is
    // 0 but the strength is full, 2 × 1000 = 2000, so the expected value cannot serve as the base
    // for the lift there.
    const float push = c.sideways > 0.0f ? c.sideways : 2.0f * 1000.0f;
    EXPECT_NEAR(v.z * 1000.0f, c.sideways, 1.0f);
    EXPECT_NEAR(v.x, 0.0f, 1e-4f);
    // The lift is random, so the test checks its bounds and no exact value: 420 to 1400 beside the
    // blast, 600 to 2000 over the centre, each with 1 of tolerance.
    EXPECT_GE(v.y * 1000.0f, 0.3f * push - 1.0f);
    EXPECT_LE(v.y * 1000.0f, push + 1.0f);
    const Vector3 w = body->angularVelocity();
    // The push runs along +z and up is +y, so the axis across it is x. A positive turn about x
    // moves the top towards +z, which is away from the blast.
    if (c.sideways > 0.0f) {
        EXPECT_GT(w.x, 0.0f) << "the top turns away from the blast";
    } else {
        EXPECT_NEAR(w.Magnitude(), 0.0f, 1e-4f);
    }
}

// The body is 4 long. At z = 5 its near face is at 3 m, giving the factor 0.7 and a push of 1400;
// at z = 1 it spans -1 to 3 and contains the centre.
INSTANTIATE_TEST_SUITE_P(Vehicles, ExplosionVehicles,
                         ::testing::Values(VehicleBlastCase{"Beside", {0, 0, 5}, 2.0f * 700.0f},
                                           VehicleBlastCase{"OverTheCentre", {0, 0, 1}, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExplosionBlast, WithoutATemplateTheSharedEmittersJumpToTheBlast) {
    auto* explosion = pool->GetFromPool(blastTemplate, {20, 0, 5})->GetComponent<Explosion>();
    // With only the first argument given, the clone explodes with the values it already has. No
    // effect template is set here, so the scene's shared effect is moved to the blast and played.
    explosion->Init(nullptr);
    EXPECT_EQ(sfx->transform().position(), Vector3(20, 0, 5));
    ASSERT_EQ(sfx->emmiters.size(), 1u);
    EXPECT_TRUE(sfx->emmiters[0]->isPlaying());
    EXPECT_FALSE(explosion->gameObject()->activeSelf()) << "back in its pool at once";
}

TEST_F(ExplosionBlast, AnEffectTemplateIsShownAtTheBlastForThreeSeconds) {
    GameObject* fx = GameObject::CreateTemplate("Fireball");
    blastTemplate->GetComponent<Explosion>()->ExplosionFxPrefab = fx;
    auto* explosion = pool->GetFromPool(blastTemplate, {20, 0, 5})->GetComponent<Explosion>();
    explosion->Init(nullptr);
    EXPECT_EQ(sfx->transform().position(), Vector3::zero()) << "the shared emitters stay";
    EXPECT_EQ(pool->FindPool("Fireball")->ItemsInUse(), 1);
    // The two steps bracket the three seconds: the effect is still out at 2.9 s and back in its
    // pool at 3.1 s. The pool is found by the template's name.
    StepSeconds(2.9f);
    EXPECT_EQ(pool->FindPool("Fireball")->ItemsInUse(), 1);
    StepSeconds(0.2f);
    EXPECT_EQ(pool->FindPool("Fireball")->ItemsInUse(), 0);
}

TEST_F(ExplosionBlast, WithoutTheScenesEffectItWarnsOnceAndStillHits) {
    Object::DestroyImmediate(sfx->gameObject());
    HitEntity* target = Target("Target", {2.5f, 0, 0});
    int warnings = 0;
    // The sink counts warnings that name ExplosionSFX and skips other log lines. It holds a
    // reference to the local counter, so it has to be removed before the counter goes out of
    // scope.
    const int sink = Log::AddSink([&warnings](const LogLine& line) {
        if (line.level == LogLevel::Warning && line.text.find("ExplosionSFX") != std::string::npos)
            ++warnings;
    });
    auto* explosion = pool->GetFromPool(blastTemplate)->GetComponent<Explosion>();
    explosion->Init(nullptr, 10.0f, 10.0f);
    // The call inside the assertion does real work: it takes the clone out again for the second
    // blast. That it is the same clone matters, since the single warning is checked for one clone
    // exploding twice.
    ASSERT_EQ(pool->GetFromPool(blastTemplate), explosion->gameObject());
    explosion->Init(nullptr, 10.0f, 10.0f);
    Log::RemoveSink(sink);
    EXPECT_EQ(warnings, 1);
    // Each blast costs 10 × (1 - 2/10) = 8 at 2 m, so both have hit although the effect is gone.
    EXPECT_NEAR(Lost(target), 16.0f, 1e-3f);
}

TEST_F(ExplosionBlast, TheClonesValuesStayForItsNextBlast) {
    auto* explosion = pool->GetFromPool(blastTemplate)->GetComponent<Explosion>();
    explosion->Init(nullptr, 40.0f, 4.0f, 200.0f);
    ASSERT_EQ(pool->GetFromPool(blastTemplate), explosion->gameObject()) << "the same clone again";
    // Created after the first blast, so the loss comes from the second alone. At 2 m of a 4 m
    // range half of the kept 40 is left, 20; other values for damage or range would give another
    // number.
    HitEntity* target = Target("Target", {2.5f, 0, 0});
    explosion->Init(nullptr);
    EXPECT_FLOAT_EQ(explosion->MaxDamage, 40.0f);
    EXPECT_FLOAT_EQ(explosion->ExplosionRange, 4.0f);
    EXPECT_FLOAT_EQ(explosion->MaxForce, 200.0f);
    EXPECT_NEAR(Lost(target), 20.0f, 1e-3f);
}

struct BadBlastCase {
    const char* name;
    float damage;
    float range;
    float force;
};
void PrintTo(const BadBlastCase& c, std::ostream* os) {
    *os << c.name;
}

class ExplosionBadValues : public ExplosionBlast, public ::testing::WithParamInterface<BadBlastCase> {};

TEST_P(ExplosionBadValues, AreLoggedOnceAndHitNothing) {
    const BadBlastCase& c = GetParam();
    // Both things lie well inside an ordinary 10 m range, the target touching the centre and the
    // part at 1 m, heavy enough to be pushed. A bad value that got through would therefore reach
    // one of them.
    HitEntity* target = Target("Target", {0.5f, 0, 0});
    GameObject* part = Box("Part", {1.5f, 0, 0});
    Rigidbody* body = Body(part, 10.0f);
    part->AddComponent<RagdollMark>();
    Step();
    int errors = 0;
    const int sink = Log::AddSink([&errors](const LogLine& line) {
        if (line.level == LogLevel::Error && line.text.find("Explosion") != std::string::npos) ++errors;
    });
    auto* explosion = pool->GetFromPool(blastTemplate)->GetComponent<Explosion>();
    explosion->Init(nullptr, c.damage, c.range, c.force);
    // The clone goes back to its pool even when its values are refused, and comes out again here.
    // Two refused blasts of one clone log a single error.
    ASSERT_EQ(pool->GetFromPool(blastTemplate), explosion->gameObject());
    explosion->Init(nullptr, c.damage, c.range, c.force);
    Log::RemoveSink(sink);
    EXPECT_EQ(errors, 1);
    // Checked before the loss because a NaN damage would make the health itself NaN, and this line
    // says so more plainly than a failed comparison.
    EXPECT_TRUE(std::isfinite(target->Health.Current));
    EXPECT_FLOAT_EQ(Lost(target), 0.0f);
    EXPECT_EQ(body->velocity(), Vector3::zero());
}

// Each case spoils one value and keeps the other two usable. One bad value refuses the whole
// blast: with the NaN force the damage of 100 is in order, and still the target must lose nothing.
INSTANTIATE_TEST_SUITE_P(Blasts, ExplosionBadValues,
                         ::testing::Values(BadBlastCase{"ZeroRange", 100.0f, 0.0f, 1000.0f},
                                           BadBlastCase{"NegativeRange", 100.0f, -3.0f, 1000.0f},
                                           BadBlastCase{"InfiniteRange", 100.0f, INFINITY, 1000.0f},
                                           BadBlastCase{"NaNDamage", NAN, 10.0f, 1000.0f},
                                           BadBlastCase{"NaNForce", 100.0f, 10.0f, NAN}),
                         [](const auto& info) { return std::string(info.param.name); });

// A target whose death gives its whole object back to the pool, health refilled for the next use,
// like a vehicle that blows up; a seat below it is hit by the same blast.
class PooledOnDeath : public HitEntity {
public:
    // Returns the parent's object and not its own, so the component must sit on a direct child of
    // the pooled root. This runs in the middle of the blast, while other targets below that root
    // may still be waiting for their hit.
    void OnDie(DamageType damageType) override {
        HitEntity::OnDie(damageType);
        PoolManager::Instance()->ReturnToPool(transform().parent()->gameObject());
    }
};

TEST_F(ExplosionBlast, TargetsBackInTheirPoolAreLeftAlone) {
    GameObject* vanTemplate = GameObject::CreateTemplate("Van");
    GameObject* bodyTemplate = GameObject::Create("Body", vanTemplate);
    bodyTemplate->AddComponent<BoxCollider>();
    bodyTemplate->AddComponent<PooledOnDeath>();
    GameObject* seatTemplate = GameObject::Create("Seat", vanTemplate);
    // Puts the seat's nearest point about 2.7 m from the centre, farther than the body's 1 m but
    // well within range. If it were still hit it would lose about 73.
    seatTemplate->transform().SetLocalPosition({0, 0, 3});
    seatTemplate->AddComponent<BoxCollider>();
    seatTemplate->AddComponent<HitEntity>();

    GameObject* van = pool->GetFromPool(vanTemplate, {1.5f, 0, 0});
    auto* body = van->GetComponentInChildren<PooledOnDeath>();
    body->Initialization(true);
    // The body takes 90 at 1 m, more than its 50, so this one blast kills it and sends the van
    // back.
    body->Health.Setup(50.0f, 100.0f);
    HitEntity* seat = van->transform().Find("Seat")->gameObject()->GetComponent<HitEntity>();
    seat->Initialization(true);
    // Refills the health before the van is pooled, inactive children included. A hit dealt before
    // the return is wiped out by this, so a loss seen afterwards can only have been dealt to the
    // van in its pool.
    pool->AddBeforeReturnEvent(van, [](GameObject* returned) {
        for (HitEntity* entity : returned->GetComponentsInChildren<HitEntity>(true)) entity->Health.Setup();
    });
    Step();

    Blast();
    ASSERT_FALSE(van->activeInHierarchy()) << "the van blew up";
    EXPECT_FLOAT_EQ(Lost(seat), 0.0f) << "the pooled van's seat is not hurt in the pool";
    // The body died, yet reads full health: the refill ran as part of its return, and the blast
    // did not touch it again.
    EXPECT_FLOAT_EQ(Lost(body), 0.0f);
}

}  // namespace
}  // namespace vc
