#include "game/rope/Anchor.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UI.h"
#include "game/board/ItemController.h"
#include "game/input/PointerHit.h"
#include "game/rope/DressController.h"
#include "game/rope/Rope.h"

namespace rr::game {
namespace {

// How far the drag ray reaches for the "Input" surface.
constexpr float kRayDistance = 50.0f;
// Nearer than this the pointer's point counts as on the last pin: no direction to turn to.
constexpr float kSamePoint = 0.00001f;
// A finger that shortens the rope by less than this leaves it at the limit.
constexpr float kHair = 0.001f;

}  // namespace

void Anchor::OnFirstFrame() {
    _rayLayerMask = Layers::GetMask({"Input"});
}

void Anchor::OnPhysicsStep() {
    if (_isDragging && !_isAttached)
        Move();
}

void Anchor::OnPointerPress() {
    _isDragging = true;
    _isAttached = false;
    _rope->StartOptimizingLength(false);
    if (_dressController)
        _dressController->StopFollowingAndSnapToRope();
}

void Anchor::OnPointerRelease() {
    _isDragging = false;
    if (glm::distance(transform().Position(), _target->Position()) <= _snapDistance)
        SnapToTarget();
    else
        _rope->StopOptimizingLength();
    if (_itemController)
        _itemController->HideTutorial();
}

std::optional<Vec3> Anchor::GetTargetPosition() const {
    return PointerHit(kRayDistance, _rayLayerMask);
}

void Anchor::Move() {
    const std::optional<Vec3> hit = GetTargetPosition();
    if (!hit)
        return;
    // The anchor stays in the plane it lies in.
    const Vec3 current = transform().Position();
    const Vec3 target{hit->x, hit->y, current.z};
    const Reach reach = ReachOf();

    Vec3 next = target;
    if (!(_rope->Length() < _rope->MaxLength()) || _lengthLimitReached) {
        _lengthLimitReached = true;
        next = Swing(current, target);
        // Wherever the finger goes that leaves the rope shorter than its maximum, the anchor
        // follows it: an anchor at the limit can always be brought back, also off a pin it
        // lies on.
        if (reach.Shortens(target)) {
            _lengthLimitReached = false;
            next = target;
        }
    }
    transform().SetPosition(reach.Bound(next));
}

Vec3 Anchor::Swing(Vec3 current, Vec3 target) {
    // At the length limit the anchor keeps its distance from the last pin and turns around it
    // towards the pointer, until the pointer comes nearer to that pin than the anchor.
    const Vec3 pin = _rope->LastPinPosition();
    const float radius = glm::distance(current, pin);
    if (radius > glm::distance(target, pin)) {
        _lengthLimitReached = false;
        return target;
    }
    const Vec3 towards = target - pin;
    const float length = glm::length(towards);
    const Vec3 direction = length > kSamePoint ? towards / length : Vec3(0.0f);
    return pin + direction * radius;
}

Anchor::Reach Anchor::ReachOf() const {
    // The rope is as long as the chain before its last straight stretch plus the stretch up to
    // the anchor, so the anchor may go as far from where that stretch begins as the maximum
    // leaves. A rope that came out longer (the simulation lags a little behind a quick drag)
    // draws the anchor back by as much.
    const Rope::StraightEnd end = _rope->GetStraightEnd();
    return {end.start, std::max(_rope->MaxLength() - end.lengthBefore, 0.0f)};
}

bool Anchor::Reach::Shortens(Vec3 point) const {
    // By a hair at least, so that a finger resting at the limit leaves the anchor in its swing.
    return glm::distance(point, from) < radius - kHair;
}

Vec3 Anchor::Reach::Bound(Vec3 point) const {
    const Vec3 away = point - from;
    const float distance = glm::length(away);
    return distance <= radius ? point : from + away * (radius / distance);
}

void Anchor::Rest(Vec3 position) {
    _snap.Kill();
    _isDragging = false;
    _isAttached = false;
    _lengthLimitReached = false;
    transform().SetPosition(position);
}

void Anchor::SnapToTarget() {
    _snap = Tweens::Move(transform(), _target->Position(), _snapSpeed)
                .SetSpeedBased()
                .SetEase(Ease::Linear)
                .OnComplete([self = Ref<Anchor>(this)] {
                    if (self)
                        self->AttachToTarget();
                });
}

void Anchor::AttachToTarget() {
    _isAttached = true;
    _rope->StopOptimizingLength();
    if (_dressController)
        _dressController->StartFollowing();
    onAttached.Invoke();
}

}  // namespace rr::game
