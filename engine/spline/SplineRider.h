#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/signal/Signal.h"
#include "engine/spline/SplineFollower.h"

namespace rr {

class SplinePath;

/// Moves its object along a SplinePath every frame: while `follow` is set it keeps the object at
/// its place along the path, also while the path changes shape, and moves it on at `speed`. A
/// disabled rider does nothing.
class SplineRider : public Component {
public:
    /// The path ridden; none holds the object where it is.
    Ref<SplinePath> spline;
    /// World units per second along the path; 0 keeps the place along a changing path.
    float speed = 0.0f;
    /// Moves and places the object only while set.
    bool follow = false;
    /// Raised once when the rider reaches the end, with the place there (1.0): its follower's.
    Signal<double>& onEndReached = _follower.onEndReached;

    /// The place along the path, 0 at its start and 1 at its end.
    double Fraction() const { return _follower.Fraction(); }
    /// Puts the rider at a place (clamped to 0..1); below 1 the end can be reached again.
    void SetFraction(double fraction) { _follower.SetFraction(fraction); }

    /// Moves on by the frame's game time and places the object on the path.
    void OnFrame() override;

private:
    SplineFollower _follower;
};

}  // namespace rr
