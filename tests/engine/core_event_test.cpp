// Event: handlers changing the list while it is raised, or destroying the event's owner.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/event.h"
#include "engine/core/runtime.h"
#include "engine/prelude.h"

using engine::Event;

TEST(EventList, HandlersMayRemoveAndAddDuringInvoke) {
    Event<int> e;
    std::vector<int> calls;
    int second = 0;
    const int first = e.Add([&](int v) {
        calls.push_back(v);
        e.Remove(first);   // itself
        e.Remove(second);  // a later one: skipped at once
        e.Add([&](int w) { calls.push_back(100 + w); });  // waits for the next Invoke
    });
    second = e.Add([&](int v) { calls.push_back(-v); });
    e.Invoke(1);
    EXPECT_EQ(calls, (std::vector<int>{1}));
    EXPECT_EQ(e.Count(), 1);
    e.Invoke(2);
    EXPECT_EQ(calls, (std::vector<int>{1, 102}));
    EXPECT_FALSE(e.Remove(first));
}

TEST(EventList, CopiesStartEmptyAndClearDuringInvokeIsSafe) {
    Event<> e;
    int n = 0;
    e.Add([&] { ++n; });
    Event<> copy = e;
    EXPECT_EQ(copy.Count(), 0);
    copy.Invoke();
    EXPECT_EQ(n, 0);
    e.Add([&] { e.Clear(); });
    e.Add([&] { ++n; });
    e.Invoke();
    EXPECT_EQ(n, 1);
    EXPECT_EQ(e.Count(), 0);
}

namespace {
struct Bell : engine::GameBehaviour {
    Event<> rung;
};
}  // namespace

// A handler that destroys the event's own object at once: the rest still run on a live list, and
// the object is gone once the event has been raised.
TEST(EventList, AHandlerMayDestroyTheEventsOwner) {
    engine::Runtime rt;
    engine::GameObject* g = engine::GameObject::Create("bell");
    Bell* bell = g->AddComponent<Bell>();
    const engine::Ref<engine::GameObject> alive(g);
    int later = 0;
    bell->rung.Add([g] { engine::Object::DestroyImmediate(g); });
    bell->rung.Add([&] { ++later; });
    bell->rung.Invoke();
    EXPECT_EQ(later, 1);
    EXPECT_FALSE(alive);
}
