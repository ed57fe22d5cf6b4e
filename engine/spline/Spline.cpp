#include "engine/spline/Spline.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace rr {

namespace {

// Samples per piece for the arc-length table: rope pieces are short and gently bent, so
// four chords measure a piece turning by 35 degrees to within 0.1 percent.
constexpr int kSamples = 4;
constexpr float kTiny = 1e-12f;

// Four floats worked on lane by lane: each lane rounds as the same scalar operation would,
// so a vector's x, y and z in three lanes come out the same to the bit as with Vec3.
using Four = float __attribute__((vector_size(16)));

Four Lanes(Vec3 v) {
    return Four{v.x, v.y, v.z, 0.0f};
}

Vec3 Xyz(Four f) {
    return {f[0], f[1], f[2]};
}

}  // namespace

void Spline::SetPoints(std::span<const Vec3> points) {
    // The curve is a function of its points alone: a rope lying still hands over the same
    // points step after step, and keeps the curve it has. Compared bit for bit, as -0 and 0
    // are equal numbers but need not make the same curve.
    if (points.size() == _points.size() &&
        (points.empty() || std::memcmp(points.data(), _points.data(), points.size_bytes()) == 0)) {
        return;
    }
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
        const Four q0 = Lanes(p0), q1 = Lanes(p1), q2 = Lanes(p2), q3 = Lanes(p3);
        const Four chord = (q2 - q1) / t1;
        const Four m1 = t1 * ((q1 - q0) / t0 - (q2 - q0) / (t0 + t1) + chord);
        const Four m2 = t1 * (chord - (q3 - q1) / (t1 + t2) + (q3 - q2) / t2);
        piece = {p1, Xyz(m1), Xyz(3.0f * (q2 - q1) - 2.0f * m1 - m2),
                 Xyz(2.0f * (q1 - q2) + m1 + m2)};
    }

    _table.resize(_pieces.size() * kSamples + 1);
    float* table = _table.data();
    float length = 0.0f;
    *table = length;
    // A piece's four samples side by side, one to a lane, in the operations and order of
    // Piece::At and glm::distance.
    const Four u{0.25f, 0.5f, 0.75f, 1.0f};
    static_assert(kSamples == 4);
    for (const Piece& c : _pieces) {
        const Four x = c.c0.x + u * (c.c1.x + u * (c.c2.x + u * c.c3.x));
        const Four y = c.c0.y + u * (c.c1.y + u * (c.c2.y + u * c.c3.y));
        const Four z = c.c0.z + u * (c.c1.z + u * (c.c2.z + u * c.c3.z));
        const Four dx = x - Four{c.c0.x, x[0], x[1], x[2]};
        const Four dy = y - Four{c.c0.y, y[0], y[1], y[2]};
        const Four dz = z - Four{c.c0.z, z[0], z[1], z[2]};
        const Four d2 = dx * dx + dy * dy + dz * dz;
        for (int j = 0; j < kSamples; ++j) {
            length += std::sqrt(d2[j]);
            *++table = length;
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
