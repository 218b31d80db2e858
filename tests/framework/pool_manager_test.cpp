// The object pool: growth, reuse, returns (plain, delayed, repeated), one-shot callbacks, limits and
// the objects that other code destroys.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/prelude.h"
#include "framework/flow/game_manager.h"
#include "framework/pool/i_initable.h"
#include "framework/pool/pool_manager.h"
#include "support/headless_world.h"

namespace vc {
namespace {

// Takes clones of templates from PoolManager, returns them, and checks that the vacant count, the
// items in use and the manager's totals agree. Probe counts Init and DeInit on its clone and
// writes their order into this shared list, which SetUp clears. The later fixtures build on
// PoolTest: one fills a pool to its maximum of 100, the others add a Saboteur that spoils a single
// callback. The Saboteur is steered by the global g_plan, which must be armed only after the
// clones are made.
std::vector<std::string> g_calls;

// Records Init and DeInit with its label.
class Probe : public GameBehaviour, public IInitable {
public:
    Probe() = default;
    explicit Probe(std::string l) : label(std::move(l)) {}
    void Init() override {
        ++inits;
        g_calls.push_back("Init " + label);
    }
    void DeInit() override {
        ++deinits;
        g_calls.push_back("DeInit " + label);
    }
    // Set on the template and carried over to its clones, so the entries in g_calls tell two
    // probes of one object apart.
    std::string label;
    int inits = 0;
    int deinits = 0;
};

// A component without Init and DeInit, put between two probes to show that it is passed over.
class Marker : public GameBehaviour {};

class PoolTest : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        g_calls.clear();
        GameObject* host = GameObject::Create("PoolManager");
        pool = host->AddComponent<PoolManager>();
        crate = MakeTemplate("Crate");
    }
    void TearDown() override {
        // This flag is static and the debug listing test turns it on. Clearing it here works even
        // when that test stops at a failed assertion.
        GameManager::ShowDebugs = false;
        HeadlessWorld::TearDown();
    }

    static GameObject* MakeTemplate(const std::string& name) {
        GameObject* t = GameObject::CreateTemplate(name);
        t->AddComponent<Probe>("p");
        return t;
    }
    int Vacant(const std::string& name = "Crate") const { return pool->VacantCount(name); }

    PoolManager* pool = nullptr;
    GameObject* crate = nullptr;
};

TEST_F(PoolTest, FirstTakeMakesTwoClonesAndHandsOutTheSecond) {
    GameObject* taken = pool->GetFromPool(crate, Vector3{1, 2, 3}, Quaternion::Euler(0, 90, 0));

    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->name(), "Crate(Clone)");
    // An empty pool grows by two on its first take: one clone is handed out and the other stays
    // vacant.
    EXPECT_EQ(pool->TotalItemsCount, 2);
    EXPECT_EQ(Vacant(), 1);
    EXPECT_EQ(pool->ItemInUseCount, 1);
    EXPECT_EQ(pool->FindPool("Crate")->ItemsInUse(), 1);
    EXPECT_TRUE(taken->activeInHierarchy());
    // A taken object is moved out of the pool's hierarchy, so it does not share the fate of the
    // manager's object.
    EXPECT_EQ(taken->transform().parent(), nullptr);
    EXPECT_NEAR(taken->transform().position().y, 2.0f, 1e-5f);
    EXPECT_NEAR(taken->transform().eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(taken->GetComponent<Probe>()->inits, 1);

    // Vacant clones are kept under this holder, a child of the manager.
    GameObject* holder = pool->FindPool("Crate")->Wrapper();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->name(), "Crate_Pool");
    EXPECT_EQ(holder->transform().parent(), &pool->transform());
}

TEST_F(PoolTest, EmptiedPoolRefillsOneCloneAtEachOfTheNextThreeTicks) {
    // The first take leaves one vacant clone and the second uses it up, which queues the refills.
    pool->GetFromPool(crate);
    pool->GetFromPool(crate);
    ASSERT_EQ(Vacant(), 0);

    std::vector<float> growthTimes;
    int last = 0;
    for (int frame = 0; frame < 60 * 3; ++frame) {
        Step();
        // Checked after every step, so a change marks the tick that made it, and a jump by two
        // would show that a tick made more than one clone.
        if (Vacant() != last) {
            EXPECT_EQ(Vacant(), last + 1) << "one clone per tick";
            last = Vacant();
            growthTimes.push_back(Time::time());
        }
    }
    // Stops the test here on a wrong count, because the next lines index up to growthTimes[2].
    ASSERT_EQ(growthTimes.size(), 3u);
    EXPECT_NEAR(growthTimes[1] - growthTimes[0], 0.6f, 0.05f);
    EXPECT_NEAR(growthTimes[2] - growthTimes[1], 0.6f, 0.05f);
    // Two clones from the first take and three from the refill.
    EXPECT_EQ(pool->TotalItemsCount, 5);
}

TEST_F(PoolTest, ReturnParksTheObjectAndTheNextTakeGivesItBack) {
    GameObject* a = pool->GetFromPool(crate, Vector3{5, 0, 5});
    Probe* probe = a->GetComponent<Probe>();

    EXPECT_TRUE(pool->ReturnToPool(a));
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->transform().parent(), &pool->FindPool("Crate")->Wrapper()->transform());
    // Parking also resets the position, from x = 5 to 0.
    EXPECT_NEAR(a->transform().position().x, 0.0f, 1e-5f);
    EXPECT_EQ(probe->deinits, 1);
    EXPECT_EQ(pool->ItemInUseCount, 0);
    EXPECT_EQ(pool->FindPool("Crate")->ItemsInUse(), 0);
    // The template is known only while an object is in use.
    EXPECT_EQ(pool->PrefabOf(a), nullptr);

    // The other clone of the first take is vacant too, but the object returned last is handed out
    // first. Several tests below rely on this to get the same object again.
    EXPECT_EQ(pool->GetFromPool(crate), a);
    EXPECT_EQ(probe->inits, 2);
}

TEST_F(PoolTest, ReturnOfObjectsNotInUse) {
    GameObject* a = pool->GetFromPool(crate);
    ASSERT_TRUE(pool->ReturnToPool(a));
    GameObject* stranger = GameObject::Create("Stranger");

    struct Case {
        const char* what;
        GameObject* object;
        bool expected;
    };
    // Returning a vacant object again counts as success but does nothing, while an object the pool
    // does not know, or null, gives false.
    for (const Case& c : {Case{"already vacant", a, true}, Case{"never pooled", stranger, false},
                          Case{"null", nullptr, false}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pool->ReturnToPool(c.object), c.expected);
    }
    EXPECT_EQ(a->GetComponent<Probe>()->deinits, 1) << "a repeated return changes nothing";
    // These two are the spare clone from the first take and the returned object.
    EXPECT_EQ(Vacant(), 2) << "the vacant object is listed once";
    EXPECT_EQ(pool->ItemInUseCount, 0);
    // A refused object must not be moved under a holder.
    EXPECT_EQ(stranger->transform().parent(), nullptr);
}

TEST_F(PoolTest, TypedFormsGiveTheTakenObjectsComponent) {
    Probe* templateProbe = crate->GetComponent<Probe>();
    // The component passed in belongs to the template and only names the pool and the type; the
    // result sits on a clone.
    Probe* fromComponent = pool->GetFromPool(templateProbe);
    Probe* fromObject = pool->GetFromPool<Probe>(crate);
    // A name can only find a pool that exists already, and the two takes above have made this one.
    Probe* byName = pool->GetFromPoolNotInitable<Probe>("Crate", Vector3::zero(), Quaternion::identity());

    for (Probe* p : {fromComponent, fromObject, byName}) {
        ASSERT_NE(p, nullptr);
        EXPECT_NE(p, templateProbe);
        EXPECT_EQ(p->inits, 1) << "the by-name form calls Init too";
    }
    EXPECT_EQ(pool->PrefabOf(byName->gameObject()), crate);
    EXPECT_TRUE(pool->ReturnToPool(byName));
}

TEST_F(PoolTest, InitAndDeInitReachEveryInitableComponentOnceInTypeOrder) {
    GameObject* t = GameObject::CreateTemplate("Van");
    t->AddComponent<Probe>("first");
    t->AddComponent<Marker>();
    t->AddComponent<Probe>("second");

    GameObject* van = pool->GetFromPool(t);
    // The order is that of the components on the object, and each probe is called exactly once.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Init first", "Init second"}));
    g_calls.clear();
    pool->ReturnToPool(van);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"DeInit first", "DeInit second"}));
}

TEST_F(PoolTest, InitPoolingPrefabMakesTheAskedCountOnce) {
    pool->InitPoolingPrefab(crate, 5);
    // The pool exists by now, so the 9 is ignored: the count neither rises to 9 nor adds up to 14.
    pool->InitPoolingPrefab(crate, 9);
    EXPECT_EQ(Vacant(), 5);
    EXPECT_EQ(pool->TotalItemsCount, 5);
    EXPECT_EQ(pool->FindPool("Crate")->InitialCount, 5);
    // The full-pool tests below count on this default.
    EXPECT_EQ(pool->FindPool("Crate")->MaximumCount, 100);
}

TEST_F(PoolTest, FailuresAreExceptionsWithTheirMessages) {
    // An ordinary clone, not a template, so the pool must refuse to grow from it.
    GameObject* clone = Instantiate(crate);
    // Turns the exception into its text, so a call that wrongly succeeds shows up as a plain
    // mismatch with "no exception".
    auto message = [](auto&& call) -> std::string {
        try {
            call();
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "no exception";
    };
    EXPECT_EQ(message([&] { pool->GetFromPool(clone); }), "Prefab based objects are only allowed");
    EXPECT_EQ(message([&] { pool->GetFromPoolNotInitable("Ghost", Vector3::zero(), Quaternion::identity()); }),
              "No such pool named Ghost");

    // Two takes leave nothing vacant, so the next one would need a new clone of a template that is
    // gone by then.
    pool->GetFromPool(crate);
    pool->GetFromPool(crate);
    Object::DestroyImmediate(crate);
    EXPECT_EQ(message([&] { pool->GetFromPoolNotInitable("Crate", Vector3::zero(), Quaternion::identity()); }),
              "PoolManager: the template of pool Crate no longer exists");
    StepSeconds(2.0f);  // the queued refill finds no template and gives up quietly
    EXPECT_EQ(Vacant(), 0);
}

TEST_F(PoolTest, InstanceIsFoundInTheSceneOrReportedMissing) {
    EXPECT_EQ(PoolManager::Instance(), pool);
    Object::DestroyImmediate(pool->gameObject());
    try {
        PoolManager::Instance();
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "PoolManager is not initialized");
    }
}

TEST_F(PoolTest, DelayedReturnWaitsGameTime) {
    GameObject* a = pool->GetFromPool(crate);
    EXPECT_TRUE(pool->ReturnToPoolWithDelay(a, 1.0f));
    // 0.9 s is short of the 1 s delay, and the next 0.2 s passes it at 1.1 s.
    StepSeconds(0.9f);
    EXPECT_TRUE(a->activeSelf());
    StepSeconds(0.2f);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(pool->ItemInUseCount, 0);
    EXPECT_FALSE(pool->ReturnToPoolWithDelay(a, 1.0f)) << "not in use";
}

TEST_F(PoolTest, DelayedReturnFromAnInactiveManagerIsRefused) {
    GameObject* a = pool->GetFromPool(crate);
    pool->gameObject()->SetActive(false);
    LogCapture log;
    EXPECT_FALSE(pool->ReturnToPoolWithDelay(a, 1.0f)) << "no routine runs there, so no return is scheduled";
}

// Fixed fault: the old timer used to return whoever held the object by then.
TEST_F(PoolTest, DelayedReturnDoesNotReachALaterUse) {
    GameObject* a = pool->GetFromPool(crate);
    ASSERT_TRUE(pool->ReturnToPoolWithDelay(a, 1.0f));
    // This early return ends the use that the timer was started for.
    pool->ReturnToPool(a);
    // The same object comes back for a second use, so comparing the object alone could not tell
    // the timer that its use is over.
    ASSERT_EQ(pool->GetFromPool(crate), a);

    // Well past the 1 s at which the first use would have been returned.
    StepSeconds(1.5f);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(pool->PrefabOf(a), crate);
}

TEST_F(PoolTest, BeforeReturnCallbacksRunLastFirstAndOnlyOnce) {
    GameObject* a = pool->GetFromPool(crate);
    std::vector<std::string> order;
    EXPECT_TRUE(pool->AddBeforeReturnEvent(a, [&](GameObject* o) { order.push_back("A " + o->name()); }));
    EXPECT_TRUE(pool->AddBeforeReturnEvent(a->GetComponent<Probe>(), [&](GameObject*) { order.push_back("B"); }));

    pool->ReturnToPool(a);
    EXPECT_EQ(order, (std::vector<std::string>{"B", "A Crate(Clone)"}));
    // Hands out the same object again, so the return below is a real one and would run any
    // callback still registered.
    pool->GetFromPool(crate);
    pool->ReturnToPool(a);
    EXPECT_EQ(order.size(), 2u) << "callbacks are one-shot";

    EXPECT_FALSE(pool->AddBeforeReturnEvent(a, [](GameObject*) {})) << "not in use";
    // The cast selects the form that takes an object, since the call also accepts a component.
    EXPECT_FALSE(pool->AddBeforeReturnEvent(static_cast<GameObject*>(nullptr), [](GameObject*) {}));
}

// Two instances share this method, so equality has to depend on the instance as well as on the
// method.
struct Listener {
    int calls = 0;
    void OnReturn(GameObject*) { ++calls; }
};

TEST_F(PoolTest, AnEqualCallbackIsRegisteredOnce) {
    GameObject* a = pool->GetFromPool(crate);
    Listener one, two;
    int keyed = 0;
    // A bound callback is identified by its method and its target: the second one for &one is a
    // duplicate, the one for &two is not.
    pool->AddBeforeReturnEvent(a, PoolManager::PoolEvent::Bind<&Listener::OnReturn>(&one));
    pool->AddBeforeReturnEvent(a, PoolManager::PoolEvent::Bind<&Listener::OnReturn>(&one));
    pool->AddBeforeReturnEvent(a, PoolManager::PoolEvent::Bind<&Listener::OnReturn>(&two));
    // Two separate lambdas cannot be compared, so the key &keyed gives them a common identity and
    // the second is dropped.
    pool->AddBeforeReturnEvent(a, PoolManager::PoolEvent(&keyed, [&](GameObject*) { ++keyed; }));
    pool->AddBeforeReturnEvent(a, PoolManager::PoolEvent(&keyed, [&](GameObject*) { ++keyed; }));
    PoolManager::PoolEvent kept = PoolManager::PoolEvent::Bind<&Listener::OnReturn>(&two);
    pool->AddBeforeReturnEvent(a, kept);  // a copy keeps its identity

    pool->ReturnToPool(a);
    EXPECT_EQ(one.calls, 1);
    EXPECT_EQ(two.calls, 1);
    EXPECT_EQ(keyed, 1);
}

TEST_F(PoolTest, AFailingCallbackIsLoggedAndTheOthersStillRun) {
    LogCapture log;
    GameObject* a = pool->GetFromPool(crate);
    bool ran = false;
    pool->AddBeforeReturnEvent(a, [&](GameObject*) { ran = true; });
    // Registered last and therefore run first. In the other order ran would be true even if the
    // exception ended the round.
    pool->AddBeforeReturnEvent(a, [](GameObject*) { throw std::runtime_error("slot already free"); });

    EXPECT_TRUE(pool->ReturnToPool(a));
    EXPECT_TRUE(ran);
    EXPECT_TRUE(log.Contains("slot already free\n"));
    EXPECT_FALSE(a->activeSelf());
}

// A callback that gives the object back itself must not return it twice.
TEST_F(PoolTest, ACallbackThatReturnsTheObjectItselfReturnsItOnce) {
    GameObject* a = pool->GetFromPool(crate);
    // Calls back into the pool for an object that is in the middle of its return. The outer call
    // must still report success, with a single DeInit.
    pool->AddBeforeReturnEvent(a, [&](GameObject* o) { pool->ReturnToPool(o); });

    EXPECT_TRUE(pool->ReturnToPool(a));
    EXPECT_EQ(a->GetComponent<Probe>()->deinits, 1);
    EXPECT_EQ(pool->ItemInUseCount, 0);
    // The spare clone and this object, listed once; a second listing would make it 3.
    EXPECT_EQ(Vacant(), 2);
}

TEST_F(PoolTest, GetItemInUseListsInTakeOrderUntilFull) {
    GameObject* barrel = GameObject::CreateTemplate("Barrel");  // no Probe
    // The takes are crate, barrel, crate, crate. The barrel has no Probe and b goes back, so a and
    // c remain, in that order.
    GameObject* a = pool->GetFromPool(crate);
    pool->GetFromPool(barrel);
    GameObject* b = pool->GetFromPool(crate);
    GameObject* c = pool->GetFromPool(crate);
    pool->ReturnToPool(b);

    std::array<Probe*, 4> all{};
    EXPECT_EQ(pool->GetItemInUse<Probe>(std::span<Probe*>(all)), 2);
    EXPECT_EQ(all[0], a->GetComponent<Probe>());
    EXPECT_EQ(all[1], c->GetComponent<Probe>());

    std::array<Probe*, 1> one{};
    // With a single slot the search ends at the first match instead of writing past the span.
    EXPECT_EQ(pool->GetItemInUse<Probe>(std::span<Probe*>(one)), 1);
    EXPECT_EQ(one[0], a->GetComponent<Probe>());
}

// Fixed fault: a destroyed vacant object used to stay listed and break every later take.
TEST_F(PoolTest, ADestroyedVacantObjectIsDroppedNotHandedOut) {
    GameObject* a = pool->GetFromPool(crate);
    pool->ReturnToPool(a);
    // As the object returned last, this one would be next in line for the take below.
    Object::Destroy(a);
    Step();

    GameObject* next = pool->GetFromPool(crate);
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, a);
    EXPECT_TRUE(next->activeSelf());
    // The spare clone went out just above, so this take has to make a new one and shows that the
    // pool still grows.
    EXPECT_EQ(pool->GetFromPool(crate) != nullptr, true);
}

class FullPoolTest : public PoolTest {
protected:
    void FillCrates() {
        // Exactly the default maximum, so afterwards all the clones are in use and none can be
        // added.
        for (int i = 0; i < 100; ++i) crates.push_back(pool->GetFromPool(crate));
    }
    std::vector<GameObject*> crates;
};

// The failure text is the one callers know; the warning logged first names the maximum.
TEST_F(FullPoolTest, TakingBeyondTheMaximumWarnsThenFails) {
    FillCrates();
    LogCapture log;
    try {
        pool->GetFromPool(crate);
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "No such pool named Crate");
    }
    EXPECT_TRUE(log.Contains("PoolManager: pool, named Crate exceed maximum object count 100"));
    // The refused take must not leave an extra clone behind.
    EXPECT_EQ(pool->TotalItemsCount, 100);
}

// Fixed fault: a full pool's queued refill used to hold back every pool behind it.
TEST_F(FullPoolTest, AFullPoolDoesNotHoldBackTheOthers) {
    FillCrates();
    GameObject* barrel = MakeTemplate("Barrel");
    // Two takes empty the second pool, so its refills queue up after those of the full one.
    pool->GetFromPool(barrel);
    pool->GetFromPool(barrel);
    ASSERT_EQ(Vacant("Barrel"), 0);

    StepSeconds(2.0f);
    // Three refills 0.6 s apart need about 1.8 s of the 2 s, so there is no spare tick to lose to
    // the full pool.
    EXPECT_EQ(Vacant("Barrel"), 3);
    EXPECT_EQ(Vacant("Crate"), 0);
}

TEST_F(FullPoolTest, AnObjectDestroyedInUseFreesItsPlace) {
    FillCrates();
    Object::Destroy(crates[10]);
    Step();

    // This would be the 101st take, and it succeeds only because the dead object is no longer
    // counted.
    GameObject* again = pool->GetFromPool(crate);
    ASSERT_NE(again, nullptr);
    // The 99 survivors and the new one.
    EXPECT_EQ(pool->FindPool("Crate")->ItemsInUse(), 100);
    EXPECT_EQ(pool->ItemInUseCount, 100);
}

// Taking 98 leaves a long queue of refills behind; the ticks that serve it stop at the maximum.
TEST_F(FullPoolTest, TheBackgroundRefillStopsAtTheMaximum) {
    for (int i = 0; i < 98; ++i) crates.push_back(pool->GetFromPool(crate));
    ASSERT_EQ(Vacant(), 0);

    // At 0.6 s a tick this allows about eight refills, but only two places are left: 98 + 2 = 100.
    StepSeconds(5.0f);
    EXPECT_EQ(pool->TotalItemsCount, 100);
    EXPECT_EQ(Vacant(), 2);
}

// One callback of a take or a return misbehaves, once, on the first object it runs on after being
// armed: it destroys that object (or the pool manager) at once, throws, or gives the object back.
enum class Moment { BeforeReturn, OnDisable, DeInit, OnEnable, Init };
enum class Deed { DestroyObject, DestroyManager, Throw, GiveBack };

struct Plan {
    Moment moment;
    Deed deed;
    // Off while clones are prepared, and off again once the deed is done.
    bool armed = false;
};
// Global because the saboteurs sit on clones that the test does not build itself; all of them read
// this one plan.
Plan g_plan{Moment::Init, Deed::Throw};

// Put on a template, so its clones carry it and report the moments of a take or a return to At().
// The plan decides which of these calls strikes.
class Saboteur : public GameBehaviour, public IInitable {
public:
    void Init() override { At(Moment::Init); }
    void DeInit() override { At(Moment::DeInit); }
    void OnEnable() override { At(Moment::OnEnable); }
    void OnDisable() override { At(Moment::OnDisable); }
    // Static, so it can be registered as a plain function; it finds the clone's own Saboteur
    // through the object passed in.
    static void BeforeReturn(GameObject* object) {
        object->GetComponent<Saboteur>()->At(Moment::BeforeReturn);
    }

private:
    void At(Moment moment) {
        if (!g_plan.armed || g_plan.moment != moment) return;
        // Cleared before the deed, because destroying or returning the object can lead back into
        // these callbacks, and the later takes of a test must go undisturbed.
        g_plan.armed = false;
        switch (g_plan.deed) {
            case Deed::DestroyObject:
                // This component belongs to the object being destroyed, so nothing after the deed
                // uses a member.
                Object::DestroyImmediate(gameObject());
                break;
            case Deed::DestroyManager:
                Object::DestroyImmediate(PoolManager::Instance()->gameObject());
                break;
            case Deed::Throw:
                throw std::runtime_error("the engine will not start");
            case Deed::GiveBack:
                // Starts a return while the take of the same object is still under way.
                PoolManager::Instance()->ReturnToPool(gameObject());
                break;
        }
    }
};

struct SabotageCase {
    const char* name;
    Moment moment;
    Deed deed;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SabotageCase. Failures then show the case by name instead of as raw bytes.
void PrintTo(const SabotageCase& c, std::ostream* os) {
    *os << c.name;
}

class SabotagedPoolTest : public PoolTest, public ::testing::WithParamInterface<SabotageCase> {
protected:
    void SetUp() override {
        PoolTest::SetUp();
        // Added before any clone exists, so that all the clones carry it.
        crate->AddComponent<Saboteur>();
        pool->InitPoolingPrefab(crate, 3);  // the clones' own OnEnable and OnDisable run unarmed
        // Tells whether the manager is still alive, which the raw pool pointer cannot.
        managerRef = pool;
    }
    void TearDown() override {
        // A plan that never struck must not go off while the world is taken down.
        g_plan.armed = false;
        PoolTest::TearDown();
    }
    void Arm() { g_plan = Plan{GetParam().moment, GetParam().deed, true}; }
    bool IsTake() const { return GetParam().moment == Moment::OnEnable || GetParam().moment == Moment::Init; }

    Ref<PoolManager> managerRef;
};

const SabotageCase kReturnSabotage[] = {
    {"BeforeReturnCallbackDestroysTheObject", Moment::BeforeReturn, Deed::DestroyObject},
    {"BeforeReturnCallbackDestroysTheManager", Moment::BeforeReturn, Deed::DestroyManager},
    {"OnDisableDestroysTheObject", Moment::OnDisable, Deed::DestroyObject},
    {"OnDisableDestroysTheManager", Moment::OnDisable, Deed::DestroyManager},
    {"DeInitDestroysTheObject", Moment::DeInit, Deed::DestroyObject},
    {"DeInitDestroysTheManager", Moment::DeInit, Deed::DestroyManager},
};

// The return completes; the destruction follows it, and the pool's counts say nothing is in use.
TEST_P(SabotagedPoolTest, AReturnWhoseCallbackDestroysAtOnce) {
    GameObject* taken = pool->GetFromPool(crate);
    // Allows the check for destruction without touching the raw pointer.
    const Ref<GameObject> object(taken);
    pool->AddBeforeReturnEvent(taken, &Saboteur::BeforeReturn);
    Arm();

    // The call reports success even when its own manager is destroyed on the way.
    EXPECT_TRUE(pool->ReturnToPool(taken));
    if (GetParam().deed == Deed::DestroyManager) {
        EXPECT_FALSE(managerRef);
        // The pool pointer is dead in these cases, so the checks below must not run.
        return;
    }
    EXPECT_FALSE(object);
    EXPECT_EQ(pool->ItemInUseCount, 0);
    EXPECT_EQ(pool->FindPool("Crate")->ItemsInUse(), 0);
    GameObject* next = pool->GetFromPool(crate);
    EXPECT_TRUE(IsAlive(next));
    EXPECT_TRUE(next->activeInHierarchy());
}

// The case name becomes part of the test name, where GoogleTest accepts only letters, digits and
// underscores and requires it to be unique.
INSTANTIATE_TEST_SUITE_P(Returns, SabotagedPoolTest, ::testing::ValuesIn(kReturnSabotage),
                         [](const ::testing::TestParamInfo<SabotageCase>& info) {
                             return std::string(info.param.name);
                         });

// A suite of its own, so the take test runs only with the take cases and the return test only with
// the return cases.
class SabotagedTakeTest : public SabotagedPoolTest {};

const SabotageCase kTakeSabotage[] = {
    {"OnEnableDestroysTheObject", Moment::OnEnable, Deed::DestroyObject},
    {"InitDestroysTheObject", Moment::Init, Deed::DestroyObject},
    {"InitThrows", Moment::Init, Deed::Throw},
    {"InitGivesTheObjectBack", Moment::Init, Deed::GiveBack},
    {"OnEnableGivesTheObjectBack", Moment::OnEnable, Deed::GiveBack},
};

// The caller gets no object, hears why, and the counts stay true: nothing is in use, and what is
// vacant is handed out once each.
TEST_P(SabotagedTakeTest, ATakeWhoseCallbackSpoilsItFails) {
    // SetUp made three, so the spoiled take finds a vacant clone.
    const int vacantBefore = Vacant();
    Arm();
    std::string failure = "no exception";
    std::vector<GameObject*> handed;
    try {
        handed.push_back(pool->GetFromPool(crate));
    } catch (const std::runtime_error& e) {
        failure = e.what();
    }
    const std::string expected = GetParam().deed == Deed::DestroyObject ? "was destroyed while it was taken"
                                 : GetParam().deed == Deed::Throw       ? "the engine will not start"
                                                                        : "went back to pool Crate";
    EXPECT_NE(failure.find(expected), std::string::npos) << failure;
    EXPECT_EQ(pool->ItemInUseCount, 0);
    EXPECT_EQ(pool->FindPool("Crate")->ItemsInUse(), 0);

    // Every object still listed is handed out once, active.
    const int available = GetParam().deed == Deed::DestroyObject ? vacantBefore - 1 : vacantBefore;
    for (int i = 0; i < available; ++i) {
        GameObject* g = pool->GetFromPool(crate);
        EXPECT_TRUE(g->activeInHierarchy());
        EXPECT_EQ(std::count(handed.begin(), handed.end(), g), 0) << "handed out twice";
        handed.push_back(g);
    }
    EXPECT_EQ(pool->ItemInUseCount, static_cast<int>(handed.size()));
    // The total counts the clones made and stays 3 even where one was destroyed. No step runs
    // here, so no refill can add to it.
    EXPECT_EQ(pool->TotalItemsCount, 3) << "no clone was needed";
}

INSTANTIATE_TEST_SUITE_P(Takes, SabotagedTakeTest, ::testing::ValuesIn(kTakeSabotage),
                         [](const ::testing::TestParamInfo<SabotageCase>& info) {
                             return std::string(info.param.name);
                         });

// The take completes: the object was detached from the pool, so it outlives the manager.
TEST_F(PoolTest, AnInitThatDestroysTheManagerStillHandsOutItsObject) {
    crate->AddComponent<Saboteur>();
    pool->InitPoolingPrefab(crate, 2);
    const Ref<PoolManager> manager(pool);
    // Armed after the two clones are made, so the plan is spent on the take below.
    g_plan = Plan{Moment::Init, Deed::DestroyManager, true};
    GameObject* taken = pool->GetFromPool(crate);
    // From here on the raw pool pointer must not be used.
    EXPECT_FALSE(manager);
    EXPECT_TRUE(IsAlive(taken));
    EXPECT_TRUE(taken->activeInHierarchy());
}

TEST_F(PoolTest, DebugListingNamesTheObjectsInUse) {
    pool->IsDebug = true;
    GameManager::ShowDebugs = true;
    LogCapture log;
    pool->GetFromPool(crate);
    StepSeconds(10.5f);
    // The spare clone of the first take is vacant and does not appear in the listing.
    ASSERT_EQ(pool->DebugArray.size(), 1u);
    EXPECT_TRUE(log.Contains(" Crate(Clone)"));
}

}  // namespace
}  // namespace vc
