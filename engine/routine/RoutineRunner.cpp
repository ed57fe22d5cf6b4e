/*
 * Runs coroutines that pause and continue across frames. Start wraps a routine in a task and runs
 * it to its first suspension; the awaiters then note in the promise what it waits for, and the
 * ResumeFrameWaits, ResumeEndOfFrame and ResumePhysicsStep passes continue the tasks whose wait is
 * over. The passes compare those notes with the runner's clock, so SetClock has to come before
 * them. Stopping or finishing a task only sets a flag, and Sweep destroys the coroutine later.
 */
#include "engine/routine/RoutineRunner.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace rr {
namespace {

// Frame times are floats summed in a double: a wait of 0.1 s must end on the fifth 0.02 s frame.
constexpr double kTimeTolerance = 1e-6;

void BeginWait(Routine::Handle h, RoutineWait kind, double until) {
    auto& p = h.promise();
    p.wait = kind;
    p.waitUntil = until;
    // A routine awaited outside any runner measures its wait from zero.
    const auto clock = p.task ? p.task->runner->GetClock() : RoutineRunner::Clock{};
    // The mark is the count at the moment of waiting, so a wait begun in frame 10 is not due
    // before frame 11.
    p.waitMark = kind == RoutineWait::PhysicsStep ? clock.physicsStep : clock.frame;
    if (kind == RoutineWait::Seconds)
        p.waitUntil = clock.gameTime + until;
    if (p.task)
        p.task->current = h;
}

}  // namespace

void Routine::promise_type::FinalAwaiter::await_suspend(Handle done) noexcept {
    auto& p = done.promise();
    if (!p.task)
        return;
    if (p.parent) {
        // The parent is not resumed here: the loop in Resume sees `resumeCurrent` and continues it
        // once this coroutine has returned control.
        p.task->current = p.parent;
        p.task->resumeCurrent = true;
    } else {
        p.task->finished = true;
    }
}

void Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    auto& p = child.promise();
    p.parent = parent;
    // The child inherits the task, so its own waits and its end are recorded where the runner
    // looks.
    p.task = parent.promise().task;
    if (p.task) {
        p.task->current = child;
        p.task->resumeCurrent = true;
    }
}

void Routine::ChildAwaiter::await_resume() const {
    // An exception that ended the child surfaces in the parent at its co_await, where the parent
    // can catch it.
    if (child && child.promise().error)
        std::rethrow_exception(child.promise().error);
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    BeginWait(h, RoutineWait::Seconds, seconds);
}
void NextFrame::await_suspend(Routine::Handle h) const {
    BeginWait(h, RoutineWait::NextFrame, 0);
}
void EndOfFrame::await_suspend(Routine::Handle h) const {
    BeginWait(h, RoutineWait::EndOfFrame, 0);
}
void NextPhysicsStep::await_suspend(Routine::Handle h) const {
    BeginWait(h, RoutineWait::PhysicsStep, 0);
}

RoutineRunner::RoutineRunner() = default;

RoutineRunner::~RoutineRunner() {
    StopEverything();
}

RoutineId RoutineRunner::Start(const void* owner, std::weak_ptr<const bool> ownerLife,
                               Routine routine) {
    if (!routine.Valid())
        return {};
    auto task = std::make_unique<RoutineTask>();
    task->runner = this;
    task->id = _nextId++;
    task->owner = owner;
    task->ownerLife = std::move(ownerLife);
    task->root = routine.Release();
    task->current = task->root;
    // This must be set before the first resume, because the awaiters reach the runner and its
    // clock through it.
    task->root.promise().task = task.get();
    // The task lives on the heap, so this reference holds even if the routine starts others and
    // `_tasks` grows.
    RoutineTask& ref = *task;
    _tasks.push_back(std::move(task));
    Resume(ref);
    // Read the id before Sweep, which deletes the task if the routine has already finished.
    const RoutineId id{ref.id};
    Sweep();
    return id;
}

void RoutineRunner::Resume(RoutineTask& task) {
    if (task.finished)
        return;
    if (task.ownerLife.expired()) {
        task.finished = true;
        return;
    }
    ++_resuming;
    // Each pass runs one coroutine until it suspends. When a parent awaits a child, the passes run
    // parent, child, then parent again, all within this call unless the child itself waits.
    do {
        task.resumeCurrent = false;
        task.current.promise().wait = RoutineWait::None;
        task.current.resume();
    } while (task.resumeCurrent && !task.finished);
    --_resuming;
    // Only the root's error is logged; a child's error gets here only if no parent caught it.
    if (task.finished && task.root.promise().error) {
        try {
            std::rethrow_exception(task.root.promise().error);
        } catch (const std::exception& e) {
            Log::Exception(e);
        } catch (...) {
            Log::Error("A routine failed with an unknown error");
        }
    }
}

template <typename Due>
void RoutineRunner::ResumeDue(Due due) {
    // Walk by id over a snapshot: routines started or stopped meanwhile are handled next time.
    std::vector<std::uint64_t> ids;
    ids.reserve(_tasks.size());
    for (const auto& t : _tasks)
        ids.push_back(t->id);
    for (std::uint64_t id : ids) {
        // Look the id up afresh each time, since a resumed routine may have added to or removed
        // from `_tasks`.
        auto it =
            std::find_if(_tasks.begin(), _tasks.end(), [id](const auto& t) { return t->id == id; });
        if (it == _tasks.end() || (*it)->finished)
            continue;
        if (due((*it)->current.promise()))
            Resume(**it);
    }
    Sweep();
}

void RoutineRunner::ResumeFrameWaits() {
    ResumeDue([this](const Routine::promise_type& p) {
        if (p.wait == RoutineWait::NextFrame)
            return _clock.frame > p.waitMark;
        // The frame test makes even a wait of 0 seconds last until the next frame.
        return p.wait == RoutineWait::Seconds && _clock.frame > p.waitMark &&
               _clock.gameTime + kTimeTolerance >= p.waitUntil;
    });
}

void RoutineRunner::ResumeEndOfFrame() {
    // No mark is needed: each id occurs once in the snapshot, so a routine that waits for the end
    // of frame again is not resumed twice in one pass.
    ResumeDue([](const Routine::promise_type& p) { return p.wait == RoutineWait::EndOfFrame; });
}

void RoutineRunner::ResumePhysicsStep() {
    ResumeDue([this](const Routine::promise_type& p) {
        return p.wait == RoutineWait::PhysicsStep && _clock.physicsStep > p.waitMark;
    });
}

// A routine that stops itself runs on to its next suspension and is not resumed after that. A
// default id matches nothing, as ids start at 1.
void RoutineRunner::Stop(RoutineId id) {
    for (auto& t : _tasks) {
        if (t->id == id.value)
            t->finished = true;
    }
    Sweep();
}

void RoutineRunner::StopAll(const void* owner) {
    for (auto& t : _tasks) {
        if (t->owner == owner)
            t->finished = true;
    }
    Sweep();
}

void RoutineRunner::StopEverything() {
    for (auto& t : _tasks)
        t->finished = true;
    Sweep();
}

std::size_t RoutineRunner::Count() const {
    return static_cast<std::size_t>(
        std::count_if(_tasks.begin(), _tasks.end(), [](const auto& t) { return !t->finished; }));
}

void RoutineRunner::Sweep() {
    // A routine may stop others (or itself) while it runs: frames are destroyed only here, when
    // no routine of this runner is executing.
    if (_resuming > 0)
        return;
    auto finished = std::stable_partition(_tasks.begin(), _tasks.end(),
                                          [](const auto& t) { return !t->finished; });
    // The dead tasks leave `_tasks` before their coroutines are destroyed, so destructors in those
    // frames that call back into the runner find a consistent list.
    std::vector<std::unique_ptr<RoutineTask>> dead;
    for (auto it = finished; it != _tasks.end(); ++it)
        dead.push_back(std::move(*it));
    _tasks.erase(finished, _tasks.end());
    for (auto& t : dead)
        t->root.destroy();
}

}  // namespace rr
