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
// The farthest the anchor goes in one physics step: a quick flick's pace, which the rope's end
// still follows round the pins.
constexpr float kTravel = 0.5f;
// How much more rope than the finger's move it pulls out per physics step to catch up with the
// finger: half of what the rope grows by in a step.
constexpr float kCatchUp = 0.05f;
// Its way is taken in moves this short, so that it bends round pins and round its reach.
constexpr float kSubMove = 0.05f;
// Moves in a step at most: the short ones near a pin or the edge of the reach count too.
constexpr int kMoves = 2 * static_cast<int>(kTravel / kSubMove);
// A step that brings the anchor less than this nearer to the finger gets it nowhere.
constexpr float kProgress = 0.002f;
// The rope comes off its pins only for a finger this far beyond where it reaches.
constexpr float kSlip = 0.25f;
// For this many physics steps in a row, at least.
constexpr int kSlipSteps = 30;
// Pins a straight way from the rope's last bend is followed round, at most.
constexpr int kBends = 4;

}  // namespace

void Anchor::OnFirstFrame() {
    _rayLayerMask = Layers::GetMask({"Input"});
}

void Anchor::OnPhysicsStep() {
    if (_isDragging && !_isAttached)
        Move();
}

void Anchor::OnPointerPress() {
    _pressedAt = transform().Position();
    _pressedLay = _rope->GetLay();
    _wasAttached = _isAttached;
    _isDragging = true;
    _unwinding = false;
    _lastTarget.reset();
    _heldSteps = 0;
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

void Anchor::OnPointerCancel() {
    _isDragging = false;
    // Pressed while it snapped onto its target, it has attached since: nothing to undo.
    if (_isAttached && !_wasAttached) {
        _pressedLay.reset();
        return;
    }
    transform().SetPosition(_pressedAt);
    if (_pressedLay)
        _rope->SetLay(*_pressedLay);
    _pressedLay.reset();
    _rope->StopOptimizingLength();
    if (!_wasAttached)
        return;
    // Attached again, quietly: nothing new was laid.
    _isAttached = true;
    if (_dressController)
        _dressController->StartFollowing();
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

    _lengthLimitReached = !Towards(reach, target).Shortens(target);
    if (!_lengthLimitReached)
        _unwinding = false;
    // Away from the rope's bends as fast as the finger moves and a little faster, so that an
    // anchor left behind (held at the limit, or over the UI) catches up at the pace the rope
    // pays out; back along the rope and round it at up to a flick's pace.
    const float fingerMoved = _lastTarget ? glm::distance(*_lastTarget, target) : 0.0f;
    _lastTarget = target;
    Vec3 next = Walk(current, target, reach, fingerMoved + kCatchUp);
    // A finger that keeps pulling where the laid rope cannot reach takes it off its pins; one
    // that only overshoots for a moment leaves the lay as it is.
    _heldSteps = ShouldUnwind(current, next, target, reach) ? _heldSteps + 1 : 0;
    if (_heldSteps >= kSlipSteps)
        _unwinding = true;
    if (_unwinding) {
        // Back along the rope as fast as the rope takes its length in, so it stays taut as it
        // comes off its pins; on the first step from wherever a pin held the rope's end.
        next = _rope->Clear(_rope->PointBack(_rope->_lengthChangeAmount));
    }
    transform().SetPosition(next);
}

Vec3 Anchor::Walk(Vec3 current, Vec3 target, const Reach& reach, float payOut) const {
    // However far it goes, it pulls the rope out by no more than `payOut`: the rope grows only
    // so fast next to its end, and an end pulled out faster stretches it there.
    Vec3 at = current;
    float travel = kTravel;
    for (int moves = 0; moves < kMoves && travel > 0.0f && payOut > 0.0f; ++moves) {
        const Vec3 away = target - at;
        const float distance = glm::length(away);
        if (distance <= kSamePoint)
            break;
        float step = std::min({distance, kSubMove, travel});
        Vec3 next;
        float pulled;
        // A move that would pull out more than is left is made shorter, once.
        for (int tries = 0; tries < 2; ++tries) {
            const Vec3 point = at + away * (step / distance);
            const Reach towards = Towards(reach, point);
            next = _rope->Clear(towards.Bound(point));
            pulled = glm::distance(next, towards.from) - glm::distance(at, towards.from);
            if (pulled <= payOut)
                break;
            step *= std::max(payOut / pulled, 0.0f);
        }
        const float moved = glm::distance(next, at);
        if (moved <= kSamePoint || pulled > payOut + kSamePoint)
            break;
        travel -= moved;
        payOut -= std::max(pulled, 0.0f);
        at = next;
    }
    return at;
}

bool Anchor::ShouldUnwind(Vec3 current, Vec3 next, Vec3 target, const Reach& reach) const {
    // Only when the rope is at its limit and the finger well beyond it, the walk gets no nearer
    // to the finger, and a straight rope from its start would get there: otherwise there is
    // nothing a shorter lay would win, and the anchor waits at the edge of its reach.
    const float maxLength = _rope->MaxLength();
    return !(_rope->Length() < maxLength - kSlip) &&
           !Towards(reach, target).Shortens(target, -kSlip) &&
           glm::distance(next, target) > glm::distance(current, target) - kProgress &&
           glm::distance(target, _rope->StartPosition()) < maxLength - kSlip;
}

Anchor::Reach Anchor::ReachOf() const {
    // The rope is as long as the chain before its last straight stretch plus the stretch up to
    // the anchor, so the anchor may go as far from where that stretch begins as the maximum
    // leaves. A rope that came out longer (the simulation lags a little behind a quick drag)
    // draws the anchor back by as much.
    const Rope::StraightEnd end = _rope->GetStraightEnd();
    return {end.start, std::max(_rope->MaxLength() - end.lengthBefore, 0.0f)};
}

Anchor::Reach Anchor::Towards(Reach reach, Vec3 point) const {
    // A straight rope from the reach's centre to the point would bend round the pins in its
    // way: the reach is then what is left of it from the last bend on.
    for (int bends = 0; bends < kBends && reach.radius > 0.0f; ++bends) {
        const std::optional<Vec3> bend = _rope->Bend(reach.from, point);
        if (!bend)
            break;
        reach = {*bend, std::max(reach.radius - glm::distance(reach.from, *bend), 0.0f)};
    }
    return reach;
}

bool Anchor::Reach::Shortens(Vec3 point, float margin) const {
    // By a hair at least, so that a finger resting at the limit leaves the anchor in its swing.
    return glm::distance(point, from) < radius - kHair - margin;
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
    _unwinding = false;
    _heldSteps = 0;
    _lastTarget.reset();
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
