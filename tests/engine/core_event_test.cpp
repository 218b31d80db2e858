// Event: handlers changing the list while it is raised.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/event.h"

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
