/*
 * Subscribes small recording callbacks to the log and to the task failure channel, sends reports
 * through each, and checks what the callbacks collected. Each subscription is ended by its id
 * before the test returns, since the callbacks hold references to locals.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/Log.h"

namespace rr {
namespace {

struct Entry {
    std::string message;
    bool hasTrace;
    LogType type;
};

TEST(Log, DeliversMessagesFromAnyThreadToSubscribers) {
    std::mutex mutex;
    std::vector<Entry> entries;
    const int id = Log::Subscribe([&](const std::string& m, const std::string& trace, LogType t) {
        // The callback can run on the worker's thread, so the shared vector is guarded.
        std::lock_guard lock(mutex);
        entries.push_back({m, !trace.empty(), t});
    });
    Log::Info("hello");
    // Joined at once, so the worker's message is sent before "broken" and the indices below hold.
    std::thread([] { Log::Warning("from a worker"); }).join();
    Log::Error("broken");
    Log::Unsubscribe(id);
    Log::Info("unheard");

    // Three, not four: "unheard" came after Unsubscribe. Fatal on mismatch, as the lines below
    // index the entries.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].type, LogType::Log);
    EXPECT_EQ(entries[1].message, "from a worker");
    EXPECT_EQ(entries[1].type, LogType::Warning);
    EXPECT_EQ(entries[2].type, LogType::Error);
#if defined(__GLIBC__)
    EXPECT_TRUE(entries[2].hasTrace);
#endif
}

TEST(Log, ExceptionsCarryTheirNestedCauses) {
    try {
        try {
            throw std::runtime_error("disk full");
        } catch (...) {
            // Called inside the handler, where the current exception, "disk full", becomes the
            // nested cause.
            std::throw_with_nested(std::runtime_error("save failed"));
        }
    } catch (const std::exception& e) {
        EXPECT_EQ(Log::Describe(e), "save failed ---> disk full");
    }
}

TEST(Log, ReportsUnobservedTaskFailures) {
    std::string seen;
    const int id = UnobservedTaskFailures::Subscribe(
        [&](const std::string& sender, const std::string& failure) {
            seen = sender + ": " + failure;
        });
    UnobservedTaskFailures::Report("SceneLoader", std::runtime_error("content missing"));
    UnobservedTaskFailures::Unsubscribe(id);
    EXPECT_EQ(seen, "SceneLoader: content missing");
}

}  // namespace
}  // namespace rr
