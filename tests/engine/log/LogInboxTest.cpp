/*
 * Drives the log from several threads and checks what an inbox hands back. Messages and task
 * failures share one list, with what was reported first at the front, and taking the list empties
 * it. An inbox hears what is reported between its construction and its destruction. The fixture
 * switches the log's echo off for each test and on afterwards.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "engine/log/LogInbox.h"

namespace rr {
namespace {

struct LogInboxTest : ::testing::Test {
    LogInboxTest() { Log::SetEcho(false); }
    ~LogInboxTest() override { Log::SetEcho(true); }
};

TEST_F(LogInboxTest, HoldsWhatAnyThreadReportsUntilTheMainThreadTakesIt) {
    LogInbox inbox;
    Log::Info("on the main thread");
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([w] {
            for (int i = 0; i < 100; ++i)
                Log::Warning("worker " + std::to_string(w) + " " + std::to_string(i));
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    UnobservedTaskFailures::Report("loader", std::runtime_error("no level file"));

    const auto entries = inbox.Take();
    // One message from the main thread, 4 * 100 from the workers and one task failure.
    ASSERT_EQ(entries.size(), 402u);
    EXPECT_EQ(std::get<LogInbox::Message>(entries.front()).condition, "on the main thread");
    // Each worker's messages keep their order.
    std::vector<int> next(4, 0);
    for (std::size_t i = 1; i < 401; ++i) {
        const auto& message = std::get<LogInbox::Message>(entries[i]);
        EXPECT_EQ(message.type, LogType::Warning);
        // "worker " is 7 characters long, so index 7 is the worker's digit; this needs worker
        // numbers below 10.
        const int w = message.condition[7] - '0';
        EXPECT_EQ(message.condition, "worker " + std::to_string(w) + " " + std::to_string(next[w]));
        ++next[w];
    }
    const auto& failure = std::get<LogInbox::TaskFailure>(entries.back());
    EXPECT_EQ(failure.sender, "loader");
    EXPECT_EQ(failure.failure, "no level file");
    EXPECT_TRUE(inbox.Take().empty());
}

TEST_F(LogInboxTest, HearsNothingOnceGone) {
    std::thread worker;
    {
        LogInbox inbox;
        // A worker still writing while the inbox goes away must not reach freed memory.
        worker = std::thread([] {
            for (int i = 0; i < 2000; ++i)
                Log::Info("late");
        });
    }
    // Joined before the next inbox exists, so no "late" message can be counted in it.
    worker.join();
    LogInbox fresh;
    Log::Info("heard");
    EXPECT_EQ(fresh.Take().size(), 1u);
}

}  // namespace
}  // namespace rr
