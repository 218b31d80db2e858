// The damage rule: defence share and the attacker's reduction, immortality, deaths and their event
// order, Die() through the defence table, resurrection, re-initialisation, and hits that must never
// heal (a share above the whole hit, a negative or a non-finite damage).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "characters/damage/hit_entity.h"
#include "characters/registry/entity_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "missions/game_event_manager.h"
#include "support/headless_world.h"

namespace vc {
namespace {

// Every raise of the entity, in order.
using Trace = std::vector<std::string>;

// Sends hits and deaths to an entity and checks the health left, the recorded hit and the order of
// the raises. The entity's own callbacks and the KillRecorder, reached through GameEventManager,
// append to one shared Trace, so their order relative to each other can be compared as a single
// list. Hit effects are counted apart from it, through a static emitter the fixture installs
// before each test and removes afterwards.
class KillRecorder : public IEvent {
public:
    explicit KillRecorder(Trace& trace) : trace_(trace) {}
    void NpcKilledEvent(Vector3, Faction, HitEntity* victim, HitEntity* killer) override {
        trace_.push_back("kill");
        victims.push_back(victim);
        killers.push_back(killer);
    }
    std::vector<HitEntity*> victims;
    std::vector<HitEntity*> killers;

private:
    // Not owned: it refers to the fixture's trace, which has to outlive the recorder.
    Trace& trace_;
};

class DamageRule : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        sink = std::make_shared<KillRecorder>(trace);
        GameObject::Create("GameEvents")->AddComponent<GameEventManager>()->Event = sink;
        // Captures nothing, which works because effects is static; the count is therefore shared
        // between tests and set to zero here.
        HitEntity::HitEffectEmitter = [](HitEffectType, Vector3) { ++effects; };
        effects = 0;
        Step(1);
    }
    void TearDown() override {
        // The emitter is static and would otherwise stay installed after this fixture is gone.
        HitEntity::HitEffectEmitter = nullptr;
        HeadlessWorld::TearDown();
    }

    // A fresh entity at full health with one defence entry, its raises written to trace.
    HitEntity* MakeEntity(DamageType type = DamageType::Bullet, float multiplier = 0.0f) {
        HitEntity* entity = GameObject::Create("Target")->AddComponent<HitEntity>();
        entity->Initialization(true);
        entity->Defence.SetValue(type, multiplier);
        // Listening comes after Initialization, which drops the handlers DiedEvent already has.
        Listen(entity);
        return entity;
    }
    void Listen(HitEntity* entity) {
        entity->OnHitEvent.Add([this](HitEntity*) { trace.push_back("hit"); });
        entity->DiedEvent.Add([this] { trace.push_back("died"); });
        entity->ResurrectedEvent.Add([this] { trace.push_back("resurrected"); });
        entity->AddDamageEvent([this](float damage, HitEntity*) {
            // The cast cuts off the fraction, so 100.0 is traced as "damage 100".
            trace.push_back("damage " + std::to_string(static_cast<int>(damage)));
        });
    }

    // Declared before sink, whose recorder refers to it: members are destroyed in reverse order,
    // so the trace goes last.
    Trace trace;
    std::shared_ptr<KillRecorder> sink;
    static inline int effects = 0;
};

struct HitCase {
    const char* name;
    // The defence's share of the hit, which is taken off the damage.
    float multiplier;
    float maxLimit;  // the table's upper limit (scene data may raise it)
    // The attacker's reduction, subtracted from the defence share; the result does not go below
    // zero.
    float reduction;
    bool immortal;
    float startHealth;
    float damage;
    float health;  // after the hit
    bool dead;
    float lastDamage;  // recorded, also when no health was taken
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of HitCase;
// without it a failing case would print as raw bytes.
void PrintTo(const HitCase& c, std::ostream* os) {
    *os << c.name;
}

// The damage taken is the hit times one minus the remaining share. First row: 0.25 - 0.1 leaves
// 0.15, so 100 * 0.85 = 85 is taken and 15 health stays. With a share of 1.5 the product would be
// 40 * -0.5 = -20, and 0 is expected instead.
const HitCase kHitCases[] = {
    {"QuarterShareLessTenthTakes85", 0.25f, 1.0f, 0.1f, false, 100.0f, 100.0f, 15.0f, false, 85.0f},
    {"ReductionAtShareTakesAll", 0.25f, 1.0f, 0.25f, false, 100.0f, 100.0f, 0.0f, true, 100.0f},
    {"ReductionAboveShareTakesNoMore", 0.25f, 1.0f, 0.5f, false, 100.0f, 60.0f, 40.0f, false, 60.0f},
    {"ImmortalKeepsHealth", 0.0f, 1.0f, 0.0f, true, 100.0f, 500.0f, 100.0f, false, 500.0f},
    {"ExactlyZeroKills", 0.0f, 1.0f, 0.0f, false, 50.0f, 50.0f, 0.0f, true, 50.0f},
    {"ShareAboveWholeHitNeverHeals", 1.5f, 2.0f, 0.0f, false, 80.0f, 40.0f, 80.0f, false, 0.0f},
    {"NegativeHitNeverHeals", 0.0f, 1.0f, 0.0f, false, 80.0f, -40.0f, 80.0f, false, 0.0f},
};

class DamageRuleCases : public DamageRule, public ::testing::WithParamInterface<HitCase> {};

TEST_P(DamageRuleCases, HealthAndRecordAfterOneHit) {
    const HitCase& c = GetParam();
    HitEntity* entity = MakeEntity();
    // The limit is raised before the value is set, so that a share of 1.5 is entered under a limit
    // of 2.
    entity->Defence.MaxLimit = c.maxLimit;
    entity->Defence.SetValue(DamageType::Bullet, c.multiplier);
    entity->Immortal = c.immortal;
    entity->Health.Set(c.startHealth);
    HitEntity* owner = GameObject::Create("Shooter")->AddComponent<HitEntity>();

    entity->OnHit(DamageType::Bullet, owner, c.damage, Vector3(1, 2, 3), Vector3(0, 0, 1), c.reduction);

    EXPECT_FLOAT_EQ(entity->Health.Current, c.health);
    EXPECT_EQ(entity->IsDead(), c.dead);
    // The hit is recorded and shows its effect, immortal or not.
    EXPECT_EQ(entity->LastHitOwner.get(), owner);
    EXPECT_EQ(entity->LastDamageType, DamageType::Bullet);
    EXPECT_FLOAT_EQ(entity->LastDamage, c.lastDamage);
    EXPECT_EQ(effects, 1);
    if (c.immortal) {
        // An immortal entity records the hit but raises neither "hit" nor "damage".
        EXPECT_TRUE(trace.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Hits, DamageRuleCases, ::testing::ValuesIn(kHitCases),
                         [](const ::testing::TestParamInfo<HitCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and each must be unique, which also binds the name column of
                             // the table.
                             return std::string(info.param.name);
                         });

TEST_F(DamageRule, KillRaisesDamageAfterTheDeathAndTheKillEvent) {
    HitEntity* entity = MakeEntity();
    HitEntity* owner = GameObject::Create("Shooter")->AddComponent<HitEntity>();
    entity->OnHit(DamageType::Bullet, owner, 100.0f, Vector3::zero(), Vector3::zero(), 0.0f);
    // Damage listeners run last and so find the entity already dead.
    EXPECT_EQ(trace, (Trace{"hit", "died", "kill", "damage 100"}));
    // An assertion, since the lines below index into the vectors.
    ASSERT_EQ(sink->victims.size(), 1u);
    EXPECT_EQ(sink->victims[0], entity);
    EXPECT_EQ(sink->killers[0], owner);
    EXPECT_TRUE(EntityManager::Instance().EntityWasKilled(entity));
}

TEST_F(DamageRule, DieGoesThroughTheInstantShare) {
    struct Case {
        float share;
        bool dies;
        float health;
    };
    // Die() deals 200 of Instant damage: a share of 0.5 lets 100 through, exactly the full health,
    // while 0.6 lets 80 through and leaves 20.
    for (const Case& c : {Case{0.5f, true, 0.0f}, Case{0.6f, false, 20.0f}}) {
        HitEntity* entity = MakeEntity(DamageType::Instant, c.share);
        entity->Die();
        EXPECT_EQ(entity->IsDead(), c.dies) << c.share;
        EXPECT_NEAR(entity->Health.Current, c.health, 1e-4f) << c.share;
    }
    HitEntity* immortal = MakeEntity();
    immortal->Immortal = true;
    immortal->Die();
    EXPECT_FALSE(immortal->IsDead());
}

TEST_F(DamageRule, SecondDeathAndHitsOnTheDeadChangeNothing) {
    HitEntity* entity = MakeEntity();
    entity->Die();
    trace.clear();
    entity->OnDie(DamageType::Bullet);
    entity->OnHit(DamageType::Bullet, nullptr, 10.0f, Vector3::zero(), Vector3(1, 0, 0), 0.0f);
    EXPECT_TRUE(trace.empty());
    // Clearing the trace did not clear the victims, so the one entry is from the first death.
    EXPECT_EQ(sink->victims.size(), 1u);
    // The late hit carried the vector (1, 0, 0); a dead entity does not even record it.
    EXPECT_EQ(entity->LastHitVector, Vector3::zero());
}

TEST_F(DamageRule, ResurrectOnlyRevivesTheDead) {
    HitEntity* entity = MakeEntity();
    // Below full health, so that a wrongful revival to 100 would show.
    entity->Health.Set(40.0f);
    entity->Resurrect();
    EXPECT_TRUE(trace.empty());
    EXPECT_FLOAT_EQ(entity->Health.Current, 40.0f);

    entity->Die();
    trace.clear();
    entity->Resurrect();
    EXPECT_EQ(trace, (Trace{"resurrected"}));
    EXPECT_FALSE(entity->IsDead());
    EXPECT_FLOAT_EQ(entity->Health.Current, 100.0f);
    // Resurrection also takes the entity off the manager's record of the killed.
    EXPECT_FALSE(EntityManager::Instance().EntityWasKilled(entity));
}

TEST_F(DamageRule, InitializationDropsDiedHandlers) {
    HitEntity* entity = MakeEntity();
    entity->Initialization(false);
    entity->Die();
    // Only "died" is missing: the hit and damage handlers survive the second Initialization. The
    // 200 is the whole Instant damage, not cut to the 100 health that was left.
    EXPECT_EQ(trace, (Trace{"hit", "kill", "damage 200"}));
}

TEST_F(DamageRule, NonFiniteDamageIsLoggedAndIgnored) {
    HitEntity* entity = MakeEntity();
    LogCapture log;
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        entity->OnHit(DamageType::Bullet, nullptr, bad, Vector3::zero(), Vector3::zero(), 0.0f);
        // The reduction is checked as well as the damage: two bad values in two positions make the
        // four log entries.
        entity->OnHit(DamageType::Bullet, nullptr, 10.0f, Vector3::zero(), Vector3::zero(), bad);
    }
    EXPECT_EQ(log.Count("non-finite hit"), 4);
    EXPECT_FLOAT_EQ(entity->Health.Current, 100.0f);
    // The hit is turned away before its first raise, so not even "hit" appears.
    EXPECT_TRUE(trace.empty());
}

TEST_F(DamageRule, HealthPickUpHealsTheLivingAndAnswersFalse) {
    HitEntity* entity = MakeEntity();
    entity->Health.Set(30.0f);
    EXPECT_FALSE(entity->OnHealthPickUp(50.0f));
    EXPECT_FLOAT_EQ(entity->Health.Current, 80.0f);
    entity->Die();
    // The answer is false for the living and the dead alike, so only the health tells whether the
    // pick-up worked.
    EXPECT_FALSE(entity->OnHealthPickUp(50.0f));
    EXPECT_FLOAT_EQ(entity->Health.Current, 0.0f);
}

}  // namespace
}  // namespace vc
