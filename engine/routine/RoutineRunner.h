#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/routine/Routine.h"

namespace rr {

/// Identifies one started routine, so that its owner can stop it.
struct RoutineId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
};

class RoutineRunner;

/// A started routine with its owner; the innermost running child is `current`.
struct RoutineTask {
    RoutineRunner* runner = nullptr;
    std::uint64_t id = 0;
    const void* owner = nullptr;
    std::weak_ptr<const bool> ownerLife;
    Routine::Handle root;
    Routine::Handle current;
    bool resumeCurrent = false;  // a child started or finished: resume `current` at once
    bool finished = false;
};

/// Runs every started routine at the waits of the frame; the engine owns one.
class RoutineRunner {
public:
    /// The clocks the waits are measured against, given by the engine every frame.
    struct Clock {
        double gameTime = 0.0;
        long frame = 0;
        long physicsStep = 0;
    };

    RoutineRunner();
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    /// Starts a routine for an owner: it runs at once up to its first wait.
    RoutineId Start(const void* owner, std::weak_ptr<const bool> ownerLife, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const void* owner);
    void StopEverything();

    void SetClock(const Clock& clock) { _clock = clock; }
    const Clock& GetClock() const { return _clock; }

    /// Resumes routines whose wait of this kind is over.
    void ResumeFrameWaits();   // next frame and seconds
    void ResumeEndOfFrame();   // end of frame
    void ResumePhysicsStep();  // next physics step

    std::size_t Count() const;

private:
    void Resume(RoutineTask& task);
    template <typename Due>
    void ResumeDue(Due due);
    void Sweep();

    std::vector<std::unique_ptr<RoutineTask>> _tasks;
    Clock _clock;
    std::uint64_t _nextId = 1;
    /// Routines of this runner executing now (one resumed routine may start another).
    int _resuming = 0;
};

}  // namespace rr
