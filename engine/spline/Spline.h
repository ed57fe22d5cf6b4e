#pragma once
#include <span>
#include <vector>

#include "engine/math/Math.h"

namespace rr {

/// A centripetal Catmull-Rom spline through a list of world points. It passes through every
/// point and, unlike the uniform kind, neither overshoots nor loops where the points bunch
/// up at a sharp bend of the rope. An arc-length table turns distances into places.
class Spline {
public:
    /// Replaces every point and rebuilds the curve and its length table from scratch; the same
    /// points again keep the curve as it is.
    void SetPoints(std::span<const Vec3> points);
    /// The points the curve passes through, in order.
    std::span<const Vec3> Points() const { return _points; }
    /// The curve's length along its arc.
    float Length() const { return _length; }

    /// The point at a distance along the curve, clamped to its ends.
    Vec3 PositionAtDistance(float distance) const;
    /// The unit direction of travel at a distance; zero for a curve without length.
    Vec3 TangentAtDistance(float distance) const;
    /// The point at a fraction (0..1) of the length.
    Vec3 PositionAt(float fraction) const { return PositionAtDistance(fraction * _length); }
    /// The direction of travel at a fraction (0..1) of the length.
    Vec3 TangentAt(float fraction) const { return TangentAtDistance(fraction * _length); }

private:
    // One piece between two neighbouring points: c0 + c1 u + c2 u^2 + c3 u^3, u in 0..1.
    struct Piece {
        Vec3 c0, c1, c2, c3;
        Vec3 At(float u) const { return c0 + u * (c1 + u * (c2 + u * c3)); }
        Vec3 Slope(float u) const { return c1 + u * (2.0f * c2 + u * 3.0f * c3); }
    };

    // The piece and its parameter at a distance; false for a curve without pieces.
    bool Locate(float distance, int& piece, float& u) const;

    std::vector<Vec3> _points;
    std::vector<Piece> _pieces;
    std::vector<float> _knots;  // rebuilt with the pieces; kept to save the allocation
    std::vector<float> _table;  // arc length at every sample step of every piece
    float _length = 0.0f;
};

}  // namespace rr
