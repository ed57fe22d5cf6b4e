#pragma once
#include <utility>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "engine/ui/RectTransform.h"

namespace rr {
class SplinePath;
class Transform;
}  // namespace rr

namespace rr::game {

class Anchor;
class Dress;
class ItemController;

/// The stream of dresses. A queue of dresses waits on evenly spaced places from the spawn point
/// to the rope's start, one on each; while the anchor is attached, at a fixed period, the
/// waiting dresses move one place up, the dress at the head rides the rope, and a new dress comes
/// in from beyond the spawn point. Pressing the
/// anchor halts everything; attaching it resumes. A touch while the anchor is attached speeds
/// every dress up until three seconds after the last touch. The upgrades set the pace of the
/// line and the starting price of its dresses.
class DressController : public Component {
public:
    /// How long the dresses stay fast after the last touch, in seconds.
    static constexpr float kSpeedUpSeconds = 3.0f;

    /// Lays out the waiting places, lines up a full queue and listens to touches.
    void OnFirstFrame() override;

    /// The rope's anchor, whose attachment the dresses' price changes wait for.
    Ref<game::Anchor> Anchor() const { return _anchor; }
    /// The anchor attached: spawning resumes and the dresses move on.
    void StartFollowing();
    /// The anchor pressed: spawning stops and every dress halts where it is.
    void StopFollowingAndSnapToRope();
    /// A dress joins the stream as it is made, and leaves it as it pays.
    void Add(Dress& dress);
    void Remove(Dress& dress);

    /// Every live dress, in the order made.
    const std::vector<Ref<Dress>>& Dresses() const { return _dresses; }
    /// Whether a dress still waits in the queue (it has not started riding).
    bool IsWaiting(const Dress& dress) const;
    /// The speed new dresses are given.
    float Speed() const { return _speed; }
    /// The normal speed, without the fast period: the authored one at the upgrades' pace.
    float NormalSpeed() const { return _initialFollowSpeed * _paceFactor; }
    /// Seconds between new dresses at the upgrades' pace.
    float SpawnPeriod() const { return _dressSpawnPeriod / _paceFactor; }

    /// Dresses walk `factor` times their authored speed and come as much more often, so the
    /// line keeps its spacing and that many more dresses pay each minute. Walking dresses take
    /// the new speed at once (the fast period stays fast) and a running spawn timer starts over
    /// at the new period. Above 0.
    void SetPaceFactor(float factor);
    /// The starting price of every dress made from now on, and of those still waiting in the
    /// queue, which no item has changed yet.
    void SetDressPrice(int price);

    // Authored.

    /// The spline every dress rides (the rope's).
    Ref<SplinePath> _spline;
    Ref<game::Anchor> _anchor;
    /// Every dress is made from it; its root carries a Dress.
    Template _dressTemplate;
    /// The number of waiting places, two at least.
    int _queueSize = 2;
    /// Its tutorial's tap hint goes away with the speed-up.
    Ref<ItemController> _itemController;
    /// What every dress's price keeps clear of, measured by the first price of a frame: the
    /// items' values on the screen and the camera's view they were seen in.
    struct LabelView {
        long frame = -1;
        std::vector<Rect> values;
        Camera::Projection screen{};
        Vec3 right{0.0f};
        /// The view and projection in one matrix, and the camera's right through it, for a quick
        /// look that settles most of the places a price tries; `slack` is how far, in pixels,
        /// the quick look's edges may stray from the exact ones, for each world unit of a label's
        /// half size and one more.
        Mat4 viewProjection{1.0f};
        Vec4 rightClip{0.0f};
        float slack = 0.0f;
        /// Counts the changes of the view: a label placed in the same view may stay.
        long generation = 0;
        /// Room for measuring a frame's values.
        std::vector<Rect> measuring;
    };
    LabelView _labelView;
    /// The starting price of every dress.
    int _dressPrice = 0;
    /// Seconds between new dresses.
    float _dressSpawnPeriod = 1.0f;
    /// The first waiting place, where new dresses appear.
    Ref<Transform> _dressSpawnPoint;
    /// The last waiting place: the rope's start.
    Ref<Transform> _ropeStartPoint;
    /// The normal dress speed, in world units per second.
    float _initialFollowSpeed = 1.0f;

private:
    void InitializeWaitingPositions();
    void InitalizeDresses();
    void SpawnDress();
    /// Makes a waiting dress, unless the queue is full (then nullptr).
    Dress* Spawn(Vec3 position, int index);
    void MoveWaitingDresses();
    /// Sends a waiting dress to a waiting place; on arrival, OnTarget.
    void MoveToPlace(Dress& dress, int place);
    /// A queue move ended: a dress whose index has reached the queue's end starts riding.
    void OnTarget(Dress& dress);
    void OnTouchStarted(Vec3 position);
    void SpeedUp();
    void SpeedDown();
    void SetSpeed(float speed);
    /// The waiting index of a dress still in the queue (nullptr when it is not).
    int* WaitingIndex(const Dress& dress);

    std::vector<Ref<Dress>> _dresses;
    // In the order the dresses joined the queue, so that every walk over it is repeatable.
    std::vector<std::pair<Ref<Dress>, int>> _waitingDresses;
    std::vector<Vec3> _waitingPositions;
    float _speed = 0.0f;
    float _paceFactor = 1.0f;
};

}  // namespace rr::game
