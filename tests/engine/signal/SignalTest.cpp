#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/signal/Signal.h"

namespace rr {
namespace {

TEST(Signal, CallsListenersInTheOrderOfAdding) {
    Signal<int> signal;
    std::vector<std::string> calls;
    signal.AddListener([&](int v) { calls.push_back("a" + std::to_string(v)); });
    signal.AddListener([&](int v) { calls.push_back("b" + std::to_string(v)); });
    signal.Invoke(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a3", "b3"}));
    signal.RemoveAllListeners();
    signal.Invoke(4);
    EXPECT_EQ(calls.size(), 2u);
}

TEST(Signal, ListenersAddedDuringInvokeRunFromTheNextInvoke) {
    Signal<> signal;
    int late = 0, early = 0;
    signal.AddListener([&] {
        ++early;
        signal.AddListener([&] { ++late; });
    });
    signal.AddListener([&] { ++early; });
    signal.Invoke();
    EXPECT_EQ(early, 2);
    EXPECT_EQ(late, 0);
    signal.Invoke();
    EXPECT_EQ(late, 1);
}

TEST(Signal, RemovingDuringInvokeSkipsTheListenersNotYetCalled) {
    Signal<> signal;
    int after = 0;
    signal.AddListener([&] { signal.RemoveAllListeners(); });
    signal.AddListener([&] { ++after; });
    signal.Invoke();  // the removing listener's own closure must survive its removal
    EXPECT_EQ(after, 0);
    EXPECT_EQ(signal.ListenerCount(), 0u);
}

}  // namespace
}  // namespace rr
