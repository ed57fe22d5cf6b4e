/*
 * Animates a hand image with one endlessly looping tween sequence, built anew for each hint. Every
 * show converts its points to pixels, places the hand and takes its current scale as the resting
 * size; the pressed size is that scale times `_scaleFactor`. `_sequence` holds the running loop
 * and also marks that a hint is showing, so Hide must end one hint before the next begins.
 */
#include "game/ui/Tutorial.h"

#include <utility>

#include "engine/camera/Camera.h"
#include "engine/log/Log.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace rr::game {
namespace {

// Screen points of board positions are taken once, when a drag is shown.
Vec2 ScreenPoint(Vec3 world) {
    const Camera* camera = Camera::Main();
    if (!camera) {
        Log::Error("The tutorial hand has no main camera to place it");
        return Vec2(0.0f);
    }
    const Vec3 screen = camera->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

Vec3 OnOverlay(Vec2 screenPoint) {
    return {screenPoint.x, screenPoint.y, 0.0f};
}

}  // namespace

void Tutorial::OnFirstFrame() {
    // Taken before any hint has scaled the hand, so Hide has a clean size to return to.
    if (_hand)
        _initialScale = _hand->transform().LocalScale();
}

void Tutorial::Show(Vec3 startPosition, Vec3 endPosition, float duration) {
    if (!_hand)
        return;
    const Vec2 end = ScreenPoint(endPosition);
    const Vec3 scale = Place(ScreenPoint(startPosition));
    Transform& hand = _hand->transform();
    Sequence sequence = Tweens::NewSequence();
    // The shares add up to the whole duration: 0.2 + 0.1 + 0.5 + 0.2 = 1. With 2 seconds the hand
    // presses for 0.4, holds for 0.2, drags for 1 and lifts for 0.4.
    sequence
        .Append(Tweens::ScaleTo(hand, scale * _scaleFactor, 0.2f * duration).SetEase(Ease::Linear))
        .AppendInterval(0.1f * duration)
        .Append(Tweens::Move(hand, OnOverlay(end), 0.5f * duration).SetEase(Ease::Linear))
        .Append(Tweens::ScaleTo(hand, scale, 0.2f * duration).SetEase(Ease::Linear));
    // Restart sends the hand back to the start point for each loop; the last step has already
    // restored its scale, so the size does not jump.
    Play(std::move(sequence), LoopType::Restart);
}

void Tutorial::Show(Vec3 startPosition, Vec3 middlePosition, Vec3 endPosition, float duration) {
    if (!_hand)
        return;
    const Vec2 middle = ScreenPoint(middlePosition);
    const Vec2 end = ScreenPoint(endPosition);
    const Vec3 scale = Place(ScreenPoint(startPosition));
    Transform& hand = _hand->transform();
    Sequence sequence = Tweens::NewSequence();
    // Again the shares make 1: 0.1 press, 0.1 hold, 0.3 drag, 0.1 rest at the middle, 0.3 drag,
    // 0.1 lift.
    sequence
        .Append(Tweens::ScaleTo(hand, scale * _scaleFactor, 0.1f * duration).SetEase(Ease::Linear))
        .AppendInterval(0.1f * duration)
        .Append(Tweens::Move(hand, OnOverlay(middle), 0.3f * duration).SetEase(Ease::Linear))
        .AppendInterval(0.1f * duration)
        .Append(Tweens::Move(hand, OnOverlay(end), 0.3f * duration).SetEase(Ease::Linear))
        .Append(Tweens::ScaleTo(hand, scale, 0.1f * duration).SetEase(Ease::Linear));
    Play(std::move(sequence), LoopType::Restart);
}

void Tutorial::ShowAtUI(Vec2 position, float duration) {
    if (!_hand)
        return;
    const Vec3 scale = Place(position);
    Sequence sequence = Tweens::NewSequence();
    sequence.Append(
        Tweens::ScaleTo(_hand->transform(), scale * _scaleFactor, duration).SetEase(Ease::Linear));
    // Yoyo plays every second loop backwards, so the one growing tween also does the shrinking.
    Play(std::move(sequence), LoopType::Yoyo);
}

void Tutorial::Hide() {
    if (!_sequence)
        return;
    // The loop is killed before the scale is restored, otherwise it would go on writing its own
    // scale to the hand.
    _sequence->Kill();
    _sequence.reset();
    if (_hand) {
        _hand->gameObject().SetActive(false);
        _hand->transform().SetLocalScale(_initialScale);
    }
}

Vec3 Tutorial::Place(Vec2 screenPoint) {
    Transform& hand = _hand->transform();
    hand.SetPosition(OnOverlay(screenPoint));
    _hand->gameObject().SetActive(true);
    // Read before the new tweens touch the hand. After a Hide this is the first-frame scale;
    // during a running hint it would be some size in mid-animation.
    return hand.LocalScale();
}

void Tutorial::Play(Sequence sequence, LoopType loops) {
    // A count of -1 loops without end, so the sequence stops only when it is killed.
    sequence.SetLoops(-1, loops);
    _sequence = std::move(sequence);
}

}  // namespace rr::game
