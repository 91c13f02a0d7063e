#include <gtest/gtest.h>

#include <vector>

#include "platform/Event.h"

namespace cf {
namespace {

TEST(Event, RaisesInSubscriptionOrderAndSurvivesChangesDuringTheRaise) {
    Event<int> event;
    std::vector<int> calls;
    SubscriptionId second = 0;
    SubscriptionId first = event.Subscribe([&](int v) {
        calls.push_back(1 * v);
        event.Unsubscribe(first);   // itself
        event.Unsubscribe(second);  // a later one: must not run in this raise
        event.Subscribe([&](int w) { calls.push_back(4 * w); });  // waits for the next raise
    });
    second = event.Subscribe([&](int v) { calls.push_back(2 * v); });
    event.Subscribe([&](int v) { calls.push_back(3 * v); });
    event.Raise(10);
    EXPECT_EQ(calls, (std::vector<int>{10, 30}));
    calls.clear();
    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<int>{3, 4}));
    EXPECT_FALSE(event.Unsubscribe(first));
    EXPECT_EQ(event.Count(), 2u);
}

}  // namespace
}  // namespace cf
