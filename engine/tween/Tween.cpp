/*
 * Turns a tween's elapsed seconds into property values. Handle setters edit the shared core only
 * while it is Playing. Seek takes the time since creation: a single tween captures its start once
 * the delay is over, then applies its eased progress; a sequence finds the point in its current
 * loop and moves its children there, each by its own Seek. Finish ends a core with its playing
 * children and drops their completion actions.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/log/Log.h"

namespace rr {
namespace {
using State = detail::TweenCore::State;

// Frames of float seconds add up to a whole duration only within rounding.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

// ---- Handle ----

Tween& Tween::SetEase(Ease ease) {
    if (Editable())
        _core->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (Editable())
        _core->delay = std::max(seconds, 0.0f);
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (Editable()) {
        // Any negative count is stored as -1, the endless mark, and 0 becomes 1, so loops is never
        // 0 and Locate can rely on a last loop.
        _core->loops = count < 0 ? -1 : std::max(count, 1);
        _core->loopType = type;
    }
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    if (!Editable())
        return *this;
    // Append lays children out by their Span, which a speed-based tween cannot give before it
    // starts and measures its distance.
    if (speedBased && (_core->isSequence || _core->inSequence)) {
        Log::Warning("Tween: speed-based timing is only for a tween played on its own");
        return *this;
    }
    _core->speedBased = speedBased;
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (Editable())
        _core->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetId(std::string id) {
    if (Editable())
        _core->id = std::move(id);
    return *this;
}

Tween& Tween::SetId(int id) {
    if (Editable())
        _core->id = id;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> action) {
    if (Editable())
        _core->onComplete = std::move(action);
    return *this;
}

void Tween::Kill() {
    if (Editable())
        _core->Finish(State::Killed);
}

bool Tween::IsActive() const {
    return Editable();
}

bool Tween::IsComplete() const {
    return _core && _core->state == State::Completed;
}

float Tween::Elapsed() const {
    return _core ? static_cast<float>(_core->elapsed) : 0.0f;
}

float Tween::Duration() const {
    return _core ? _core->duration : 0.0f;
}

float Tween::ProgressAt(float time) const {
    return _core ? _core->ProgressAt(time) : 0.0f;
}

Sequence& Sequence::Append(const Tween& tween) {
    const auto& child = tween._core;
    if (!Editable() || !child)
        return *this;
    // A core that contained itself would make Seek and Release recurse without end; one in two
    // sequences would be moved by two timelines.
    if (child == _core || child->inSequence || child->state != State::Playing) {
        Log::Warning("Sequence: a tween that ended, or is in a sequence already, was not added");
        return *this;
    }
    if (child->speedBased) {
        Log::Warning("Sequence: speed-based timing is only for a tween played on its own");
        child->speedBased = false;
    }
    if (child->Endless())
        child->loops = 1;
    child->inSequence = true;
    child->elapsed = 0.0;
    // The child starts where the timeline ends so far and extends it by its present Span, so its
    // timing must be set before it is appended. In an empty sequence, a child with delay 0.5,
    // duration 1 and 2 loops gets offset 0, and the next child gets 2.5.
    _core->children.push_back({child, _core->duration});
    _core->duration += static_cast<float>(child->Span());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (Editable())
        _core->duration += std::max(seconds, 0.0f);
    return *this;
}

// ---- Timeline ----

namespace detail {

double TweenCore::Span() const {
    if (Endless())
        return std::numeric_limits<double>::infinity();
    return delay + static_cast<double>(duration) * loops;
}

bool TweenCore::DoneAt(double time) const {
    return !Endless() && time + kTimeTolerance >= Span();
}

namespace {
// Which loop `time` falls in and how far into it, in seconds, counted backwards on the way
// back of a yoyo loop.
struct LoopPoint {
    long loop = 0;
    double within = 0.0;
};

LoopPoint Locate(const TweenCore& t, double time) {
    const bool yoyo = t.loopType == LoopType::Yoyo;
    // Past the end, floor would give an index equal to loops, so the point is pinned to the last
    // loop. Two yoyo loops end at 0, the start; three end at the full duration.
    if (t.DoneAt(time)) {
        const long last = t.loops - 1;
        return {last, yoyo && last % 2 == 1 ? 0.0 : t.duration};
    }
    const double local = std::max(time - t.delay, 0.0);
    if (t.duration <= 0.0f)
        return {0, 0.0};
    // With duration 2, delay 1 and three yoyo loops, time 4.5 gives local 3.5, so loop 1 and 1.5 s
    // into it; an odd loop runs backwards, so within becomes 0.5.
    const double loop = std::floor(local / t.duration);
    double within = local - loop * t.duration;
    const long index = static_cast<long>(loop);
    if (yoyo && index % 2 == 1)
        within = t.duration - within;
    return {index, within};
}
}  // namespace

float TweenCore::ProgressAt(double time) const {
    if (!DoneAt(time) && time <= delay)
        return 0.0f;
    if (duration <= 0.0f)
        return 1.0f;
    const LoopPoint point = Locate(*this, time);
    const float fraction = static_cast<float>(point.within / duration);
    return isSequence ? fraction : EaseValue(ease, fraction);
}

bool TweenCore::TargetsAlive() const {
    if (track)
        return track->TargetAlive();
    return std::all_of(children.begin(), children.end(), [](const Child& child) {
        return child.core->state == State::Killed || child.core->TargetsAlive();
    });
}

void TweenCore::Start() {
    started = true;
    if (!track)
        return;
    // Distance needs the captured start, so this comes first. A distance of 10 at speed 4 then
    // gives a duration of 2.5 s.
    track->CaptureStart();
    if (!speedBased)
        return;
    const float speed = duration;
    const float distance = track->Distance();
    if (speed > 0.0f) {
        duration = distance / speed;
    } else {
        if (distance > 0.0f)
            Log::Error("Tween: a speed-based tween needs a speed above 0; it jumps to its end");
        duration = 0.0f;
    }
}

void TweenCore::Seek(double time) {
    if (isSequence) {
        SeekSequence(time);
        return;
    }
    if (time < delay) {
        // Only a tween inside a sequence goes back before its delay: to its start value.
        if (started)
            track->Apply(0.0f);
        return;
    }
    // Start may replace a speed in duration by seconds, so it must come before ProgressAt.
    if (!started)
        Start();
    track->Apply(ProgressAt(time));
}

void TweenCore::SeekSequence(double time) {
    if (time < delay)
        return;
    started = true;
    const LoopPoint point = Locate(*this, time);
    const float to = static_cast<float>(point.within);
    // A new Restart loop first plays the old one to its end, so that the children's last values
    // and completion actions are not skipped. With duration 2 and no delay, going from 1.9 to 2.1
    // moves the children from 1.9 to 2, rewinds them, then moves them from 0 to 0.1.
    if (point.loop != lastLoop && loopType == LoopType::Restart) {
        MoveChildren(lastTime, duration);
        RewindChildren();
        lastTime = 0.0f;
    }
    MoveChildren(lastTime, to);
    lastLoop = static_cast<int>(point.loop);
    lastTime = to;
}

// Plays the children between two points of the timeline: forwards in order, each up to where
// the timeline now stands on it; backwards in reverse order, so that of two children of one
// property the earlier one has the last word.
void TweenCore::MoveChildren(float from, float to) {
    if (to >= from) {
        for (size_t i = 0; i < children.size(); ++i) {
            Child& child = children[i];
            if (child.core->state == State::Killed || to < child.offset)
                continue;
            const float span = static_cast<float>(child.core->Span());
            const float time = std::min(to - child.offset, span);
            // A finished child stays at its span and is skipped, so it does not write over a later
            // child of the same property.
            if (time == child.applied)
                continue;
            // applied starts at -1, so a zero-length child also counts as ending when it is first
            // reached.
            const bool ends = time >= span && child.applied < span;
            child.applied = time;
            child.core->Seek(time);
            if (ends && child.core->onComplete) {
                // The action may kill this child, which clears onComplete, so a copy is run. It
                // may also append to this sequence and move the vector, so child is not used after
                // the call.
                const std::function<void()> action = child.core->onComplete;
                action();
            }
        }
        return;
    }
    for (size_t i = children.size(); i-- > 0;) {
        Child& child = children[i];
        if (child.core->state == State::Killed || child.applied < 0.0f)
            continue;
        const float span = static_cast<float>(child.core->Span());
        const float time = std::clamp(to - child.offset, 0.0f, span);
        if (time == child.applied)
            continue;
        child.applied = time;
        child.core->Seek(time);
    }
}

// Back to the start of a loop: every child played so far returns to its start value.
void TweenCore::RewindChildren() {
    for (size_t i = children.size(); i-- > 0;) {
        Child& child = children[i];
        if (child.core->state == State::Killed || child.applied < 0.0f)
            continue;
        // The child stays started, so the next loop reuses its captured start value.
        child.applied = 0.0f;
        child.core->Seek(0.0);
    }
}

void TweenCore::Finish(State end) {
    // Release passes this state on to the children still playing, so it is set first.
    state = end;
    Release();
}

// Ended tweens drop their actions, which may hold handles to themselves.
void TweenCore::Release() {
    onComplete = nullptr;
    for (Child& child : children) {
        if (child.core->state == State::Playing)
            child.core->state = state;
        child.core->Release();
    }
}

}  // namespace detail
}  // namespace rr
