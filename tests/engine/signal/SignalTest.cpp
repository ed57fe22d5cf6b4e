/*
 * Tests which listeners a Signal calls, and in what order, above all when the list changes in the
 * middle of an Invoke. The listeners are lambdas that record into locals captured by reference, so
 * they must not be called after the test body ends. Additions wait for the next Invoke, while
 * removals and the death of an owner count at once, even for listeners whose turn is still to
 * come.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Object.h"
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
        // The first Invoke adds one late listener that stays silent; the second calls that one and
        // adds another, which waits again. So late ends at 1, not 2.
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

TEST(Signal, ListenersOfADestroyedOwnerAreNeverCalledAndAreDropped) {
    Signal<int> signal;
    auto owner = std::make_unique<Object>();
    std::vector<int> owned, free;
    signal.AddListener(*owner, [&](int v) { owned.push_back(v); });
    signal.AddListener([&](int v) { free.push_back(v); });
    signal.Invoke(1);
    owner.reset();
    // The count leaves out the dead owner's listener although no Invoke has run since the reset.
    EXPECT_EQ(signal.ListenerCount(), 1u);
    signal.Invoke(2);
    EXPECT_EQ(owned, (std::vector<int>{1}));
    EXPECT_EQ(free, (std::vector<int>{1, 2}));
}

TEST(Signal, AnOwnerDestroyedDuringInvokeMissesItsTurn) {
    Signal<> signal;
    auto later = std::make_unique<Object>();
    int calls = 0;
    signal.AddListener([&] { later.reset(); });
    // Its owner dies after the Invoke has begun, so checking for living owners once at the start
    // would not be enough.
    signal.AddListener(*later, [&] { ++calls; });
    signal.Invoke();
    EXPECT_EQ(calls, 0);
}

TEST(Signal, RemovesOneListenerByItsId) {
    Signal<> signal;
    Object owner;
    std::vector<std::string> calls;
    signal.AddListener(owner, [&] { calls.push_back("a"); });
    // Shares its owner with a, so removal by id must leave the owner's other listener in place.
    const ListenerId b = signal.AddListener(owner, [&] { calls.push_back("b"); });
    signal.AddListener([&] { calls.push_back("c"); });
    signal.RemoveListener(b);
    signal.RemoveListener(b);             // twice: nothing more
    signal.RemoveListener(ListenerId{});  // none: nothing
    signal.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(signal.ListenerCount(), 2u);
}

TEST(Signal, AListenerMayRemoveItselfWhileItRuns) {
    Signal<> signal;
    Object owner;
    int calls = 0;
    // Declared before the lambda and captured by reference, because the id exists only once
    // AddListener has returned. The lambda reads it later, during Invoke.
    ListenerId self;
    self = signal.AddListener(owner, [&] {
        ++calls;
        signal.RemoveListener(self);
    });
    signal.Invoke();
    signal.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(signal.ListenerCount(), 0u);
}

}  // namespace
}  // namespace rr
