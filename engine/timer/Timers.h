#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rr {

/// Named timers: delayed calls of an owner's operation by name, once or repeating.
///
/// Cancelling a name cancels every pending run of that name for that owner; scheduling a
/// repeating timer of a name that already runs adds a second one beside it.
class Timers {
public:
    /// Calls `operation` once, `delay` game seconds from now.
    void Schedule(const void* owner, std::weak_ptr<const bool> ownerLife, std::string name,
                  float delay, std::function<void()> operation);
    /// Calls `operation` after `delay` and then every `period` game seconds.
    void ScheduleRepeating(const void* owner, std::weak_ptr<const bool> ownerLife, std::string name,
                           float delay, float period, std::function<void()> operation);
    void Cancel(const void* owner, const std::string& name);
    void CancelAll(const void* owner);
    bool IsPending(const void* owner, const std::string& name) const;
    /// Timers held: the pending ones and those cancelled since the last run.
    std::size_t Count() const { return _entries.size(); }

    /// Runs every timer due at this game time, in the order they fall due.
    void Run(double gameTime);
    /// The game time the next schedules are measured from.
    void SetNow(double gameTime) { _now = gameTime; }

private:
    struct Entry {
        std::uint64_t seq;
        const void* owner;
        std::weak_ptr<const bool> ownerLife;
        std::string name;
        double due;
        float period;  // below zero: once
        std::function<void()> operation;
        bool cancelled = false;
    };
    void Add(Entry entry);

    std::vector<std::shared_ptr<Entry>> _entries;
    double _now = 0.0;
    std::uint64_t _nextSeq = 1;
};

}  // namespace rr
