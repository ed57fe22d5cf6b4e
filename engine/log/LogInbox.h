#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include "engine/log/Log.h"

namespace rr {

/// Gathers what the log stream and the unobserved task failures report, from whichever thread
/// reports it, for the main thread to take once a frame: the way for main-thread objects (UI,
/// routines) to hear messages of other threads without a lock of their own.
class LogInbox {
public:
    /// A message of the log stream.
    struct Message {
        std::string condition;
        std::string stackTrace;
        LogType type = LogType::Log;
    };
    /// A background task failed and nobody observed it.
    struct TaskFailure {
        std::string sender;
        std::string failure;
    };
    using Entry = std::variant<Message, TaskFailure>;

    /// Starts listening to both streams.
    LogInbox();
    /// Stops listening; a report under way on another thread still lands safely.
    ~LogInbox();
    LogInbox(const LogInbox&) = delete;
    LogInbox& operator=(const LogInbox&) = delete;

    /// Everything reported since the last call, oldest first.
    std::vector<Entry> Take();

private:
    struct Queue {
        std::mutex mutex;
        std::vector<Entry> entries;
        void Push(Entry entry);
    };
    // Shared with the subscriptions, so a report racing the destructor has a queue to land in.
    std::shared_ptr<Queue> _queue = std::make_shared<Queue>();
    int _logSubscription = 0;
    int _taskSubscription = 0;
};

}  // namespace rr
