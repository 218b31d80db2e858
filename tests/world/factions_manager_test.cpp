// The factions manager: the relation rule, crimes and the police's recovery, the saved standings, the
// relation-changed event and the star bar's view.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "characters/damage/hit_entity.h"
#include "characters/death/player_die_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/slider.h"
#include "framework/pool/pool_manager.h"
#include "framework/save/base_profile.h"
#include "support/headless_world.h"
#include "world/factions/current_relations_view.h"
#include "world/factions/factions_manager.h"
#include "world/factions/game_event.h"
#include "world/factions/game_event_listener.h"
#include "world/factions/relation_manager.h"

namespace vc {
namespace {

// Runs the faction rules on small known tables: how relations are answered, how crimes and the
// player's death move his standings, how those are saved and loaded, and how listeners and sliders
// follow them. FactionsScene gives its tests a fresh manager from MakeManager; SetStanding writes
// straight into that manager's RelationManager, and Standing reads back through the manager. The
// crime and recovery tests depend on time and move the headless world on in steps. RelationEvent
// needs no manager and tests the event by itself. This tolerance absorbs the rounding of repeated
// float steps.
constexpr float kTol = 1e-4f;

// Collects the error lines logged while it lives.
class ErrorLog {
public:
    ErrorLog() {
        // The sink captures this, so it must go when the object does: the destructor removes it by
        // its token, or later log lines would be written into a dead object.
        token_ = Log::AddSink([this](const LogLine& line) {
            if (line.level == LogLevel::Error) lines.push_back(line.text);
        });
    }
    ~ErrorLog() { Log::RemoveSink(token_); }
    bool Mentions(std::string_view a, std::string_view b = {}) const {
        // Both parts must occur in the same line. With b left out, the second find succeeds at
        // position 0, so a alone decides.
        for (const std::string& l : lines)
            if (l.find(a) != std::string::npos && l.find(b) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;

private:
    int token_ = 0;
};

// Small tables: the police protect civilians, military and themselves; the gang fights them. Two
// pairs that the rule's first steps must overrule.
std::shared_ptr<RelationManager> Tables() {
    PlayerRelationsList standings;
    standings.m_Details.emplace();
    // Saving keeps this order once Civilian and Police are left out: Gang, Military, Mafia. The
    // saved-index tests rely on it. Yakuza is absent on purpose for the test of appended entries.
    for (Faction f : {Faction::Civilian, Faction::Gang, Faction::Police, Faction::Military, Faction::Mafia})
        standings.Add(PlayerRelations{f, 0.0f});
    NpcRelationsList pairs;
    pairs.m_Details.emplace();
    pairs.Add(NpcRelations{Faction::Civilian, Faction::Police, Relations::Friendly});
    pairs.Add(NpcRelations{Faction::Police, Faction::Police, Relations::Friendly});
    pairs.Add(NpcRelations{Faction::Police, Faction::Military, Relations::Friendly});
    pairs.Add(NpcRelations{Faction::Gang, Faction::Police, Relations::Hostile});
    // This pair and the Gang pair below contradict the rule's early answers. If the table were
    // consulted first, NoneFaction with Police would come out Friendly instead of Neutral, and
    // Gang with Gang Hostile instead of Friendly.
    pairs.Add(NpcRelations{Faction::NoneFaction, Faction::Police, Relations::Friendly});
    pairs.Add(NpcRelations{Faction::Gang, Faction::Gang, Relations::Hostile});
    return std::make_shared<RelationManager>(std::move(standings), std::move(pairs));
}

class FactionsScene : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        factions = MakeManager();
    }

    FactionsManager* MakeManager() {
        GameObject* object = GameObject::Create("FactionsManager");
        // The manager loads saved standings into its tables as it wakes, so the object stays
        // inactive until the tables and the event are in place. Each call gives new tables with
        // all standings at 0, and the newest manager becomes Instance().
        object->SetActive(false);
        auto* manager = object->AddComponent<FactionsManager>();
        manager->m_RelationManager = Tables();
        manager->m_RelationChangeEvent = std::make_shared<GameEvent>();
        object->SetActive(true);
        return manager;
    }

    void SetStanding(Faction f, float v) {
        // A plain write to the entry: the relation-changed event isn't raised, so listeners and
        // views don't notice it.
        factions->m_RelationManager->GetPlayerRelations(f).RelationValue = v;
    }
    float Standing(Faction f) { return factions->GetPlayerRelationsValue(f); }

    FactionsManager* factions = nullptr;
};

struct RuleCase {
    const char* name;
    Faction entity;
    Faction target;
    float playerStanding;  // the player's standing with the non-player side
    Relations expected;
};
void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.name;
}

class RelationRule : public FactionsScene, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(RelationRule, AnswersInItsOrder) {
    const RuleCase& c = GetParam();
    // The standing belongs to the side that isn't the player. For Player with Player it is written
    // to Player itself, where -20 would mean Hostile if the rule read it before comparing the two
    // factions. Pairs without the player carry 0 here.
    const Faction other = c.entity == Faction::Player ? c.target : c.entity;
    SetStanding(other, c.playerStanding);
    EXPECT_EQ(factions->GetRelations(c.entity, c.target), c.expected);
}

// The rows follow the rule's order: no faction on both sides or one, the same faction, the
// player's standing, then the pair table in either order, with Neutral for a missing pair. Both
// limits are inclusive: -10 is Hostile and 10 is Friendly, while -9.99 and 9.99 are still Neutral.
const RuleCase kRules[] = {
    {"NoneWithNone", Faction::NoneFaction, Faction::NoneFaction, 0.0f, Relations::Neutral},
    {"NoneBeforeThePairTable", Faction::NoneFaction, Faction::Police, 0.0f, Relations::Neutral},
    {"PlayerWithPlayer", Faction::Player, Faction::Player, -20.0f, Relations::Friendly},
    {"SameFactionBeforeThePairTable", Faction::Gang, Faction::Gang, 0.0f, Relations::Friendly},
    {"PlayerAtMinusTenIsHostile", Faction::Player, Faction::Gang, -10.0f, Relations::Hostile},
    {"TargetPlayerFollowsTheStanding", Faction::Gang, Faction::Player, -10.0f, Relations::Hostile},
    {"JustAboveHostileIsNeutral", Faction::Player, Faction::Police, -9.99f, Relations::Neutral},
    {"JustBelowFriendlyIsNeutral", Faction::Player, Faction::Police, 9.99f, Relations::Neutral},
    {"PlayerAtTenIsFriendly", Faction::Player, Faction::Police, 10.0f, Relations::Friendly},
    {"PairInListedOrder", Faction::Civilian, Faction::Police, 0.0f, Relations::Friendly},
    {"PairInEitherOrder", Faction::Police, Faction::Civilian, 0.0f, Relations::Friendly},
    {"HostilePair", Faction::Police, Faction::Gang, 0.0f, Relations::Hostile},
    {"MissingPairIsNeutral", Faction::Gang, Faction::Military, 0.0f, Relations::Neutral},
};
INSTANTIATE_TEST_SUITE_P(Cases, RelationRule, ::testing::ValuesIn(kRules),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FactionsScene, APairLookupAppendsWhatIsMissingWithoutShortcuts) {
    RelationManager& tables = *factions->m_RelationManager;
    const int before = tables.CountNPCRelations();
    // GetNPCRelations is the bare table lookup. Where GetRelations answers Friendly for the same
    // faction, this gives the Neutral of a newly added entry, and the NoneFaction pair yields its
    // stored Friendly.
    EXPECT_EQ(factions->GetNPCRelations(Faction::Military, Faction::Military), Relations::Neutral);
    EXPECT_EQ(factions->GetNPCRelations(Faction::NoneFaction, Faction::Police), Relations::Friendly);
    EXPECT_EQ(factions->GetNPCRelations(Faction::Military, Faction::Military), Relations::Neutral);
    // Military with Military was asked for twice but adds one entry, so the second lookup found
    // the first one's. This is an ASSERT because the next lines index the new entry at the old
    // count.
    ASSERT_EQ(tables.CountNPCRelations(), before + 1);
    EXPECT_EQ(tables.GetNPCRelation(before).FirstFaction, Faction::Military);
    EXPECT_EQ(tables.GetNPCRelation(before).TheirRelations, Relations::Neutral);

    // Player standings grow the same way: an unlisted faction is appended at the end with 0.
    EXPECT_FLOAT_EQ(factions->GetPlayerRelationsValue(Faction::Yakuza), 0.0f);
    EXPECT_EQ(tables.GetPlayerRelation(tables.CountPlayerRelations() - 1).NpcFaction, Faction::Yakuza);
}

TEST_F(FactionsScene, WithoutAManagerTheGuardedRuleKeepsItsFirstStepsAndElseIsNeutral) {
    // Destroyed at once and not at the end of a frame, so the static lookups below already find no
    // manager.
    Object::DestroyImmediate(factions->gameObject());
    EXPECT_EQ(FactionsManager::InstanceOrNull(), nullptr);
    try {
        FactionsManager::Instance();
        ADD_FAILURE() << "no error without a manager";
    } catch (const NotInitializedError& e) {
        EXPECT_STREQ(e.what(), "FactionsManager is not initialized");
    }
    EXPECT_EQ(FactionsManager::RelationsBetween(Faction::NoneFaction, Faction::NoneFaction),
              Relations::Neutral);
    EXPECT_EQ(FactionsManager::RelationsBetween(Faction::Police, Faction::Police), Relations::Friendly);
    // This answer would need a standing, and there is no manager to read it from, so it falls back
    // to Neutral. The two above are settled by the factions alone.
    EXPECT_EQ(FactionsManager::RelationsBetween(Faction::Player, Faction::Police), Relations::Neutral);
}

TEST_F(FactionsScene, ACrimeCostsThePoliceAndItsFriendsUnlessThePoliceAreHostile) {
    // Half a point above the hostile limit, so one crime crosses it: -9.5 - 1 = -10.5. Civilian
    // and Military are Friendly with the police in the tables and lose 1 each; the Gang, Hostile
    // to them, loses nothing.
    SetStanding(Faction::Police, -9.5f);
    factions->CommitedACrime();
    EXPECT_NEAR(Standing(Faction::Police), -10.5f, kTol);
    EXPECT_NEAR(Standing(Faction::Civilian), -1.0f, kTol);
    EXPECT_NEAR(Standing(Faction::Military), -1.0f, kTol);
    EXPECT_NEAR(Standing(Faction::Gang), 0.0f, kTol);
    EXPECT_EQ(factions->GetPlayerRelations(Faction::Police), Relations::Hostile);

    // Moves the clock so that the second crime has a time of its own, yet stays well inside the
    // twenty quiet seconds, so no recovery blurs the figures. With the police already Hostile the
    // crime costs nothing more, but its time is still recorded.
    StepSeconds(5.0f);
    factions->CommitedACrime();
    EXPECT_NEAR(Standing(Faction::Police), -10.5f, kTol);
    EXPECT_NEAR(Standing(Faction::Civilian), -1.0f, kTol);
    EXPECT_NEAR(factions->LastCrimeTime(), Time::time(), kTol);
}

struct RecoveryCase {
    const char* name;
    float police;
    float crimeAt;  // a crime this many seconds in (negative: none)
    float firstRecoveryAfter;
    std::vector<float> values;  // the police standing after each recovery tick
};
void PrintTo(const RecoveryCase& c, std::ostream* os) {
    *os << c.name;
}

class PoliceRecovery : public FactionsScene, public ::testing::WithParamInterface<RecoveryCase> {};

TEST_P(PoliceRecovery, BeginsAtTheFirstTickPastTwentyQuietSeconds) {
    const RecoveryCase& c = GetParam();
    SetStanding(Faction::Police, c.police);
    const float start = Time::time();
    bool crimeDone = c.crimeAt < 0.0f;
    // Baseline for the friends' gain: 0 when there is no crime, otherwise the standing just after
    // it, so the crime's own loss isn't mixed into the recovery.
    float civilianAtCrime = 0.0f;
    std::vector<float> values;
    float firstAt = -1.0f;
    float last = c.police;
    // The 12 extra seconds leave room for the longest row, six ticks, and for seeing that nothing
    // follows the last expected value.
    while (Time::time() - start < c.firstRecoveryAfter + 12.0f) {
        Step();
        // The crime falls on the first step at or past crimeAt. Resetting last afterwards keeps
        // the drop from -1.5 to -2.5 out of the recorded values, which hold recovery ticks alone.
        if (!crimeDone && Time::time() - start >= c.crimeAt) {
            factions->CommitedACrime();
            crimeDone = true;
            civilianAtCrime = Standing(Faction::Civilian);
            last = Standing(Faction::Police);
        }
        // A tick is recognised by a change in the standing between two steps, and firstAt keeps
        // the time of the first one; its -1 means none yet.
        if (const float v = Standing(Faction::Police); std::abs(v - last) > kTol) {
            if (firstAt < 0.0f) firstAt = Time::time() - start;
            values.push_back(v);
            last = v;
        }
    }
    if (!c.values.empty()) {
        // The quiet spell must be strictly over. The first tick may then come up to a second
        // later, and the extra 0.05 allows for the length of a step.
        EXPECT_GT(firstAt, c.firstRecoveryAfter);
        EXPECT_LE(firstAt, c.firstRecoveryAfter + 1.05f);
    }
    // Sizes must agree before the loop reads both lists by the same index.
    ASSERT_EQ(values.size(), c.values.size());
    for (size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(values[i], c.values[i], kTol) << "tick " << i;
    // The police's friends gain on every recovery tick.
    EXPECT_NEAR(Standing(Faction::Civilian) - civilianAtCrime, 0.5f * static_cast<float>(values.size()),
                kTol);
}

// A tick adds 0.5 while the standing is below 0 and isn't cut off at 0, so -0.25 ends at 0.25. A
// crime at 10 seconds moves the start to 10 + 20 = 30, and its cost makes -1.5 into -2.5, so the
// first tick gives -2.0. A standing of 0 gets no tick.
const RecoveryCase kRecoveries[] = {
    {"FromMinusThree", -3.0f, -1.0f, 20.0f, {-2.5f, -2.0f, -1.5f, -1.0f, -0.5f, 0.0f}},
    {"UpToAQuarterAbove", -0.25f, -1.0f, 20.0f, {0.25f}},
    {"ACrimeRestartsTheQuietSpell", -1.5f, 10.0f, 30.0f, {-2.0f, -1.5f, -1.0f, -0.5f, 0.0f}},
    {"NothingToRecover", 0.0f, -1.0f, 20.0f, {}},
};
INSTANTIATE_TEST_SUITE_P(Cases, PoliceRecovery, ::testing::ValuesIn(kRecoveries),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FactionsScene, AnAttackIsACrimeOncePerVictimUntilItGoesBackToThePool) {
    auto* pool = GameObject::Create("PoolManager")->AddComponent<PoolManager>();
    // The person's damageable sits on a child of the pooled root, as an NPC's status does.
    GameObject* walker = GameObject::CreateTemplate("Walker");
    GameObject* body = GameObject::Create("Body", walker);
    body->AddComponent<HitEntity>()->Faction = Faction::Civilian;
    GameObject* thug = GameObject::CreateTemplate("Thug");
    thug->AddComponent<HitEntity>()->Faction = Faction::Gang;

    auto* victim = pool->GetFromPool(walker)->GetComponentInChildren<HitEntity>();
    // The second attack on the same victim is free: the police standing drops by 1, not 2, because
    // the manager remembers whom it has counted.
    factions->PlayerAttackHuman(victim);
    factions->PlayerAttackHuman(victim);
    EXPECT_NEAR(Standing(Faction::Police), -1.0f, kTol);
    EXPECT_TRUE(factions->IsCountedVictim(victim));

    auto* gangster = pool->GetFromPool(thug)->GetComponent<HitEntity>();
    // The Gang isn't Friendly with the police in the tables, so attacking one of its members is no
    // crime and he isn't remembered as a victim.
    factions->PlayerAttackHuman(gangster);
    EXPECT_NEAR(Standing(Faction::Police), -1.0f, kTol);
    EXPECT_FALSE(factions->IsCountedVictim(gangster));

    // What goes back is the pooled root, the victim's parent, while the manager counted the
    // component on the child. Forgetting must therefore reach from the root to the entity below
    // it.
    ASSERT_TRUE(pool->ReturnToPool(victim->transform().parent()->gameObject()));
    EXPECT_FALSE(factions->IsCountedVictim(victim));
    auto* again = pool->GetFromPool(walker)->GetComponentInChildren<HitEntity>();
    // Counts as a new victim even if the pool hands out the very same object again, so the police
    // standing goes from -1 to -2.
    factions->PlayerAttackHuman(again);
    EXPECT_NEAR(Standing(Faction::Police), -2.0f, kTol);

    // A null victim is accepted and costs nothing.
    factions->PlayerAttackHuman(nullptr);
    EXPECT_NEAR(Standing(Faction::Police), -2.0f, kTol);
}

TEST_F(FactionsScene, SaveAndLoadLeaveOutPoliceAndCivilian) {
    // Waking without saved standings wrote nothing.
    EXPECT_TRUE(PlayerPrefs::KeysStartingWith("v1_3_PlayerRelations").empty());
    SetStanding(Faction::Gang, -3.0f);
    SetStanding(Faction::Police, -5.0f);
    SetStanding(Faction::Civilian, 2.0f);
    SetStanding(Faction::Mafia, 4.5f);
    factions->SavePlayerRelations();

    const auto saved = BaseProfile::ResolveArray<int>(FactionsManager::PlayerRelationsFactionsArrayName);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(*saved, (std::vector<int>{static_cast<int>(Faction::Gang), static_cast<int>(Faction::Military),
                                        static_cast<int>(Faction::Mafia)}));

    // Changed after the save so that the load has something to undo: Gang must return from 7 to -3
    // and Military from 1 to its saved 0.
    SetStanding(Faction::Gang, 7.0f);
    SetStanding(Faction::Military, 1.0f);
    int raised = 0;
    GameObject* watcher = GameObject::Create("Watcher");
    watcher->SetActive(false);
    auto* listener = watcher->AddComponent<GameEventListener>();
    listener->Event = factions->m_RelationChangeEvent;
    listener->Response.Add([&raised] { ++raised; });
    watcher->SetActive(true);
    // One load raises the event once, however many standings it sets. It first puts the standings
    // back to 0 and then applies the saved ones, which is why Police and Civilian, absent from the
    // save, end at 0 and not at -5 and 2.
    factions->LoadPlayerRelations();
    EXPECT_EQ(raised, 1);
    EXPECT_FLOAT_EQ(Standing(Faction::Gang), -3.0f);
    EXPECT_FLOAT_EQ(Standing(Faction::Military), 0.0f);
    EXPECT_FLOAT_EQ(Standing(Faction::Mafia), 4.5f);
    EXPECT_FLOAT_EQ(Standing(Faction::Police), 0.0f);
    EXPECT_FLOAT_EQ(Standing(Faction::Civilian), 0.0f);

    // A new manager loads them as it wakes.
    FactionsManager* next = MakeManager();
    // The new manager started from tables full of zeros, so this -3 can have come from storage
    // alone.
    EXPECT_FLOAT_EQ(next->GetPlayerRelationsValue(Faction::Gang), -3.0f);
    EXPECT_EQ(FactionsManager::Instance(), next);

    // Empty arrays change nothing: no reset either.
    FactionsManager::ClearPlayerRelations();
    SetStanding(Faction::Police, -4.0f);
    // With nothing saved, the load stops before the reset: Police keeps -4 and the event count
    // stays at 1.
    factions->LoadPlayerRelations();
    EXPECT_EQ(raised, 1);
    EXPECT_FLOAT_EQ(Standing(Faction::Police), -4.0f);
    EXPECT_FLOAT_EQ(Standing(Faction::Gang), -3.0f);
}

struct DamagedCase {
    const char* name;
    std::vector<int> factions;
    std::vector<float> values;
    float gang;          // the Gang standing after the load
    float mafia;         // the Mafia standing after the load
    const char* logged;  // a part of the logged error, or empty
};
void PrintTo(const DamagedCase& c, std::ostream* os) {
    *os << c.name;
}

class DamagedStandings : public FactionsScene, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedStandings, AreSkippedAndTheRestLoads) {
    const DamagedCase& c = GetParam();
    // Both start at 9, a value no row expects, so an entry that is skipped shows up as the reset
    // value 0 and can't be mistaken for one that was left untouched.
    SetStanding(Faction::Gang, 9.0f);
    SetStanding(Faction::Mafia, 9.0f);
    ErrorLog log;
    // The arrays go straight to the RelationManager, without storage, so the rows can hold lists
    // of unequal length and values that aren't finite.
    factions->m_RelationManager->LoadPlayerRalationVariables(c.factions, c.values);
    EXPECT_FLOAT_EQ(Standing(Faction::Gang), c.gang);
    EXPECT_FLOAT_EQ(Standing(Faction::Mafia), c.mafia);
    if (*c.logged != '\0') {
        EXPECT_TRUE(log.Mentions(c.logged, "index")) << c.logged;
    }
}

constexpr int kGang = static_cast<int>(Faction::Gang);
constexpr int kMafia = static_cast<int>(Faction::Mafia);
// Factions and values are paired by index, and one bad pair doesn't stop the others: with 99
// first, Mafia still gets 2. A faction without a value stays at 0, so a list of factions with no
// values at all still resets them, with no error expected. Numbers outside the enum and non-finite
// values must be logged; Police is passed over.
const DamagedCase kDamaged[] = {
    {"ShorterValues", {kGang, kMafia}, {-3.0f}, -3.0f, 0.0f, ""},
    {"NoValues", {kGang, kMafia}, {}, 0.0f, 0.0f, ""},
    {"FactionOutsideTheEnum", {99, kMafia}, {-3.0f, 2.0f}, 0.0f, 2.0f, "99"},
    {"NegativeFaction", {-1, kGang}, {-3.0f, 2.0f}, 2.0f, 0.0f, "-1"},
    {"NotANumber", {kGang, kMafia}, {std::nanf(""), 2.0f}, 0.0f, 2.0f, "Gang"},
    {"Infinite", {kGang, kMafia}, {-3.0f, std::numeric_limits<float>::infinity()}, -3.0f, 0.0f, "Mafia"},
    {"IgnoredPoliceLeftOut", {static_cast<int>(Faction::Police), kGang}, {-6.0f, -1.0f}, -1.0f, 0.0f, ""},
};
INSTANTIATE_TEST_SUITE_P(Cases, DamagedStandings, ::testing::ValuesIn(kDamaged),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FactionsScene, AnUnreadableSavedElementIsLoggedAndKeepsItsDefault) {
    SetStanding(Faction::Gang, -3.0f);
    SetStanding(Faction::Mafia, 4.0f);
    factions->SavePlayerRelations();
    // Saved order: Gang, Military, Mafia.
    PlayerPrefs::SetString("v1_3_PlayerRelationsValues0", "{broken");
    // One key holds one element, so a single value or faction can be damaged while its neighbours
    // stay readable. Here Gang loses its value and Military its name.
    PlayerPrefs::SetString("v1_3_PlayerRelationsFactions1", "\"Military?\"");
    SetStanding(Faction::Gang, 8.0f);
    ErrorLog log;
    factions->LoadPlayerRelations();
    EXPECT_FLOAT_EQ(Standing(Faction::Gang), 0.0f);
    // Damaged elements keep their places. If the unreadable faction were dropped from the list,
    // Mafia would move to index 1 and take Military's 0 instead of its own 4.
    EXPECT_FLOAT_EQ(Standing(Faction::Mafia), 4.0f);
    EXPECT_TRUE(log.Mentions("PlayerRelationsValues", "index 0"));
    EXPECT_TRUE(log.Mentions("PlayerRelationsFactions", "index 1"));
}

TEST(WantedStars, AreTheWholePartOfHalfThePoliceStanding) {
    // The sign is dropped and the fraction cut, not rounded: -4.1 gives 2.05 and so 2 stars, -1.9
    // gives 0.95 and so none. Good standings count as well, so 4.1 also gives 2.
    const std::pair<float, int> cases[] = {{-4.1f, 2},  {-1.9f, 0}, {-2.0f, 1}, {-10.0f, 5},
                                           {-10.5f, 5}, {0.0f, 0},  {4.1f, 2}};
    for (const auto& [value, stars] : cases) EXPECT_EQ(FactionsManager::WantedStars(value), stars) << value;
}

class RelationEvent : public HeadlessWorld {
protected:
    // Registered as it is enabled, and once more by hand: still listed once.
    GameEventListener* Listener(const std::string& name) {
        GameObject* object = GameObject::Create(name);
        // Inactive until Event is set, because the listener registers with that event as it is
        // enabled.
        object->SetActive(false);
        auto* l = object->AddComponent<GameEventListener>();
        l->Event = event;
        l->Response.Add([this, name] { order += name; });
        object->SetActive(true);
        event->RegisterListener(l);
        return l;
    }
    std::shared_ptr<GameEvent> event = std::make_shared<GameEvent>();
    std::string order;
};

TEST_F(RelationEvent, RunsListenersFromTheLastRegisteredEachOnce) {
    GameEventListener* a = Listener("a");
    GameEventListener* b = Listener("b");
    GameEventListener* c = Listener("c");
    EXPECT_EQ(event->ListenerCount(), 3);
    event->Raise();
    EXPECT_EQ(order, "cba");

    // A listener that turns another off before it has run: that one is skipped; one that turns a new
    // one on: that one waits for the next raise.
    order.clear();
    GameEventListener* late = nullptr;
    // Runs within a raise, after c has added its letter. The raise goes from the last listener to
    // the first, so b, still to come, is skipped once disabled, while d is added behind the
    // current position and isn't reached. The null check creates d just once, though this response
    // runs on later raises too.
    c->Response.Add([&] {
        b->SetEnabled(false);
        if (late == nullptr) late = Listener("d");
    });
    event->Raise();
    EXPECT_EQ(order, "ca");
    order.clear();
    // Now d is the last registered and runs first; b is still off.
    event->Raise();
    EXPECT_EQ(order, "dca");

    // Switching off the whole object, and not just the component, also takes the listener out of
    // the event.
    a->gameObject()->SetActive(false);
    order.clear();
    event->Raise();
    EXPECT_EQ(order, "dc");
}

struct ViewCase {
    const char* name;
    bool stars;
    float standing;
    float low, high;  // the ranges
    float main, sub;  // the slider values
};
void PrintTo(const ViewCase& c, std::ostream* os) {
    *os << c.name;
}

class RelationsView : public FactionsScene, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(RelationsView, ShowsTheObservedStanding) {
    const ViewCase& c = GetParam();
    GameObject* object = GameObject::Create("View");
    // The sliders, tables and mode have to be set before the view wakes, since it sets the slider
    // ranges and first values then.
    object->SetActive(false);
    auto* main = GameObject::Create("Main", object)->AddComponent<engine::Slider>();
    auto* sub = GameObject::Create("Sub", object)->AddComponent<engine::Slider>();
    auto* view = object->AddComponent<CurrentRelationsView>();
    view->RelationSlider = main;
    view->RelationSubSlider = sub;
    view->m_RelationManager = factions->m_RelationManager;
    // Picks the mode: set, the sliders run from 0 to 5 and show half the size of the standing,
    // whole on the main one and continuous on the other; clear, both run from -10 to 10 and show
    // the signed standing.
    view->m_ClampInverted = c.stars;
    // Bound to the relation-changed event, it follows each change.
    auto* listener = object->AddComponent<GameEventListener>();
    listener->Event = factions->m_RelationChangeEvent;
    listener->Response.Add([view] { view->UpdateValues(); });
    // Written before activation, because this write raises no event and an active view would keep
    // its old values.
    SetStanding(Faction::Police, c.standing);
    object->SetActive(true);
    for (engine::Slider* s : {main, sub}) {
        EXPECT_FLOAT_EQ(s->minValue(), c.low);
        EXPECT_FLOAT_EQ(s->maxValue(), c.high);
    }
    EXPECT_NEAR(main->value(), c.main, kTol);
    EXPECT_NEAR(sub->value(), c.sub, kTol);

    // Goes through the manager, which sets the standing to 0 for Neutral and raises the event. The
    // listener then calls UpdateValues, and both sliders drop to 0 without a direct call from
    // here.
    factions->ChangePlayerRelations(Faction::Police, Relations::Neutral);
    EXPECT_NEAR(main->value(), 0.0f, kTol);
    EXPECT_NEAR(sub->value(), 0.0f, kTol);
}

// Worked values: -4.1 gives 2.05, shown as 2 and 2.05; 3.0 gives 1.5, shown as 1 and 1.5; -13
// gives 6.5, which is held at 5 on both sliders.
const ViewCase kViews[] = {
    {"StarsWholeAndContinuous", true, -4.1f, 0.0f, 5.0f, 2.0f, 2.05f},
    {"StarsOfAGoodStanding", true, 3.0f, 0.0f, 5.0f, 1.0f, 1.5f},
    {"StarsClampedAtFive", true, -13.0f, 0.0f, 5.0f, 5.0f, 5.0f},
    {"SignedValue", false, -4.1f, -10.0f, 10.0f, -4.1f, -4.1f},
};
INSTANTIATE_TEST_SUITE_P(Cases, RelationsView, ::testing::ValuesIn(kViews),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FactionsScene, ThePlayersDeathPutsThePoliceAndItsFriendsBackToNeutral) {
    SetStanding(Faction::Police, -8.0f);
    SetStanding(Faction::Civilian, -3.0f);
    // The Gang is Hostile to the police in the tables, so its -4 must outlast the player's death
    // while Police and Civilian return to 0.
    SetStanding(Faction::Gang, -4.0f);
    GameObject::Create("PlayerDieManager")->AddComponent<PlayerDieManager>()->OnPlayerDie();
    EXPECT_FLOAT_EQ(Standing(Faction::Police), 0.0f);
    EXPECT_FLOAT_EQ(Standing(Faction::Civilian), 0.0f);
    EXPECT_FLOAT_EQ(Standing(Faction::Gang), -4.0f);
}

}  // namespace
}  // namespace vc
