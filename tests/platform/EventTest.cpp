/*
 * Checks how an event treats its handlers when the list changes during a raise, and how a
 * subscription handle controls the life of one handler. The handlers add distinct numbers to a
 * list or a sum, so the result shows which of them ran.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/Event.h"

namespace cf {
namespace {

TEST(Event, RaisesInSubscriptionOrderAndSurvivesChangesDuringTheRaise) {
    Event<int> event;
    std::vector<int> calls;
    Subscription first;
    Subscription second;
    Subscription added;
    first = event.Subscribe([&](int v) {
        calls.push_back(1 * v);
        first.Reset();   // itself
        second.Reset();  // a later one: must not run in this raise
        added =
            event.Subscribe([&](int w) { calls.push_back(4 * w); });  // waits for the next raise
    });
    second = event.Subscribe([&](int v) { calls.push_back(2 * v); });
    Subscription third = event.Subscribe([&](int v) { calls.push_back(3 * v); });
    event.Raise(10);
    EXPECT_EQ(calls, (std::vector<int>{10, 30}));
    calls.clear();
    event.Raise(1);
    // With v = 1 the third handler gives 3 and the one added during the first raise gives 4. These
    // two are also the count of 2 below.
    EXPECT_EQ(calls, (std::vector<int>{3, 4}));
    EXPECT_FALSE(first.Active());
    EXPECT_EQ(event.Count(), 2u);
}

TEST(Subscription, EndsWithItsOwnerAndOutlivesItsEventHarmlessly) {
    int calls = 0;
    Event<> event;
    {
        Subscription scoped = event.Subscribe([&] { ++calls; });
        Subscription moved = std::move(scoped);
        EXPECT_FALSE(scoped.Active());
        event.Raise();
        EXPECT_TRUE(moved.Active());
    }
    event.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.Count(), 0u);

    Subscription replaced = event.Subscribe([&] { calls += 10; });
    replaced = event.Subscribe([&] { calls += 100; });
    event.Raise();
    // The earlier 1 plus 100: assigning over the handle dropped the old handler, whose 10 would
    // show in the sum.
    EXPECT_EQ(calls, 101);

    auto dying = std::make_unique<Event<>>();
    Subscription orphan = dying->Subscribe([&] { ++calls; });
    dying.reset();
    EXPECT_FALSE(orphan.Active());
    orphan.Reset();
}

}  // namespace
}  // namespace cf
