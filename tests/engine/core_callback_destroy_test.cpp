// DestroyImmediate from inside the callbacks that adding, activating, deactivating, moving,
// destroying, copying, messages, scene unloads and routine stops run. The destruction waits until
// the walk that ran the callback is done and happens before the call that started it returns; every
// OnEnable still meets its OnDisable and every Awake its OnDestroy. The sanitizer build turns any
// freed object the walk still touches into a failure.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/instantiate.h"
#include "engine/core/scene_manager.h"
#include "engine/prelude.h"
#include "support/headless_world.h"

using namespace engine;

namespace {

// Destroys objects from inside the engine's own callbacks and checks that the callbacks stay
// paired. Each case names a trigger, the callback in which the Wrecker strikes, and its victim.
// The fixture builds a small tree, Run fires the trigger and hands back a handle to the victim,
// and the test then checks the handle and the counts. The counts live in the fixture and not in
// the components, so they can still be read once the components are gone.
struct Tally {
    int awake = 0;
    int enable = 0;
    int disable = 0;
    int destroy = 0;
};

// Counts its callbacks; copies (Instantiate) count into the same tally.
struct Witness : GameBehaviour {
    // Keeps a plain pointer, so the tally has to outlive the component and each copy made of it.
    explicit Witness(Tally* t) : tally(t) {}
    void Awake() override { ++tally->awake; }
    void OnEnable() override { ++tally->enable; }
    void OnDisable() override { ++tally->disable; }
    void OnDestroy() override { ++tally->destroy; }
    Tally* tally;
};

// Message and RoutineFrame never pass through At: the first reaches Wreck by name, the second
// works through the guard in a routine's frame.
enum class Hook { Awake, OnEnable, OnDisable, OnDestroy, RoutineFrame, Message };
enum class Victim { OwnObject, Itself, Parent };

// Destroys its victim at once from one chosen callback, one time. With the routine hook, OnEnable
// starts two routines and the first one's frame holds a guard that destroys the victim when freed.
struct Wrecker : GameBehaviour {
    Wrecker(Hook h, Victim v, Tally* t) : hook(h), victim(v), tally(t) {
        // Registered under a name so that SendMessage can call it.
        RegisterInvocable("Wreck", &Wrecker::Wreck);
    }

    // Its destructor does the destroying, so the blow falls while the engine is freeing a routine.
    // The target is a Ref because the victim may already be gone by then.
    struct Guard {
        Ref<Object> target;
        ~Guard() { Object::DestroyImmediate(target.get()); }
    };
    Routine Guarded() {
        // The guard is a local of the coroutine and is destroyed with the frame when the routine
        // is stopped during its wait. The 100 s wait is far longer than the test runs, so the
        // routine never ends by itself.
        Guard guard{VictimObject()};
        co_await WaitForSeconds{100.0f};
    }
    // Leaves a second routine to be stopped next to the one whose guard destroys the owner.
    Routine Idle() { co_await WaitForSeconds{100.0f}; }

    Object* VictimObject() {
        switch (victim) {
            case Victim::OwnObject:
                return gameObject();
            case Victim::Itself:
                return this;
            case Victim::Parent:
                break;
        }
        // An object at the root has no parent, and then there is no victim.
        Transform* parent = transform().parent();
        return parent != nullptr ? parent->gameObject() : nullptr;
    }
    void At(Hook h) {
        if (h == hook) Wreck();
    }
    void Wreck() {
        if (done) return;
        // Set before the destruction, because destroying can run OnDisable and OnDestroy on this
        // same component and lead back here.
        done = true;
        Object::DestroyImmediate(VictimObject());
    }

    void Awake() override {
        ++tally->awake;
        At(Hook::Awake);
    }
    void OnEnable() override {
        ++tally->enable;
        // Uses the same flag so that the routines start only once, even if the component is
        // enabled again.
        if (hook == Hook::RoutineFrame && !done) {
            done = true;
            StartCoroutine(Guarded());
            StartCoroutine(Idle());
        }
        At(Hook::OnEnable);
    }
    void OnDisable() override {
        ++tally->disable;
        At(Hook::OnDisable);
    }
    void OnDestroy() override {
        ++tally->destroy;
        At(Hook::OnDestroy);
    }

    Hook hook;
    Victim victim;
    Tally* tally;
    bool done = false;
};

enum class Trigger {
    AddComponent,
    ActivateParent,
    DeactivateParent,
    MoveUnderInactive,
    DestroyParent,
    DestroyComponent,
    Instantiate,
    SendMessage,
    UnloadScene,
    StopRoutines,
};

struct Case {
    const char* name;
    Trigger trigger;
    Hook hook;
    Victim victim;
};

// GoogleTest finds this by name and prints the case name in failures in place of the raw bytes of
// the struct.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Read a row as trigger, callback, victim. In OnDisableDestroysTheParentOnDeactivation the parent
// is switched off, Holder's OnDisable runs, and it destroys that parent while the parent's own
// SetActive call is still under way.
const Case kCases[] = {
    {"AwakeDestroysItsObjectWhenAdded", Trigger::AddComponent, Hook::Awake, Victim::OwnObject},
    {"OnEnableDestroysItselfWhenAdded", Trigger::AddComponent, Hook::OnEnable, Victim::Itself},
    {"AwakeDestroysTheParentOnActivation", Trigger::ActivateParent, Hook::Awake, Victim::Parent},
    {"OnEnableDestroysItsObjectOnActivation", Trigger::ActivateParent, Hook::OnEnable, Victim::OwnObject},
    {"OnDisableDestroysItsObjectOnDeactivation", Trigger::DeactivateParent, Hook::OnDisable,
     Victim::OwnObject},
    {"OnDisableDestroysTheParentOnDeactivation", Trigger::DeactivateParent, Hook::OnDisable, Victim::Parent},
    {"OnDisableDestroysItsObjectWhenMovedUnderAnInactiveParent", Trigger::MoveUnderInactive, Hook::OnDisable,
     Victim::OwnObject},
    {"OnDisableDestroysItsObjectWhileTheParentIsDestroyed", Trigger::DestroyParent, Hook::OnDisable,
     Victim::OwnObject},
    {"OnDisableDestroysItsObjectWhenRemoved", Trigger::DestroyComponent, Hook::OnDisable, Victim::OwnObject},
    {"OnDestroyDestroysTheParentWhenRemoved", Trigger::DestroyComponent, Hook::OnDestroy, Victim::Parent},
    {"OnDestroyDestroysItselfWhenRemoved", Trigger::DestroyComponent, Hook::OnDestroy, Victim::Itself},
    {"AwakeDestroysTheCopyWhenInstantiated", Trigger::Instantiate, Hook::Awake, Victim::Parent},
    {"OnEnableDestroysItsObjectWhenInstantiated", Trigger::Instantiate, Hook::OnEnable, Victim::OwnObject},
    {"AMessageDestroysItsObject", Trigger::SendMessage, Hook::Message, Victim::OwnObject},
    {"OnDisableDestroysTheParentWhenTheSceneUnloads", Trigger::UnloadScene, Hook::OnDisable, Victim::Parent},
    {"ARoutineFrameDestroysItsObjectOnDeactivation", Trigger::DeactivateParent, Hook::RoutineFrame,
     Victim::OwnObject},
    {"ARoutineFrameDestroysItsObjectWhenStopped", Trigger::StopRoutines, Hook::RoutineFrame,
     Victim::OwnObject},
};

class DestroyInCallback : public HeadlessWorld, public ::testing::WithParamInterface<Case> {
protected:
    // Parent [Witness] -> Holder [Wrecker, Witness] -> Leaf [Witness]; a template when copied.
    void Build(bool asTemplate, bool withWrecker) {
        const Case& c = GetParam();
        parent = asTemplate ? GameObject::CreateTemplate("Parent") : GameObject::Create("Parent");
        // Switched off before any component is added, so that Awake and OnEnable wait for the
        // trigger and do not run during the build.
        if (c.trigger == Trigger::ActivateParent) parent->SetActive(false);
        parent->AddComponent<Witness>(&tallies[0]);
        holder = GameObject::Create("Holder", parent);
        // Added before Holder's Witness and the Leaf, so the walk still has a component and a
        // child ahead of it when the Wrecker strikes.
        if (withWrecker) wrecker = holder->AddComponent<Wrecker>(c.hook, c.victim, &tallies[1]);
        holder->AddComponent<Witness>(&tallies[2]);
        GameObject::Create("Leaf", holder)->AddComponent<Witness>(&tallies[3]);
    }

    // Runs the trigger; returns the victim (the copy's, for Instantiate) as it was beforehand.
    Ref<Object> Run() {
        const Case& c = GetParam();
        auto victimOf = [&](GameObject* root, Wrecker* w) -> Ref<Object> {
            switch (c.victim) {
                case Victim::OwnObject:
                    return w != nullptr ? Ref<Object>(w->gameObject()) : Ref<Object>(holder);
                case Victim::Itself:
                    return Ref<Object>(w);
                case Victim::Parent:
                    break;
            }
            return Ref<Object>(root);
        };
        switch (c.trigger) {
            case Trigger::AddComponent: {
                // Built without a Wrecker, since adding it is the trigger.
                Build(false, false);
                const Ref<Object> victim =
                    c.victim == Victim::Parent ? Ref<Object>(parent) : Ref<Object>(holder);
                Wrecker* added = holder->AddComponent<Wrecker>(c.hook, c.victim, &tallies[1]);
                EXPECT_TRUE(added == nullptr || IsAlive(added))
                    << "a destroyed component is handed back as null";
                // When the component destroys itself, no handle could be taken beforehand. A null
                // return makes an empty handle, which the test reads as gone.
                return c.victim == Victim::Itself ? Ref<Object>(added) : victim;
            }
            case Trigger::Instantiate: {
                Build(true, true);
                GameObject* copy = Instantiate(parent);
                EXPECT_TRUE(copy == nullptr || IsAlive(copy)) << "a destroyed copy is handed back as null";
                // The parent of the copied Holder is the root of the copy, so the whole copy goes
                // and the caller must get null.
                if (c.victim == Victim::Parent) {
                    EXPECT_EQ(copy, nullptr);
                }
                if (copy == nullptr) return Ref<Object>();
                // The root survives when the copied Holder is the victim. Find must no longer see
                // that Holder, and if it does, the returned handle makes the test fail.
                Transform* copiedHolder = copy->transform().Find("Holder");
                return copiedHolder != nullptr ? Ref<Object>(copiedHolder->gameObject()) : Ref<Object>();
            }
            default:
                break;
        }
        Build(false, true);
        // Taken before the trigger fires, because afterwards the raw pointers may point at freed
        // objects.
        const Ref<Object> victim = victimOf(parent, wrecker);
        switch (c.trigger) {
            case Trigger::ActivateParent:
                parent->SetActive(true);
                break;
            case Trigger::DeactivateParent:
                parent->SetActive(false);
                break;
            case Trigger::MoveUnderInactive: {
                GameObject* off = GameObject::Create("Off");
                off->SetActive(false);
                // Holder stays active itself but becomes inactive through its new parent, which is
                // what runs OnDisable.
                holder->transform().SetParent(&off->transform());
                break;
            }
            case Trigger::DestroyParent:
                Object::DestroyImmediate(parent);
                break;
            case Trigger::DestroyComponent:
                Object::DestroyImmediate(wrecker);
                break;
            case Trigger::SendMessage:
                holder->SendMessage("Wreck");
                break;
            case Trigger::UnloadScene:
                // The next scene is empty, so no new objects mix into the counts.
                SceneManager::RegisterScene("Next", [] {});
                SceneManager::LoadScene("Next");
                Step();
                break;
            case Trigger::StopRoutines:
                // Stopping frees the routine frames, and with them the guard that destroys Holder.
                wrecker->StopAllCoroutines();
                break;
            default:
                break;
        }
        return victim;
    }

    GameObject* parent = nullptr;
    GameObject* holder = nullptr;
    Wrecker* wrecker = nullptr;
    // In order: parent, wrecker, holder's witness, leaf. The names in the test below follow the
    // same order.
    Tally tallies[4];
};

TEST_P(DestroyInCallback, TheVictimGoesOnceTheWalkIsDone) {
    const Ref<Object> victim = Run();
    // Checked before the next Step, so a destruction put off until the end of the frame would
    // fail.
    EXPECT_FALSE(victim) << "destroyed before the call that ran the callback returns";
    Step();
    const char* names[] = {"parent", "wrecker", "holder", "leaf"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(names[i]);
        const Tally& t = tallies[i];
        // Holds for Instantiate too, where template and copy count into one tally: if both woke,
        // the count would be 2.
        EXPECT_LE(t.awake, 1);
        EXPECT_LE(t.destroy, t.awake) << "OnDestroy once, and only after Awake";
        EXPECT_LE(t.disable, t.enable);
        // A component that survives enabled may be one OnEnable ahead, such as 1 against 0. A
        // destroyed one must be even.
        EXPECT_GE(t.disable, t.enable - 1);
        if (t.destroy == 1) {
            EXPECT_EQ(t.disable, t.enable) << "a destroyed component was disabled first";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, DestroyInCallback, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // GoogleTest needs these names to be unique and made of letters and
                             // digits, which is why the case names are single words.
                             return std::string(info.param.name);
                         });

// Plain code, and the frame phases, still destroy at once.
struct Remover : GameBehaviour {
    Ref<GameObject> victim;
    bool goneInUpdate = false;
    void Update() override {
        Object::DestroyImmediate(victim.get());
        // Read in the same Update, straight after the call, so a destruction delayed even to the
        // end of the phase leaves this false.
        goneInUpdate = !victim;
    }
};

TEST(DestroyImmediate, IsImmediateOutsideTheWalks) {
    Runtime rt;
    Ref<GameObject> plain(GameObject::Create("plain"));
    Object::DestroyImmediate(plain.get());
    EXPECT_FALSE(plain);

    auto* remover = GameObject::Create("remover")->AddComponent<Remover>();
    // Set before the first Step, since the result is read after just one Update.
    remover->victim = GameObject::Create("victim");
    rt.Step();
    EXPECT_TRUE(remover->goneInUpdate);
}

}  // namespace
