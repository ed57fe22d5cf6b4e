#pragma once
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/math/Math.h"
#include "engine/tween/Ease.h"

namespace rr {

/// How a looping tween starts each new loop.
enum class LoopType {
    Restart,  ///< jumps back to the start value and plays forwards again
    Yoyo,     ///< plays the next loop backwards, there and back
};

}  // namespace rr

// The state behind a Tween handle. Only the tween module and its typed factories use it.
namespace rr::detail {

// The one property a tween animates, from the value it had when the tween started to its end.
class TweenTrack {
public:
    virtual ~TweenTrack() = default;
    virtual bool TargetAlive() const = 0;
    virtual void CaptureStart() = 0;
    // Sets the property at `progress` along the way: 0 the start, 1 the end (both exactly).
    virtual void Apply(float progress) = 0;
    // From the captured start to the end, for speed-based timing.
    virtual float Distance() const = 0;
};

// Keeps a parameter out of template argument deduction, so that T comes from the end value
// and lambdas convert to the std::function.
template <typename T>
struct NonDeducedHolder {
    using Type = T;
};
template <typename T>
using NonDeduced = typename NonDeducedHolder<T>::Type;

inline float ValueDistance(float a, float b) {
    return std::abs(b - a);
}
template <glm::length_t N>
float ValueDistance(glm::vec<N, float> a, glm::vec<N, float> b) {
    return glm::distance(a, b);
}

// A property read and written through two functions, on a target whose life token says when
// it is gone (no token: nothing to watch).
template <typename T>
class PropertyTrack final : public TweenTrack {
public:
    PropertyTrack(const std::shared_ptr<const bool>& life, std::function<T()> get,
                  std::function<void(T)> set, T end)
        : _life(life),
          _watched(life != nullptr),
          _get(std::move(get)),
          _set(std::move(set)),
          _end(end) {}

    bool TargetAlive() const override { return !_watched || !_life.expired(); }
    void CaptureStart() override {
        _start = _get();
        _captured = true;
    }
    void Apply(float progress) override { _set(ValueAt(progress)); }
    float Distance() const override { return ValueDistance(_start, _end); }

    // The value at `progress`; before the tween starts it is measured from the current value.
    T ValueAt(float progress) const {
        const T start = _captured ? _start : (TargetAlive() ? _get() : _end);
        if (progress == 0.0f)
            return start;
        if (progress == 1.0f)
            return _end;
        return start + (_end - start) * progress;
    }

private:
    std::weak_ptr<const bool> _life;
    bool _watched;
    std::function<T()> _get;
    std::function<void(T)> _set;
    T _start{};
    T _end;
    bool _captured = false;
};

struct TweenCore {
    enum class State { Playing, Completed, Killed };
    struct Child {
        std::shared_ptr<TweenCore> core;
        float offset = 0.0f;    // where it starts on the sequence's timeline
        float applied = -1.0f;  // the child time last played to; -1 before the first
    };

    // Timing, set before the tween starts. A speed-based tween holds its speed in `duration`
    // until it starts and knows its distance.
    float duration = 0.0f;
    float delay = 0.0f;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    bool speedBased = false;
    bool unscaled = false;
    std::variant<std::monostate, int, std::string> id;
    std::function<void()> onComplete;

    // What it plays: one property, or the children of a sequence laid end to end.
    std::unique_ptr<TweenTrack> track;
    bool isSequence = false;
    std::vector<Child> children;

    State state = State::Playing;
    bool started = false;
    bool inSequence = false;
    double elapsed = 0.0;
    int lastLoop = 0;
    float lastTime = 0.0f;  // a sequence's last position within its loop

    // Delay plus every loop; infinity when endless.
    double Span() const;
    bool Endless() const { return loops < 0; }
    bool DoneAt(double time) const;
    // The eased position of a single tween at `time` seconds after its creation.
    float ProgressAt(double time) const;
    bool TargetsAlive() const;
    // Plays to `time` seconds after creation (children's completion actions may run).
    void Seek(double time);
    void Finish(State end);

private:
    void Start();
    void SeekSequence(double time);
    void MoveChildren(float from, float to);
    void RewindChildren();
    void Release();
};

}  // namespace rr::detail
