// Routines and delayed calls: every wait kind, nesting, stopping, and Invoke by name.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/prelude.h"
#include "support/headless_world.h"

using namespace engine;

namespace {

// Runs whatever routine a test hands it and notes the frame of each step.
struct Runner : GameBehaviour {
    // Entries read "what@frame", so "begin@0" was noted before the first Step. Tests compare whole
    // strings, which checks order and timing together.
    std::vector<std::string> log;
    bool ready = false;
    void Note(const std::string& what) { log.push_back(what + "@" + std::to_string(Time::frameCount())); }
};

class Routines : public HeadlessWorld {
protected:
    Runner* MakeRunner(const char* name = "runner") { return GameObject::Create(name)->AddComponent<Runner>(); }
};

// The wait runs as a nested routine, so "end" is noted only once the inner routine has resumed and
// finished. The function is taken by value because a coroutine copies its parameters into its
// frame; a reference to the caller's temporary would dangle after the first suspension.
Routine WaitOnce(Runner* r, std::function<Routine(Runner*)> wait) {
    r->Note("begin");
    co_await wait(r);
    r->Note("end");
}

Routine Seconds(Runner*) { co_await WaitForSeconds{0.5f}; }
Routine Realtime(Runner*) { co_await WaitForSecondsRealtime{0.5f}; }
Routine Next(Runner*) { co_await NextFrame{}; }
Routine EndOfFrame(Runner*) { co_await WaitForEndOfFrame{}; }
Routine Fixed(Runner*) { co_await WaitForFixedUpdate{}; }
// The lambda captures the pointer, not the flag, so each check reads the current value of ready.
Routine Until(Runner* r) { co_await WaitUntil{[r] { return r->ready; }}; }
// The condition is negated, so this wait ends on the same change of ready as Until and shares its
// expected frame.
Routine While(Runner* r) { co_await WaitWhile{[r] { return !r->ready; }}; }

TEST_F(Routines, EveryWaitKindResumesOnItsFrame) {
    struct Case {
        const char* name;
        Routine (*wait)(Runner*);
        int endFrame;  // started before frame 1
    };
    // Frames last 1/60 s, so 0.5 s takes 30 of them. For the fixed step, one frame accumulates
    // 0.0167 s, short of 0.02 s; two make 0.0333 s, enough for one step.
    const Case cases[] = {
        {"seconds", &Seconds, 30},     // 30 frames of 1/60 s
        {"realtime", &Realtime, 30},
        {"next frame", &Next, 1},      // started between frames: the next frame's Update
        {"end of frame", &EndOfFrame, 1},
        {"fixed step", &Fixed, 2},     // the first fixed step comes with frame 2
        {"until", &Until, 5},          // ready set in frame 5 below
        {"while", &While, 5},
    };
    for (const Case& c : cases) {
        runtime.reset();  // each case starts from frame 0 with an empty fixed-step accumulator
        // Assigning without the reset above would construct the new Runtime while the old one was
        // still alive.
        runtime = std::make_unique<Runtime>();
        Runner* r = MakeRunner(c.name);
        r->StartCoroutine(WaitOnce(r, c.wait));
        // 40 frames outlast the longest expected wait of 30, so a routine that is late still gets
        // to write its "end" and shows the wrong frame.
        for (int f = 1; f <= 40; ++f) {
            Step();
            if (f == 4) r->ready = true;  // seen from frame 5 on
        }
        // A fatal check, because log[1] is read next and exists only if the wait ended.
        ASSERT_EQ(r->log.size(), 2u) << c.name;
        EXPECT_EQ(r->log[1], "end@" + std::to_string(c.endFrame)) << c.name;
    }
}

// Spans one frame boundary: the first note comes in the frame that awaits it, the second in the
// next.
Routine Child(Runner* r) {
    r->Note("child begin");
    co_await NextFrame{};
    r->Note("child end");
}

// Awaiting costs no frame of its own: when the first child ends in frame 1, the parent resumes and
// the second child begins, all in that same frame.
Routine Parent(Runner* r) {
    r->Note("parent begin");
    co_await Child(r);
    r->Note("parent after child");
    co_await Child(r);
    r->Note("parent end");
}

TEST_F(Routines, AwaitedRoutineRunsToItsEnd) {
    Runner* r = MakeRunner();
    r->StartCoroutine(Parent(r));
    EXPECT_EQ(r->log, (std::vector<std::string>{"parent begin@0", "child begin@0"})) << "runs at once to the first wait";
    // The routine is done in frame 2; the third frame shows that nothing runs after the end.
    Step(3);
    EXPECT_EQ(r->log, (std::vector<std::string>{"parent begin@0", "child begin@0", "child end@1", "parent after child@1",
                                                "child begin@1", "child end@2", "parent end@2"}));
}

// Logs in every frame and never returns, so a log that stops growing means the routine was stopped
// from outside.
Routine Forever(Runner* r) {
    for (;;) {
        r->Note("tick");
        co_await Child(r);  // a nested frame is live whenever it is stopped
    }
}

TEST_F(Routines, DeactivationAndDestructionStopRoutines) {
    Runner* r = MakeRunner();
    r->StartCoroutine(Forever(r));
    Step(2);
    r->gameObject()->SetActive(false);
    // Counted after the deactivation, so the entries of the first two frames don't matter.
    const auto count = r->log.size();
    Step(3);
    EXPECT_EQ(r->log.size(), count) << "stopped by deactivation";
    r->gameObject()->SetActive(true);
    Step(3);
    EXPECT_EQ(r->log.size(), count) << "not restarted by activation";

    // The same component can start a new routine after its earlier one was stopped. Nothing is
    // expected of the log here: both Forever and the Child inside it are suspended when the object
    // goes, and both frames have to be freed.
    r->StartCoroutine(Forever(r));
    Object::Destroy(r->gameObject());
    Step();  // frames freed with the object: the sanitizer build checks for leaks
}

TEST_F(Routines, DisablingTheComponentDoesNotStopThem) {
    Runner* r = MakeRunner();
    r->StartCoroutine(Forever(r));
    r->SetEnabled(false);
    // Taken after disabling, so any growth comes from frames in which the component was disabled.
    const auto count = r->log.size();
    Step(2);
    EXPECT_GT(r->log.size(), count);
}

TEST_F(Routines, StopCoroutineStopsOnlyThatOne) {
    Runner* r = MakeRunner();
    // Both runners run the same routine function, so the handle is what tells the two apart.
    Coroutine a = r->StartCoroutine(Forever(r));
    Runner* other = MakeRunner("other");
    other->StartCoroutine(Forever(other));
    r->StopCoroutine(a);
    // Each start has already logged "tick" and "child begin"; the counts are taken here so that
    // only later frames are judged.
    const auto mine = r->log.size();
    const auto theirs = other->log.size();
    Step(2);
    EXPECT_EQ(r->log.size(), mine);
    EXPECT_GT(other->log.size(), theirs);
    other->StopAllCoroutines();
    const auto stopped = other->log.size();
    Step(2);
    EXPECT_EQ(other->log.size(), stopped);
}

// Stops itself from inside its own resume, when its frame is still executing and can't be freed
// yet. So "b" is still noted, and the end comes at the next wait.
Routine StopsItself(Runner* r) {
    r->Note("a");
    co_await NextFrame{};
    r->StopAllCoroutines();
    r->Note("b");  // the current resume finishes; the routine then ends
    co_await NextFrame{};
    r->Note("never");
}

// Throws after a wait, so the exception is raised while a Step resumes the routine, not inside
// StartCoroutine.
Routine Throws(Runner* r) {
    r->Note("a");
    co_await NextFrame{};
    throw std::runtime_error("routine boom");
}

TEST_F(Routines, SelfStopAndFailureEndTheRoutine) {
    Runner* r = MakeRunner();
    r->StartCoroutine(StopsItself(r));
    Step(3);
    EXPECT_EQ(r->log, (std::vector<std::string>{"a@0", "b@1"}));

    Runner* t = MakeRunner("thrower");
    LogCapture log;
    t->StartCoroutine(Throws(t));
    // An exception that escaped from Step would fail the test here; it has to end up as a log
    // message instead.
    Step(3);
    EXPECT_TRUE(log.Contains("routine boom"));
}

TEST_F(Routines, InactiveObjectStartsNothing) {
    Runner* r = MakeRunner();
    r->gameObject()->SetActive(false);
    LogCapture log;
    Coroutine c = r->StartCoroutine(Child(r));
    // A refused start gives back a handle that tests false.
    EXPECT_FALSE(c);
    // Child(r) is called before StartCoroutine is entered, so the empty log also shows that
    // creating a routine runs none of its body.
    EXPECT_TRUE(r->log.empty());
    EXPECT_TRUE(log.Contains("inactive"));
}

Routine TimedTicks(Runner* r) {
    for (;;) {
        co_await WaitForSeconds{0.1f};
        r->Note("scaled");
    }
}

Routine RealTicks(Runner* r) {
    for (;;) {
        co_await WaitForSecondsRealtime{0.1f};
        r->Note("real");
    }
}

TEST_F(Routines, TimeScaleZeroStopsScaledWaitsOnly) {
    Runner* r = MakeRunner();
    r->StartCoroutine(TimedTicks(r));
    r->StartCoroutine(RealTicks(r));
    // Set after both routines have started, so the waits it acts on are already pending.
    Time::SetTimeScale(0.0f);
    StepSeconds(1.0f);
    int scaled = 0, real = 0;
    // The conditional picks one of the two counters itself, and the increment applies to that one.
    for (const auto& line : r->log) (line.starts_with("scaled") ? scaled : real)++;
    EXPECT_EQ(scaled, 0);
    // Ten waits of 0.1 s fit into 1 s; 9 leaves room for waits that end a frame late.
    EXPECT_GE(real, 9);
}

// Delayed calls by name.
struct Caller : GameBehaviour {
    // Names are tied to methods in the constructor, so they are known before a test can call
    // Invoke on the component.
    Caller() {
        RegisterInvocable("Ping", &Caller::Ping);
        RegisterInvocable("Stop", &Caller::Stop);
    }
    void Ping() { pings.push_back(Time::frameCount()); }
    // Cancels by name, so a pending call of another method is left alone.
    void Stop() { CancelInvoke("Ping"); }
    std::vector<int> pings;
};

class Invokes : public HeadlessWorld {};

TEST_F(Invokes, InvokeRunsOnceAfterTheDelay) {
    auto* c = GameObject::Create("c")->AddComponent<Caller>();
    // 0.5 s at 1/60 s a frame is due in frame 30.
    c->Invoke("Ping", 0.5f);
    EXPECT_TRUE(c->IsInvoking("Ping"));
    // Without a name it asks whether any call is pending.
    EXPECT_TRUE(c->IsInvoking());
    StepSeconds(1.0f);
    EXPECT_EQ(c->pings, (std::vector<int>{30}));
    EXPECT_FALSE(c->IsInvoking("Ping"));
}

TEST_F(Invokes, RepeatingUntilCancelled) {
    auto* c = GameObject::Create("c")->AddComponent<Caller>();
    // A delay of 0 means the next frame, not at once, hence the 1. Then 0.25 s is frame 15 and 0.5
    // s frame 30. Stop falls due around frame 36, before the next Ping at 0.75 s, frame 45.
    c->InvokeRepeating("Ping", 0.0f, 0.25f);
    c->Invoke("Stop", 0.6f);
    StepSeconds(2.0f);
    EXPECT_EQ(c->pings, (std::vector<int>{1, 15, 30})) << "0, 0.25, 0.5 s; cancelled at 0.6 s";
    // Stop was a single call and has run, so neither name is pending any more.
    EXPECT_FALSE(c->IsInvoking());
}

TEST_F(Invokes, SurviveDeactivationEndWithDestruction) {
    auto* c = GameObject::Create("c")->AddComponent<Caller>();
    c->Invoke("Ping", 0.1f);
    c->gameObject()->SetActive(false);
    // 12 frames, well past the sixth, in which the call is due.
    StepSeconds(0.2f);
    EXPECT_EQ(c->pings.size(), 1u) << "a delayed call outlives deactivation";

    auto* d = GameObject::Create("d")->AddComponent<Caller>();
    d->InvokeRepeating("Ping", 0.1f, 0.1f);
    // The first call is still pending here, and the half second below passes several of its due
    // times.
    Object::Destroy(d->gameObject());
    StepSeconds(0.5f);  // the sanitizer build catches a call on the freed component
}

TEST_F(Invokes, UnknownNamesWarnAndSendMessageCallsByName) {
    auto* c = GameObject::Create("c")->AddComponent<Caller>();
    LogCapture log;
    c->Invoke("Nope", 0.1f);
    // The warning comes from Invoke itself, with no frame stepped, and nothing is left pending.
    EXPECT_TRUE(log.Contains("Nope"));
    EXPECT_FALSE(c->IsInvoking());
    c->gameObject()->SendMessage("Ping");
    // SendMessage calls at once: no Step lies between it and this check.
    EXPECT_EQ(c->pings.size(), 1u);
    c->gameObject()->SendMessage("Missing");
    EXPECT_TRUE(log.Contains("Missing"));
}

}  // namespace
