// Object model: callback order, activation, destruction, searches.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/runtime_impl.h"
#include "engine/prelude.h"
#include "support/headless_world.h"

using namespace engine;

namespace {

// The probes append to this one list, so the order of callbacks across different objects can be
// compared as a whole. Take() empties it between the stages of a test.
std::vector<std::string> g_log;

struct Probe : GameBehaviour {
    // Setting executionOrder in the constructor puts it in place before the component can join the
    // phases; a value assigned after AddComponent on an active object comes too late.
    explicit Probe(std::string id = "p", int order = 0) : id(std::move(id)) { executionOrder = order; }
    void Awake() override { g_log.push_back(id + ".Awake"); }
    void OnEnable() override { g_log.push_back(id + ".OnEnable"); }
    void Start() override { g_log.push_back(id + ".Start"); }
    void FixedUpdate() override { g_log.push_back(id + ".FixedUpdate"); }
    void Update() override { g_log.push_back(id + ".Update"); }
    void LateUpdate() override { g_log.push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_log.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(id + ".OnDestroy"); }
    std::string id;
};

// Records Update only; the rest of the phases must not see it.
struct UpdateOnly : GameBehaviour {
    explicit UpdateOnly(std::string id) : id(std::move(id)) {}
    void Update() override { g_log.push_back(id + ".Update"); }
    std::string id;
};

// Overrides nothing, so its callback mask is 0 and it joins no phase list.
struct Idle : GameBehaviour {};

// Outside code can't name the private Update, so this checks that finding the override doesn't
// depend on its being accessible.
class HiddenUpdate : public GameBehaviour {
public:
    int updates = 0;

private:
    void Update() override { ++updates; }
};

class Lifecycle : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        // The list is global and outlives each test, so lines left by an earlier one are dropped
        // here.
        g_log.clear();
    }
    // Every frame after the first holds one fixed step at 1/60 s; most tests leave them out.
    std::vector<std::string> Take(bool withFixed = false) {
        std::vector<std::string> out;
        for (auto& line : g_log) {
            // Fixed-step lines that are filtered out are still lost when the list is cleared, so
            // they can't turn up in a later Take(true).
            if (withFixed || !line.ends_with(".FixedUpdate")) out.push_back(std::move(line));
        }
        g_log.clear();
        return out;
    }
};

using Lines = std::vector<std::string>;

// Fixed steps are 0.02 s apart. One frame reaches 0.0167 s and holds none; the second reaches
// 0.0333 s and the third 0.05 s, passing 0.02 and 0.04, so each of those holds one.
TEST_F(Lifecycle, CallbacksRunInFrameOrder) {
    GameObject* g = GameObject::Create("a");
    g->AddComponent<Probe>("p");
    EXPECT_EQ(Take(true), (Lines{"p.Awake", "p.OnEnable"}));
    Step();  // 1/60 s: no fixed step yet
    EXPECT_EQ(Take(true), (Lines{"p.Start", "p.Update", "p.LateUpdate"}));
    Step();  // 2/60 s: the first fixed step
    EXPECT_EQ(Take(true), (Lines{"p.FixedUpdate", "p.Update", "p.LateUpdate"}));
    // Destroy only books the removal: the object still gets all its callbacks in the next frame
    // before OnDisable and OnDestroy.
    Object::Destroy(g);
    Step();
    EXPECT_EQ(Take(true), (Lines{"p.FixedUpdate", "p.Update", "p.LateUpdate", "p.OnDisable", "p.OnDestroy"}));
}

TEST_F(Lifecycle, ExecutionOrderSortsEachPhase) {
    // The order is read when the component joins the phases: changing it afterwards does nothing.
    GameObject::Create("a")->AddComponent<UpdateOnly>("late")->executionOrder = -100;
    auto* b = GameObject::Create("b");
    // While b is inactive the new component doesn't join the phases, so the -10 written next is in
    // place when SetActive(true) makes it join.
    b->SetActive(false);
    auto* first = b->AddComponent<UpdateOnly>("first");
    first->executionOrder = -10;
    b->SetActive(true);
    auto* c = GameObject::Create("c");
    c->AddComponent<Probe>("high", 100);
    c->AddComponent<Probe>("zero", 0);
    Take();
    Step();
    Lines updates;
    for (const auto& line : Take()) {
        // The dot matters: "zero.LateUpdate" and "zero.FixedUpdate" also end in "Update", but not
        // in ".Update".
        if (line.ends_with(".Update")) updates.push_back(line);
    }
    // The orders as read are first -10, late 0, zero 0 and high 100. The tie at 0 comes out in the
    // order the components were added.
    EXPECT_EQ(updates, (Lines{"first.Update", "late.Update", "zero.Update", "high.Update"}));
}

TEST_F(Lifecycle, OnlyOverriddenCallbacksAreSubscribed) {
    for (int i = 0; i < 10; ++i) GameObject::Create("idle")->AddComponent<Idle>();
    GameObject::Create("u")->AddComponent<UpdateOnly>("u");
    auto& impl = RuntimeAccess::Rt();
    // No frame has run yet: components join their lists when added to an active object, not at the
    // first Step. The ten Idle objects add nothing.
    EXPECT_EQ(impl.updateList.size(), 1u);
    EXPECT_EQ(impl.fixedList.size(), 0u);
    EXPECT_EQ(impl.lateList.size(), 0u);
    EXPECT_EQ(detail::CallbackMaskOf<Idle>(), 0);
}

TEST_F(Lifecycle, PrivateOverridesStillRun) {
    auto* h = GameObject::Create("h")->AddComponent<HiddenUpdate>();
    Step(3);
    EXPECT_EQ(h->updates, 3);
}

TEST_F(Lifecycle, ActivationPropagatesThroughTheHierarchy) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent);
    parent->SetActive(false);
    // The child's own flag is still on; the inactive parent alone holds back Awake.
    child->AddComponent<Probe>("c");
    EXPECT_TRUE(Take().empty()) << "no Awake while the parent is inactive";
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());

    parent->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"c.Awake", "c.OnEnable"}));
    EXPECT_TRUE(child->activeInHierarchy());

    parent->SetActive(false);
    EXPECT_EQ(Take(), (Lines{"c.OnDisable"}));
    Step();
    EXPECT_TRUE(Take().empty()) << "inactive objects get no frame callbacks";

    parent->SetActive(true);
    Step();
    // Start was still owed, because the first activation ended before any frame ran. Awake already
    // ran then and isn't repeated.
    EXPECT_EQ(Take(), (Lines{"c.OnEnable", "c.Start", "c.Update", "c.LateUpdate"}));

    // Moving under an inactive parent deactivates too.
    GameObject* off = GameObject::Create("off");
    off->SetActive(false);
    // SetParent itself applies the new parent's inactive state, so OnDisable comes without a Step.
    child->transform().SetParent(&off->transform());
    EXPECT_EQ(Take(), (Lines{"c.OnDisable"}));
    EXPECT_FALSE(child->activeInHierarchy());
}

TEST_F(Lifecycle, DisabledComponentWaitsForEnable) {
    GameObject* g = GameObject::Create("g");
    g->SetActive(false);
    auto* p = g->AddComponent<Probe>("p");
    p->SetEnabled(false);
    g->SetActive(true);
    Step();
    // Awake depends on the object being active, not on the component being enabled; OnEnable and
    // the frame callbacks need both.
    EXPECT_EQ(Take(), (Lines{"p.Awake"}));
    EXPECT_FALSE(p->isActiveAndEnabled());
    p->SetEnabled(true);
    Step();
    EXPECT_EQ(Take(), (Lines{"p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"}));
    p->SetEnabled(false);
    p->SetEnabled(true);
    EXPECT_EQ(Take(), (Lines{"p.OnDisable", "p.OnEnable"})) << "Start runs only once";
}

// Adds a new object with a Probe from its Update, every frame.
struct Spawner : GameBehaviour {
    void Update() override {
        auto* g = GameObject::Create("spawned");
        // Awake and OnEnable run inside this call, in the middle of the Update phase, while the
        // rest wait for the next frame.
        g->AddComponent<Probe>("s" + std::to_string(count++));
    }
    int count = 0;
};

TEST_F(Lifecycle, AddingDuringUpdateIsSafeAndStartsNextFrame) {
    GameObject::Create("spawner")->AddComponent<Spawner>();
    Step();
    EXPECT_EQ(Take(), (Lines{"s0.Awake", "s0.OnEnable"}));
    Step();
    // In the second frame s0 gets its Start before any Update. The spawner joined earlier than s0,
    // so it makes s1 before s0 updates; s1 then waits for the third frame to start.
    EXPECT_EQ(Take(), (Lines{"s0.Start", "s1.Awake", "s1.OnEnable", "s0.Update", "s0.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent);
    child->AddComponent<Probe>("c");
    // These handles don't keep their objects alive: they turn null once the objects are destroyed,
    // which the checks below rely on.
    Ref<GameObject> parentRef(parent), childRef(child);
    Ref<Probe> probe(child->GetComponent<Probe>());
    Object::Destroy(parent);
    EXPECT_TRUE(parentRef) << "still exists until the frame ends";
    EXPECT_TRUE(IsAlive(child));
    Step();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_FALSE(probe);
    EXPECT_TRUE(childRef == nullptr);
    EXPECT_FALSE(IsAlive(child));
    EXPECT_EQ(GameObject::Find("child"), nullptr);

    // New objects reuse the freed slots; the old handles must stay null.
    for (int i = 0; i < 8; ++i) GameObject::Create("reuse")->AddComponent<Idle>();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(probe);
}

// The second copy of a singleton destroys itself in Awake and must do nothing else.
struct Single : GameBehaviour {
    // Shared by all instances, so it outlives a single test unless the owner clears it in
    // OnDestroy.
    static inline Single* instance = nullptr;
    void Awake() override {
        if (instance != nullptr) {
            // The destruction is deferred, so the duplicate still exists when the Start phase
            // comes; being marked must be enough to keep Start from running.
            Object::Destroy(gameObject());
            return;
        }
        instance = this;
    }
    void Start() override { g_log.push_back("Start"); }
    void OnDestroy() override {
        // Only the owner clears the pointer. Without this check, the dying duplicate would wipe
        // out the first instance's entry.
        if (instance == this) instance = nullptr;
    }
};

struct MakesSingleInFixedUpdate : GameBehaviour {
    void FixedUpdate() override {
        // The two frames stepped by the test can hold more than one fixed step; the flag keeps it
        // to a single duplicate.
        if (!made) GameObject::Create("second")->AddComponent<Single>();
        made = true;
    }
    bool made = false;
};

TEST_F(Lifecycle, SelfDestroyedDuplicateNeverStarts) {
    GameObject::Create("first")->AddComponent<Single>();
    Step();
    EXPECT_EQ(Take(), (Lines{"Start"}));
    GameObject::Create("maker")->AddComponent<MakesSingleInFixedUpdate>();
    Step(2);  // made in a fixed step, before the frame's Start phase
    // A duplicate that had started would have logged "Start" here; the first one already did so in
    // the earlier frame.
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(GameObject::Find("second"), nullptr);
    EXPECT_NE(Single::instance, nullptr);
}

// The checks fall at about 0.45 s and 0.55 s, some three frames of 1/60 s on either side of the
// 0.5 s delay, so the result doesn't hang on the exact frame.
TEST_F(Lifecycle, DelayedDestroyWaitsForGameTime) {
    Ref<GameObject> g(GameObject::Create("g"));
    Object::Destroy(g.get(), 0.5f);
    StepSeconds(0.45f);
    EXPECT_TRUE(g);
    StepSeconds(0.1f);
    EXPECT_FALSE(g);
}

TEST_F(Lifecycle, DestroyingAComponentKeepsTheObject) {
    GameObject* g = GameObject::Create("g");
    auto* p = g->AddComponent<Probe>("p");
    Ref<Probe> ref(p);
    Take();
    // DestroyImmediate runs OnDisable and OnDestroy before it returns, so no Step is needed before
    // the checks.
    Object::DestroyImmediate(p);
    EXPECT_EQ(Take(), (Lines{"p.OnDisable", "p.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(g->GetComponent<Probe>(), nullptr);
    LogCapture log;
    // An object can't be without its Transform: the request is refused with a log line and the
    // object lives on.
    Object::DestroyImmediate(&g->transform());
    EXPECT_TRUE(log.Contains("Transform cannot be removed"));
    EXPECT_TRUE(IsAlive(g));
}

// Destroys another object at once from its Update, mid-phase.
struct Killer : GameBehaviour {
    Ref<GameObject> victim;
    void Update() override { Object::DestroyImmediate(victim.get()); }
};

TEST_F(Lifecycle, ImmediateDestroyDuringAPhaseSkipsTheVictim) {
    // The killer is added first and both have order 0, so its Update runs before the victim's.
    auto* killer = GameObject::Create("k")->AddComponent<Killer>();
    GameObject* victim = GameObject::Create("v");
    victim->AddComponent<Probe>("v");
    killer->victim = victim;
    Take();
    Step();
    // The Start phase is over before the first Update, so v.Start is there; v.Update and
    // v.LateUpdate are not, since the victim is gone before its turn.
    EXPECT_EQ(Take(), (Lines{"v.Start", "v.OnDisable", "v.OnDestroy"}));
}

// Tries to hang new objects under its dying tree.
struct Clinger : GameBehaviour {
    Ref<GameObject> made, moved;
    void OnDestroy() override {
        // The parent asked for is already being destroyed, so the new object is made as a root and
        // outlives the tree.
        made = GameObject::Create("orphan", gameObject());
        GameObject* other = GameObject::Create("other");
        // This request is refused as well, and the object stays the root it was created as. Were
        // it accepted, a live object would hang under a freed parent.
        other->transform().SetParent(&transform());
        moved = other;
    }
};

TEST_F(Lifecycle, NothingCanJoinATreeBeingDestroyed) {
    GameObject* g = GameObject::Create("g");
    auto* c = g->AddComponent<Clinger>();
    Ref<Clinger> ref(c);
    LogCapture log;
    Object::DestroyImmediate(g);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(log.Contains("being destroyed"));
    // Stops the test here on failure, because the next line goes through the pointer Find returns.
    ASSERT_NE(GameObject::Find("orphan"), nullptr) << "made as a root instead";
    EXPECT_EQ(GameObject::Find("orphan")->transform().parent(), nullptr);
    EXPECT_EQ(GameObject::Find("other")->transform().parent(), nullptr);
}

struct Thrower : GameBehaviour {
    void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(Lifecycle, AFailingCallbackIsLoggedAndTheFrameGoesOn) {
    // Added before the other object, so the exception comes first and "u.Update" can only appear
    // if the phase carried on after it.
    GameObject::Create("t")->AddComponent<Thrower>();
    GameObject::Create("u")->AddComponent<UpdateOnly>("u");
    LogCapture log;
    Step();
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_EQ(Take(), (Lines{"u.Update"}));
}

TEST_F(Lifecycle, TemplatesNeverRun) {
    GameObject* t = GameObject::CreateTemplate("prefab");
    t->AddComponent<Probe>("t");
    Step(3);
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(t->activeInHierarchy());
    EXPECT_TRUE(t->isTemplate());
    // This is the default search, which passes over inactive objects in a scene, yet it finds the
    // component although the template isn't active in the hierarchy.
    EXPECT_NE(t->GetComponentInChildren<Probe>(), nullptr) << "a template can still be inspected";
}

TEST_F(Lifecycle, QuitAndPauseReachComponents) {
    struct App : GameBehaviour {
        void OnApplicationPause(bool p) override { g_log.push_back(p ? "paused" : "resumed"); }
        void OnApplicationQuit() override { g_log.push_back("quit"); }
    };
    GameObject::Create("app")->AddComponent<App>();
    runtime->SetPaused(true);
    // Asking for the state already held sends nothing, so two calls with true give a single
    // "paused".
    runtime->SetPaused(true);
    runtime->SetPaused(false);
    Application::Quit();
    EXPECT_TRUE(runtime->quitRequested());
    Step();
    EXPECT_EQ(Take(), (Lines{"paused", "resumed", "quit"}));
}

// Keeps making a successor while it is destroyed; shutting down must still free everything.
struct Respawner : GameBehaviour {
    // Each one destroyed leaves another behind, so a shutdown that simply went on until no object
    // was left would never finish.
    void OnDestroy() override { GameObject::Create("again")->AddComponent<Respawner>(); }
};

TEST(RuntimeShutdown, DestroysEverythingEvenWhenOnDestroyCreates) {
    // Declared outside the block because the Runtime's destructor, at the closing brace, is what
    // runs the OnDestroy calls counted here.
    int destroyed = 0;
    {
        Runtime rt;
        struct Counter : GameBehaviour {
            int* n = nullptr;
            void OnDestroy() override { ++*n; }
        };
        GameObject::Create("a")->AddComponent<Counter>()->n = &destroyed;
        // Being kept across scene loads must not save the object from shutdown: this is the one
        // OnDestroy that is counted.
        GameObject::DontDestroyOnLoad(GameObject::Find("a"));
        GameObject::CreateTemplate("t")->AddComponent<Counter>()->n = &destroyed;
        GameObject::Create("r")->AddComponent<Respawner>();
    }
    EXPECT_EQ(destroyed, 1) << "the template never woke, so it gets no OnDestroy";
    EXPECT_EQ(Runtime::Current(), nullptr);
}

class Search : public HeadlessWorld {};

TEST_F(Search, FindsActiveObjectsByNamePathAndTag) {
    GameObject* ui = GameObject::Create("UI");
    GameObject* canvas = GameObject::Create("Canvas", ui);
    GameObject* game = GameObject::Create("Game", canvas);
    GameObject* hidden = GameObject::Create("Hidden", canvas);
    hidden->SetActive(false);
    game->set_tag("Player");
    // Carries the same tag as Game, so the single result below shows that tag searches pass over
    // templates.
    GameObject::CreateTemplate("Prefab")->set_tag("Player");

    struct Case {
        const char* query;
        GameObject* expected;
    };
    // A leading slash ties the path to a root, so "/Canvas" fails because Canvas lies under UI.
    // Without it the path may start at any depth, which is why "Canvas/Game" matches.
    const Case cases[] = {
        {"Game", game}, {"UI/Canvas/Game", game}, {"/UI/Canvas", canvas}, {"/Canvas", nullptr},
        {"Canvas/Game", game}, {"UI/Canvas/Hidden", nullptr}, {"Hidden", nullptr}, {"Prefab", nullptr},
        {"UI/Nope", nullptr}, {"", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(GameObject::Find(c.query), c.expected) << c.query;

    EXPECT_EQ(GameObject::FindWithTag("Player"), game);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 1u);
    EXPECT_EQ(canvas->transform().Find("Hidden"), &hidden->transform()) << "Transform::Find includes inactive";
}

TEST_F(Search, ComponentLookupsHonourInactive) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root);
    GameObject* b = GameObject::Create("b", root);
    auto* pa = a->AddComponent<Probe>("a");
    auto* pb = b->AddComponent<Probe>("b");
    a->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), pb);
    // With inactive objects included, a wins as the first child; without them the search moves on
    // to b.
    EXPECT_EQ(root->GetComponentInChildren<Probe>(true), pa);
    EXPECT_EQ(root->GetComponentsInChildren<Probe>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Probe>(true), (std::vector<Probe*>{pa, pb}));
    // The upward search begins at the component's own object, so it returns b's Transform rather
    // than root's.
    EXPECT_EQ(pb->GetComponentInParent<Transform>(), &b->transform());
    EXPECT_EQ(Object::FindObjectOfType<Probe>(), pb);
    EXPECT_EQ(Object::FindObjectsOfType<Probe>(true).size(), 2u);
    EXPECT_EQ(pa->name(), "a");
}

TEST(TransformMath, WorldAndLocalRoundTrip) {
    Runtime rt;
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", parent);
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    parent->transform().SetLocalScale({2, 2, 2});
    child->transform().SetLocalPosition({0, 0, 1});
    const Vector3 w = child->transform().position();
    // The local (0, 0, 1) is scaled to (0, 0, 2), turned 90 degrees about y to (2, 0, 0) and moved
    // by 10, giving x = 12 and z = 0.
    EXPECT_NEAR(w.x, 12.0f, 1e-4f);
    EXPECT_NEAR(w.z, 0.0f, 1e-4f);
    // Undoes those steps in reverse: 12 - 10 = 2 along x, turned back onto z, then halved to 1.
    const Vector3 back = parent->transform().InverseTransformPoint(w);
    EXPECT_NEAR(back.z, 1.0f, 1e-4f);

    // Re-parenting keeps the world pose by default, the local one when asked.
    child->transform().SetParent(nullptr);
    EXPECT_NEAR(child->transform().position().x, 12.0f, 1e-4f);
    // The parent's scale of 2 moves into the child's own local scale, so its size in the world
    // stays the same when it is detached.
    EXPECT_NEAR(child->transform().localScale().x, 2.0f, 1e-4f);
    child->transform().SetParent(&parent->transform(), false);
    // With false, the position of 12 it had as a root is kept as its local position, so its place
    // in the world changes.
    EXPECT_NEAR(child->transform().localPosition().x, 12.0f, 1e-4f);

    // A parent cannot go under its own child.
    LogCapture log;
    // Accepting this would close a loop in the hierarchy, so the call is refused with a log line
    // and the parent stays a root.
    parent->transform().SetParent(&child->transform());
    EXPECT_EQ(parent->transform().parent(), nullptr);
    EXPECT_TRUE(log.Contains("own child"));
}

}  // namespace
