#pragma once
#include <span>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/spline/Spline.h"

namespace rr {

/// A spline on a scene object, for others to ride (SplineRider). Its points are world
/// positions whatever the object's transform.
class SplinePath : public Component {
public:
    /// Replaces every point by `points` (world space) and rebuilds the curve from scratch (the
    /// same points again keep it as it is).
    void SetPoints(std::span<const Vec3> points) { _spline.SetPoints(points); }

    /// The curve as last built.
    const Spline& Curve() const { return _spline; }

private:
    Spline _spline;
};

}  // namespace rr
