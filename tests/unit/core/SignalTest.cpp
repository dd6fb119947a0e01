// Signal: listeners in order, each for as long as its Connection lives, and emits that stay
// safe while listeners come, go or take the signal with them.
#include "core/Signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

TEST(Signal, AnEmitWithNoListenerDoesNothing)
{
    Signal<int> signal;
    EXPECT_EQ(signal.listenerCount(), 0u);
    signal.emit(1);
    {
        const auto gone = signal.connect([](int) { FAIL() << "a listener that is gone"; });
    }
    signal.emit(2);
    EXPECT_EQ(signal.listenerCount(), 0u);
}

TEST(Signal, EveryListenerHearsTheArgumentsInTheOrderItConnected)
{
    Signal<int, const std::string&> signal;
    std::vector<std::string> calls;
    std::vector<Signal<int, const std::string&>::Connection> connections;
    for (const char* name : {"a", "b", "c", "d"})
        connections.push_back(signal.connect([&calls, name](int n, const std::string& text) {
            calls.push_back(name + std::to_string(n) + text);
        }));
    EXPECT_TRUE(connections.front().connected());
    signal.emit(7, "x");
    EXPECT_EQ(calls, (std::vector<std::string>{"a7x", "b7x", "c7x", "d7x"}));
    EXPECT_EQ(signal.listenerCount(), 4u);
}

TEST(Signal, ListenersHearInOrderWhileTheirConnectionLives)
{
    Signal<int> signal;
    std::vector<std::string> calls;
    auto first = signal.connect([&](int v) { calls.push_back("first " + std::to_string(v)); });
    {
        const auto second =
            signal.connect([&](int v) { calls.push_back("second " + std::to_string(v)); });
        signal.emit(1);
        EXPECT_EQ(signal.listenerCount(), 2u);
    }
    signal.emit(2);
    first.disconnect();
    EXPECT_FALSE(first.connected());
    signal.emit(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1", "first 2"}));
    EXPECT_EQ(signal.listenerCount(), 0u);
}

TEST(Signal, ListenersMayConnectAndDisconnectDuringAnEmit)
{
    Signal<> signal;
    std::vector<std::string> calls;
    Signal<>::Connection late;
    Signal<>::Connection victim;
    Signal<>::Connection self;
    auto adder = signal.connect([&] {
        calls.push_back("adder");
        if (!late.connected())
            late = signal.connect([&] { calls.push_back("late"); });
        victim.disconnect();
    });
    victim = signal.connect([&] { calls.push_back("victim"); });
    self = signal.connect([&] {
        calls.push_back("self");
        self.disconnect(); // its own slot goes while it runs
    });

    signal.emit();
    EXPECT_EQ(calls, (std::vector<std::string>{"adder", "self"}))
        << "late hears only the next emit";
    calls.clear();
    signal.emit();
    EXPECT_EQ(calls, (std::vector<std::string>{"adder", "late"}));
}

TEST(Signal, AConnectionMayOutliveItsSignal)
{
    Signal<>::Connection kept;
    {
        auto signal = std::make_unique<Signal<>>();
        kept = signal->connect([] {});
        EXPECT_TRUE(kept.connected());
    }
    EXPECT_FALSE(kept.connected());
    kept.disconnect(); // nothing left to disconnect from
}

TEST(Signal, AListenerMayDestroyTheSignalItHears)
{
    auto signal = std::make_unique<Signal<>>();
    int calls = 0;
    const auto first = signal->connect([&] {
        ++calls;
        signal.reset();
    });
    const auto second = signal->connect([&] { ++calls; });
    signal->emit();
    EXPECT_EQ(calls, 2) << "the emit finishes on the list it started with";
}

// A connection moved keeps the listener; one overwritten by another lets its listener go.
TEST(Signal, AMovedConnectionKeepsItsListener)
{
    Signal<> signal;
    std::vector<std::string> calls;
    Signal<>::Connection first = signal.connect([&] { calls.push_back("first"); });
    Signal<>::Connection moved = std::move(first);
    EXPECT_TRUE(moved.connected());
    signal.emit();
    moved = signal.connect([&] { calls.push_back("second"); });
    signal.emit();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(signal.listenerCount(), 1u);
}

// A listener that lets an earlier one go: the earlier one has been called in this emit, and
// is not called in the next.
TEST(Signal, AListenerMayDisconnectOneThatWasAlreadyCalled)
{
    Signal<> signal;
    std::vector<std::string> calls;
    Signal<>::Connection early = signal.connect([&] { calls.push_back("early"); });
    const auto later = signal.connect([&] {
        calls.push_back("later");
        early.disconnect();
    });
    signal.emit();
    signal.emit();
    EXPECT_EQ(calls, (std::vector<std::string>{"early", "later", "later"}));
}

} // namespace
