#include "engine/timer/Timers.h"

#include <algorithm>
#include <cmath>

namespace rr {

// A repeating timer with a tiny period still runs at most once per frame.
constexpr float kMinimumPeriod = 1e-4f;
// Frame times are floats summed in a double: a delay of 0.1 s must end on the fifth 0.02 s frame.
constexpr double kTimeTolerance = 1e-6;

void Timers::Add(Entry entry) {
    _entries.push_back(std::make_shared<Entry>(std::move(entry)));
}

void Timers::Schedule(const void* owner, std::weak_ptr<const bool> ownerLife, std::string name,
                      float delay, std::function<void()> operation) {
    Add(Entry{_nextSeq++, owner, std::move(ownerLife), std::move(name),
              _now + std::max(delay, 0.0f), -1.0f, std::move(operation)});
}

void Timers::ScheduleRepeating(const void* owner, std::weak_ptr<const bool> ownerLife,
                               std::string name, float delay, float period,
                               std::function<void()> operation) {
    Add(Entry{_nextSeq++, owner, std::move(ownerLife), std::move(name),
              _now + std::max(delay, 0.0f), std::max(period, kMinimumPeriod),
              std::move(operation)});
}

void Timers::Cancel(const void* owner, const std::string& name) {
    for (auto& e : _entries) {
        if (e->owner == owner && e->name == name)
            e->cancelled = true;
    }
}

void Timers::CancelAll(const void* owner) {
    for (auto& e : _entries) {
        if (e->owner == owner)
            e->cancelled = true;
    }
}

bool Timers::IsPending(const void* owner, const std::string& name) const {
    return std::any_of(_entries.begin(), _entries.end(), [&](const auto& e) {
        return !e->cancelled && e->owner == owner && e->name == name && !e->ownerLife.expired();
    });
}

void Timers::Run(double gameTime) {
    _now = gameTime;
    std::vector<std::shared_ptr<Entry>> due;
    for (const auto& e : _entries) {
        if (!e->cancelled && e->due <= gameTime + kTimeTolerance)
            due.push_back(e);
    }
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
        return a->due != b->due ? a->due < b->due : a->seq < b->seq;
    });
    for (const auto& e : due) {
        // An earlier call of this frame may have cancelled it or destroyed its owner.
        if (e->cancelled)
            continue;
        if (e->ownerLife.expired()) {
            e->cancelled = true;
            continue;
        }
        if (e->period < 0.0f) {
            e->cancelled = true;
        } else {
            // Runs missed within this frame are dropped; the timer keeps its phase.
            const double missed = std::floor((gameTime + kTimeTolerance - e->due) / e->period);
            e->due += (missed + 1.0) * e->period;
        }
        e->operation();
    }
    std::erase_if(_entries, [](const auto& e) { return e->cancelled || e->ownerLife.expired(); });
}

}  // namespace rr
