#pragma once
#include <optional>

#include "engine/math/Math.h"
#include "engine/physics/Layers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/signal/Signal.h"
#include "engine/tween/Tween.h"
#include "game/rope/Rope.h"

namespace rr {
class Transform;
}

namespace rr::game {

class DressController;
class ItemController;

/// The rope's draggable far end. The player presses it, drags it in its plane across the board,
/// and lets it go near its target, where it snaps into place and attaches. While it is held the
/// dresses halt and the rope lengthens and shortens freely. It never jumps: it goes towards the
/// finger at a pace the rope can follow, and only where the rope's end can be (out of the pins).
/// At the rope's bought maximum length it swings round the rope's last bend instead of pulling
/// the rope longer; pulled on where the laid rope cannot reach, it goes back along its rope,
/// which comes off its pins, until the finger is within reach.
class Anchor : public Component {
public:
    /// Whether the anchor sits on its target (dresses ride and change price only then).
    bool IsAttached() const { return _isAttached; }
    /// Whether the pointer that pressed the anchor still holds it.
    bool IsDragging() const { return _isDragging; }

    /// Takes the "Input" layer the drag ray hits.
    void OnFirstFrame() override;
    /// Follows the pointer while held.
    void OnPhysicsStep() override;
    /// Starts a drag: the rope adjusts freely and the dresses halt.
    void OnPointerPress() override;
    /// Ends a drag: snaps onto the target when near enough, else stays where it was dropped.
    void OnPointerRelease() override;
    /// The system took the finger away: the drag is undone, the anchor and its rope back where
    /// they were when pressed, attached again if the anchor was.
    void OnPointerCancel() override;

    /// Back at rest at this point, unattached and not held, as at the start of a level: a drag
    /// or a snap under way ends without attaching.
    void Rest(Vec3 position);

    /// Raised each time the anchor attaches to its target.
    Signal<> onAttached;

    // Authored.

    /// The rope whose end the anchor holds.
    Ref<game::Rope> _rope;
    /// The dress stream it halts and resumes; none before the dresses arrive.
    Ref<game::DressController> _dressController;
    /// The point where the anchor attaches.
    Ref<Transform> _target;
    /// Its tutorial hint is hidden on every release.
    Ref<game::ItemController> _itemController;
    /// Speed of the snap onto the target, in world units per second.
    float _snapSpeed = 0.0f;
    /// A release this near the target (or nearer) snaps, in world units.
    float _snapDistance = 0.0f;

    /// Whether the rope's maximum length keeps the anchor short of the finger.
    bool LengthLimitReached() const { return _lengthLimitReached; }

private:
    // How far the anchor may go without pulling the rope past its maximum length: a disc around
    // the start of the rope's last straight stretch, of the radius the maximum leaves.
    struct Reach {
        Vec3 from;
        float radius;
        /// Whether the rope would be shorter than its maximum with the anchor there (by
        /// `margin` more).
        bool Shortens(Vec3 point, float margin = 0.0f) const;
        /// The point, or where the way from the disc's centre to it leaves the disc.
        Vec3 Bound(Vec3 point) const;
    };

    void Move();
    /// Where the anchor gets to this step on its way from `current` towards `target`, pulling
    /// the rope out by at most `payOut`: in short
    /// moves, each kept within the reach and out of the pins, so that at the edge of its reach
    /// it slides round the rope's last bend towards the target.
    Vec3 Walk(Vec3 current, Vec3 target, const Reach& reach, float payOut) const;
    /// Whether the rope, at its maximum and held short of the finger, should give back the
    /// length it has laid instead.
    bool ShouldUnwind(Vec3 current, Vec3 next, Vec3 target, const Reach& reach) const;
    Reach ReachOf() const;
    /// The reach on the way to `point`: from the last pin a straight rope there would bend round.
    Reach Towards(Reach reach, Vec3 point) const;
    /// The point of the "Input" surface under the pointer; none over the UI or off the surface.
    std::optional<Vec3> GetTargetPosition() const;
    void SnapToTarget();
    void AttachToTarget();

    LayerMask _rayLayerMask = 0;
    bool _isDragging = false;
    bool _lengthLimitReached = false;
    // Going back along its rope: the finger pulls it where the laid rope cannot reach.
    bool _unwinding = false;
    // Where the anchor and its rope were when pressed, and whether it was attached.
    Vec3 _pressedAt{0.0f};
    std::optional<Rope::Lay> _pressedLay;
    bool _wasAttached = false;
    // Where the finger was the step before, while held.
    std::optional<Vec3> _lastTarget;
    // Physics steps the finger has pulled in vain.
    int _heldSteps = 0;
    bool _isAttached = false;
    // The snap under way, stopped when the anchor is put back at rest.
    Tween _snap;
};

}  // namespace rr::game
