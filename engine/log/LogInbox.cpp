#include "engine/log/LogInbox.h"

#include <utility>

namespace rr {

void LogInbox::Queue::Push(Entry entry) {
    std::lock_guard lock(mutex);
    entries.push_back(std::move(entry));
}

LogInbox::LogInbox() {
    logSubscription_ = Log::Subscribe(
        [queue = queue_](const std::string& condition, const std::string& trace, LogType type) {
            queue->Push(Message{condition, trace, type});
        });
    taskSubscription_ = UnobservedTaskFailures::Subscribe(
        [queue = queue_](const std::string& sender, const std::string& failure) {
            queue->Push(TaskFailure{sender, failure});
        });
}

LogInbox::~LogInbox() {
    Log::Unsubscribe(logSubscription_);
    UnobservedTaskFailures::Unsubscribe(taskSubscription_);
}

std::vector<LogInbox::Entry> LogInbox::Take() {
    std::lock_guard lock(queue_->mutex);
    return std::exchange(queue_->entries, {});
}

}  // namespace rr
