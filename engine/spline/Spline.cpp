#include "engine/spline/Spline.h"

#include <algorithm>
#include <cmath>

namespace rr {

namespace {

// Samples per piece for the arc-length table: rope pieces are short and gently bent, so
// four chords measure a piece turning by 35 degrees to within 0.1 percent.
constexpr int kSamples = 4;
constexpr float kTiny = 1e-12f;

}  // namespace

void Spline::SetPoints(std::span<const Vec3> points) {
    _points.assign(points.begin(), points.end());
    _length = 0.0f;
    const int count = static_cast<int>(_points.size());
    if (count < 2) {
        _pieces.clear();
        _table.clear();
        return;
    }

    // The ends get mirrored neighbours so that the first and last pieces start straight.
    auto point = [&](int i) {
        if (i < 0) {
            return 2.0f * _points[0] - _points[1];
        }
        if (i >= count) {
            return 2.0f * _points[count - 1] - _points[count - 2];
        }
        return _points[i];
    };
    // Centripetal knot spacing: the square root of the distance between neighbours; knot i
    // spans points i - 1 and i (with the mirrored ends at -1 and count).
    _knots.resize(count + 1);
    for (int i = 0; i <= count; ++i) {
        _knots[i] = std::sqrt(glm::distance(point(i - 1), point(i)));
    }

    _pieces.resize(count - 1);
    for (int i = 0; i + 1 < count; ++i) {
        const Vec3 p0 = point(i - 1), p1 = point(i), p2 = point(i + 1), p3 = point(i + 2);
        Piece& piece = _pieces[i];
        const float t1 = _knots[i + 1];
        if (t1 * t1 <= 1e-6f) {
            // Two points on top of each other: the piece stays where they are.
            piece = {p1, Vec3(0.0f), Vec3(0.0f), Vec3(0.0f)};
            continue;
        }
        const float t0 = _knots[i] * _knots[i] > 1e-6f ? _knots[i] : t1;
        const float t2 = _knots[i + 2] * _knots[i + 2] > 1e-6f ? _knots[i + 2] : t1;
        // Tangents of the non-uniform curve at p1 and p2, scaled to the piece's 0..1.
        const Vec3 chord = (p2 - p1) / t1;
        const Vec3 m1 = t1 * ((p1 - p0) / t0 - (p2 - p0) / (t0 + t1) + chord);
        const Vec3 m2 = t1 * (chord - (p3 - p1) / (t1 + t2) + (p3 - p2) / t2);
        piece = {p1, m1, 3.0f * (p2 - p1) - 2.0f * m1 - m2, 2.0f * (p1 - p2) + m1 + m2};
    }

    _table.resize(_pieces.size() * kSamples + 1);
    float* table = _table.data();
    float length = 0.0f;
    *table = length;
    for (const Piece& piece : _pieces) {
        Vec3 before = piece.c0;
        for (int j = 1; j <= kSamples; ++j) {
            const Vec3 at = piece.At(static_cast<float>(j) / kSamples);
            length += glm::distance(before, at);
            *++table = length;
            before = at;
        }
    }
    _length = length;
}

bool Spline::Locate(float distance, int& piece, float& u) const {
    if (_pieces.empty()) {
        return false;
    }
    const int steps = static_cast<int>(_table.size()) - 1;
    distance = std::clamp(distance, 0.0f, _length);
    int k = static_cast<int>(std::lower_bound(_table.begin(), _table.end(), distance) -
                             _table.begin()) -
            1;
    k = std::clamp(k, 0, steps - 1);
    // From the very start, skip steps without length (points on top of each other).
    while (k + 1 < steps && _table[k + 1] <= _table[k]) {
        ++k;
    }
    const float along = distance - _table[k];
    const float span = _table[k + 1] - _table[k];
    const float f = span > 0.0f ? std::clamp(along / span, 0.0f, 1.0f) : 0.0f;
    piece = k / kSamples;
    const float from = static_cast<float>(k % kSamples) / kSamples;
    u = from + f / kSamples;
    // The curve's speed changes within a step, so a share of the step's length is not the
    // same share of its parameter: one Newton step on the chord from the step's start
    // corrects that, and keeps a follower's pace even.
    const Piece& p = _pieces[piece];
    const float speed = glm::length(p.Slope(u));
    if (speed > 1e-6f) {
        const float chord = glm::distance(p.At(from), p.At(u));
        u = std::clamp(u + (along - chord) / speed, from, from + 1.0f / kSamples);
    }
    return true;
}

Vec3 Spline::PositionAtDistance(float distance) const {
    int piece;
    float u;
    if (!Locate(distance, piece, u)) {
        return _points.empty() ? Vec3(0.0f) : _points[0];
    }
    return _pieces[piece].At(u);
}

Vec3 Spline::TangentAtDistance(float distance) const {
    int piece;
    float u;
    if (!Locate(distance, piece, u)) {
        return Vec3(0.0f);
    }
    Vec3 slope = _pieces[piece].Slope(u);
    if (glm::dot(slope, slope) <= kTiny) {
        slope = _points[piece + 1] - _points[piece];
    }
    return glm::dot(slope, slope) > kTiny ? glm::normalize(slope) : Vec3(0.0f);
}

}  // namespace rr
