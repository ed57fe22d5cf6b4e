#include "engine/spline/SplineFollower.h"

#include <algorithm>

namespace rr {

void SplineFollower::SetFraction(double fraction) {
    fraction_ = std::clamp(fraction, 0.0, 1.0);
    if (fraction_ < 1.0) {
        endReported_ = false;
    }
}

void SplineFollower::Advance(const Spline& spline, float dt) {
    if (!enabled || !follow) {
        return;
    }
    const float length = spline.Length();
    if (length > 0.0f) {
        fraction_ = std::clamp(fraction_ + static_cast<double>(speed) * dt / length, 0.0, 1.0);
    }
    if (fraction_ >= 1.0 && !endReported_) {
        endReported_ = true;
        // A copy: the listener may well clear or replace onEndReached while it runs.
        const auto listener = onEndReached;
        if (listener) {
            listener(1.0);
        }
    }
}

Vec3 SplineFollower::Position(const Spline& spline) const {
    return spline.PositionAt(static_cast<float>(fraction_));
}

Vec3 SplineFollower::Tangent(const Spline& spline) const {
    return spline.TangentAt(static_cast<float>(fraction_));
}

}  // namespace rr
