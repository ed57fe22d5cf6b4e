#pragma once
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/tween/Ease.h"
#include "engine/tween/detail/TweenCore.h"

namespace rr {

/// A handle to a tween: an animation of one property to an end value, or a sequence of them.
/// The tween runner plays it in phase 6 of the frame, on game time unless set to unscaled time.
/// Setters are meant for the frame it is made in, before it starts; they return the handle so
/// that they chain. An empty handle, or one whose tween has ended, ignores every call.
///
///     Tweens::ScaleTo(star, Vec3(1.0f), 0.5f).SetEase(Ease::OutBack).OnComplete(done);
class Tween {
public:
    /// An empty handle.
    Tween() = default;

    /// The easing curve (the default is out-quad).
    Tween& SetEase(Ease ease);
    /// Seconds to wait before starting; the start value is read when the delay is over.
    Tween& SetDelay(float seconds);
    /// Plays `count` times (-1: endlessly), restarting or going there and back.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    /// Reads the duration given at creation as a speed in units per second: when the tween
    /// starts, its duration becomes the distance to the end divided by that speed.
    Tween& SetSpeedBased(bool speedBased = true);
    /// Runs on real time, ignoring the time scale.
    Tween& SetUnscaled(bool unscaled = true);
    /// An identifier for Tweens::Kill.
    Tween& SetId(std::string id);
    Tween& SetId(int id);
    /// Runs once when the tween ends by itself; never when it is killed or its target is gone.
    Tween& OnComplete(std::function<void()> action);

    /// Stops the tween where it is, without running its completion action.
    void Kill();
    /// Still playing: not completed, killed, or ended with its target.
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    /// Whether it ended by itself (its completion action has run).
    bool IsComplete() const;

    /// Seconds played since it was made, delay included.
    float Elapsed() const;
    /// Length of one loop in seconds (a speed-based tween knows it once started).
    float Duration() const;
    /// The eased position between start (0) and end (1) at `time` seconds after the tween was
    /// made, delay and loops included, without playing anything.
    float ProgressAt(float time) const;
    /// The property's value at `time` seconds after the tween was made, without playing it
    /// (T is the type the tween was made with).
    template <typename T>
    T ValueAt(float time) const;

protected:
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : _core(std::move(core)) {}
    bool Editable() const { return _core && _core->state == detail::TweenCore::State::Playing; }

    std::shared_ptr<detail::TweenCore> _core;

    friend class Sequence;
    friend class TweenRunner;
};

/// Tweens played one after another on one timeline, which loops and completes as a whole. A
/// tween appended here is played by the sequence alone: its delay counts on the timeline, its
/// own completion action runs each time the timeline passes its end, and an endless one plays
/// once.
class Sequence : public Tween {
public:
    /// An empty handle; Tweens::NewSequence makes a playing sequence.
    Sequence() = default;

    /// Adds a tween at the end of the timeline.
    Sequence& Append(const Tween& tween);
    /// Adds a pause at the end of the timeline.
    Sequence& AppendInterval(float seconds);

private:
    explicit Sequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}
    friend class TweenRunner;
};

template <typename T>
T Tween::ValueAt(float time) const {
    const auto* track =
        _core ? dynamic_cast<const detail::PropertyTrack<T>*>(_core->track.get()) : nullptr;
    if (!track)
        throw std::logic_error("Tween::ValueAt: not a tween of that value type");
    return track->ValueAt(ProgressAt(time));
}

}  // namespace rr
