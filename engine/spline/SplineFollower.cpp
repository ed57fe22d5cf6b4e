/*
 * Moves a clamped fraction along a spline by distance over length, and looks up the point or
 * direction there on request.
 */
#include "engine/spline/SplineFollower.h"

#include <algorithm>

namespace rr {

void SplineFollower::SetFraction(double fraction) {
    _fraction = std::clamp(fraction, 0.0, 1.0);
    if (_fraction < 1.0) {
        _endReported = false;
    }
}

void SplineFollower::Advance(const Spline& spline, float dt) {
    if (!enabled || !follow) {
        return;
    }
    const float length = spline.Length();
    if (length > 0.0f) {
        _fraction = std::clamp(_fraction + static_cast<double>(speed) * dt / length, 0.0, 1.0);
    }
    if (_fraction >= 1.0 && !_endReported) {
        // Set before the listeners run: one that calls SetFraction below 1 clears the flag, and
        // setting it afterwards would undo that.
        _endReported = true;
        onEndReached.Invoke(1.0);
    }
}

Vec3 SplineFollower::Position(const Spline& spline) const {
    return spline.PositionAt(static_cast<float>(_fraction));
}

Vec3 SplineFollower::Tangent(const Spline& spline) const {
    return spline.TangentAt(static_cast<float>(_fraction));
}

}  // namespace rr
