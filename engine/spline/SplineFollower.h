#pragma once
#include "engine/math/Math.h"
#include "engine/signal/Signal.h"
#include "engine/spline/Spline.h"

namespace rr {

/// A place along a spline, kept as a fraction of its length so that it stays put in
/// proportion when the spline changes shape, and moved on at a speed in world units.
class SplineFollower {
public:
    float speed = 0.0f;   ///< world units per second along the spline
    bool follow = false;  ///< moves only while set
    bool enabled = true;  ///< a disabled follower neither moves nor reports
    /// Raised once when the follower reaches the end, with the fraction there (1.0).
    Signal<double> onEndReached;

    /// The place along the spline, 0 at its start and 1 at its end.
    double Fraction() const { return _fraction; }
    /// Puts the follower at a fraction (clamped to 0..1); below 1 the end can be reported again.
    void SetFraction(double fraction);
    /// Moves on by speed * dt along the spline, then reports the end if it has just got there.
    /// A spline without length holds the follower where it is.
    void Advance(const Spline& spline, float dt);

    /// Where the follower is on the spline.
    Vec3 Position(const Spline& spline) const;
    /// The spline's direction of travel where the follower is.
    Vec3 Tangent(const Spline& spline) const;

private:
    double _fraction = 0.0;
    bool _endReported = false;
};

}  // namespace rr
