/*
 * Plays the tweens it holds once per update and drops the ended ones. Update hands each playing
 * tween outside a sequence to Advance, which adds the frame's seconds, seeks, and completes the
 * tween when its span is over; a tween inside a sequence is left to that sequence.
 */
#include "engine/tween/TweenRunner.h"

#include <algorithm>
#include <utility>

namespace rr {
namespace {
using State = detail::TweenCore::State;
}  // namespace

TweenRunner::~TweenRunner() {
    // Handles may outlive the runner; their tweens end here and drop their actions.
    for (const auto& tween : _tweens) {
        if (tween->state == State::Playing)
            tween->Finish(State::Killed);
    }
}

void TweenRunner::Update(float deltaTime, float unscaledDeltaTime) {
    // Completion actions may make new tweens (appended, played from the next update) or kill
    // any tween; each tween is held while it plays.
    const size_t count = _tweens.size();
    // Tweens are erased only after this loop, so the indices stay valid, and indexing survives a
    // vector that grows meanwhile.
    for (size_t i = 0; i < count; ++i) {
        const std::shared_ptr<detail::TweenCore> tween = _tweens[i];
        if (tween->state == State::Playing && !tween->inSequence)
            Advance(*tween, tween->unscaled ? unscaledDeltaTime : deltaTime);
    }
    std::erase_if(_tweens, [](const auto& tween) {
        return tween->state != State::Playing || tween->inSequence;
    });
}

void TweenRunner::Advance(detail::TweenCore& tween, float deltaTime) {
    if (!tween.TargetsAlive()) {
        tween.Finish(State::Killed);
        return;
    }
    tween.elapsed += deltaTime;
    tween.Seek(tween.elapsed);
    // Seek can run children's completion actions, and one of them may have killed this sequence.
    if (tween.state != State::Playing || !tween.DoneAt(tween.elapsed))
        return;
    // Finish clears onComplete, so the action is moved out first; it runs last and sees the tween
    // as complete.
    std::function<void()> action = std::move(tween.onComplete);
    tween.Finish(State::Completed);
    if (action)
        action();
}

Tween TweenRunner::Create(std::unique_ptr<detail::TweenTrack> track, float duration) {
    auto tween = std::make_shared<detail::TweenCore>();
    tween->track = std::move(track);
    tween->duration = std::max(duration, 0.0f);
    _tweens.push_back(tween);
    return Tween(tween);
}

Sequence TweenRunner::CreateSequence() {
    auto sequence = std::make_shared<detail::TweenCore>();
    sequence->isSequence = true;
    _tweens.push_back(sequence);
    return Sequence(sequence);
}

template <typename Id>
int TweenRunner::KillMatching(const Id& id) {
    int killed = 0;
    for (const auto& tween : _tweens) {
        // An int identifier never matches a string one, and an unset one matches neither. Finish
        // leaves _tweens as it is, so the loop stays valid.
        const Id* own = std::get_if<Id>(&tween->id);
        if (own && *own == id && tween->state == State::Playing && !tween->inSequence) {
            tween->Finish(State::Killed);
            ++killed;
        }
    }
    return killed;
}

int TweenRunner::Kill(const std::string& id) {
    return KillMatching(id);
}

int TweenRunner::Kill(int id) {
    return KillMatching(id);
}

int TweenRunner::ActiveCount() const {
    return static_cast<int>(std::count_if(_tweens.begin(), _tweens.end(), [](const auto& tween) {
        return tween->state == State::Playing && !tween->inSequence;
    }));
}

}  // namespace rr
