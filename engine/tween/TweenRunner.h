#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/tween/detail/TweenCore.h"

namespace rr {

/// Plays every live tween once per frame (phase 6, after the timers). The engine owns one;
/// the factories in Tweens.h add to the current engine's.
class TweenRunner {
public:
    TweenRunner() = default;
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    /// Plays every tween on by this frame's game seconds (or real seconds for unscaled ones).
    /// A tween made during this update, by a completion action, first plays in the next one.
    void Update(float deltaTime, float unscaledDeltaTime);

    /// A new tween of one property over `duration` seconds, playing from the next update.
    Tween Create(std::unique_ptr<detail::TweenTrack> track, float duration);
    /// A new, empty sequence, playing from the next update.
    Sequence CreateSequence();

    /// Kills every playing tween with this identifier, without completing it; returns how many.
    int Kill(const std::string& id);
    int Kill(int id);

    /// Tweens and sequences playing (tweens inside a sequence are not counted).
    int ActiveCount() const;

private:
    template <typename Id>
    int KillMatching(const Id& id);
    void Advance(detail::TweenCore& tween, float deltaTime);

    std::vector<std::shared_ptr<detail::TweenCore>> _tweens;
};

}  // namespace rr
