#include "game/rope/Anchor.h"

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
    std::optional<Vec3> hit = GetTargetPosition();
    if (!hit)
        return;
    // The anchor stays in the plane it lies in.
    const Vec3 current = transform().Position();
    const Vec3 target{hit->x, hit->y, current.z};

    if (_rope->Length() < _rope->MaxLength() && !_lengthLimitReached) {
        // The rope grows by at most as much as its end moves: a move longer than the length
        // still free stops where that length runs out, and the limit is reached there.
        const float slack = _rope->MaxLength() - _rope->Length();
        const float step = glm::distance(current, target);
        if (step <= slack) {
            transform().SetPosition(target);
            return;
        }
        transform().SetPosition(current + (target - current) * (slack / step));
        _lengthLimitReached = true;
        return;
    }

    // At the length limit the anchor keeps its distance from the last pin and turns around it
    // towards the pointer, until the pointer comes nearer to that pin than the anchor.
    _lengthLimitReached = true;
    const Vec3 pin = _rope->LastPinPosition();
    const float reach = glm::distance(current, pin);
    if (reach > glm::distance(target, pin)) {
        _lengthLimitReached = false;
        transform().SetPosition(target);
        return;
    }
    const Vec3 towards = target - pin;
    const float length = glm::length(towards);
    const Vec3 direction = length > kSamePoint ? towards / length : Vec3(0.0f);
    transform().SetPosition(pin + direction * reach);
}

void Anchor::SnapToTarget() {
    Tweens::Move(transform(), _target->Position(), _snapSpeed)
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
