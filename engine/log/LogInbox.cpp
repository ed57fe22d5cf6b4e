/*
 * Files reports from two subscriptions into one mutex-guarded queue that Take empties; the
 * callbacks share ownership of the queue and do not hold the inbox itself.
 */
#include "engine/log/LogInbox.h"

#include <utility>

namespace rr {

void LogInbox::Queue::Push(Entry entry) {
    std::lock_guard lock(mutex);
    entries.push_back(std::move(entry));
}

LogInbox::LogInbox() {
    _logSubscription = Log::Subscribe(
        [queue = _queue](const std::string& condition, const std::string& trace, LogType type) {
            queue->Push(Message{condition, trace, type});
        });
    _taskSubscription = UnobservedTaskFailures::Subscribe(
        [queue = _queue](const std::string& sender, const std::string& failure) {
            queue->Push(TaskFailure{sender, failure});
        });
}

LogInbox::~LogInbox() {
    Log::Unsubscribe(_logSubscription);
    UnobservedTaskFailures::Unsubscribe(_taskSubscription);
}

std::vector<LogInbox::Entry> LogInbox::Take() {
    std::lock_guard lock(_queue->mutex);
    // Swapping in an empty vector keeps the time under the lock short, as no entry is copied.
    return std::exchange(_queue->entries, {});
}

}  // namespace rr
