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
    points_.assign(points.begin(), points.end());
    length_ = 0.0f;
    const int count = static_cast<int>(points_.size());
    if (count < 2) {
        pieces_.clear();
        table_.clear();
        return;
    }

    // The ends get mirrored neighbours so that the first and last pieces start straight.
    auto point = [&](int i) {
        if (i < 0) {
            return 2.0f * points_[0] - points_[1];
        }
        if (i >= count) {
            return 2.0f * points_[count - 1] - points_[count - 2];
        }
        return points_[i];
    };
    // Centripetal knot spacing: the square root of the distance between neighbours; knot i
    // spans points i - 1 and i (with the mirrored ends at -1 and count).
    knots_.resize(count + 1);
    for (int i = 0; i <= count; ++i) {
        knots_[i] = std::sqrt(glm::distance(point(i - 1), point(i)));
    }

    pieces_.resize(count - 1);
    for (int i = 0; i + 1 < count; ++i) {
        const Vec3 p0 = point(i - 1), p1 = point(i), p2 = point(i + 1), p3 = point(i + 2);
        Piece& piece = pieces_[i];
        const float t1 = knots_[i + 1];
        if (t1 * t1 <= 1e-6f) {
            // Two points on top of each other: the piece stays where they are.
            piece = {p1, Vec3(0.0f), Vec3(0.0f), Vec3(0.0f)};
            continue;
        }
        const float t0 = knots_[i] * knots_[i] > 1e-6f ? knots_[i] : t1;
        const float t2 = knots_[i + 2] * knots_[i + 2] > 1e-6f ? knots_[i + 2] : t1;
        // Tangents of the non-uniform curve at p1 and p2, scaled to the piece's 0..1.
        const Vec3 chord = (p2 - p1) / t1;
        const Vec3 m1 = t1 * ((p1 - p0) / t0 - (p2 - p0) / (t0 + t1) + chord);
        const Vec3 m2 = t1 * (chord - (p3 - p1) / (t1 + t2) + (p3 - p2) / t2);
        piece = {p1, m1, 3.0f * (p2 - p1) - 2.0f * m1 - m2, 2.0f * (p1 - p2) + m1 + m2};
    }

    table_.resize(pieces_.size() * kSamples + 1);
    float* table = table_.data();
    float length = 0.0f;
    *table = length;
    for (const Piece& piece : pieces_) {
        Vec3 before = piece.c0;
        for (int j = 1; j <= kSamples; ++j) {
            const Vec3 at = piece.At(static_cast<float>(j) / kSamples);
            length += glm::distance(before, at);
            *++table = length;
            before = at;
        }
    }
    length_ = length;
}

bool Spline::Locate(float distance, int& piece, float& u) const {
    if (pieces_.empty()) {
        return false;
    }
    const int steps = static_cast<int>(table_.size()) - 1;
    distance = std::clamp(distance, 0.0f, length_);
    int k = static_cast<int>(std::lower_bound(table_.begin(), table_.end(), distance) -
                             table_.begin()) -
            1;
    k = std::clamp(k, 0, steps - 1);
    // From the very start, skip steps without length (points on top of each other).
    while (k + 1 < steps && table_[k + 1] <= table_[k]) {
        ++k;
    }
    const float along = distance - table_[k];
    const float span = table_[k + 1] - table_[k];
    const float f = span > 0.0f ? std::clamp(along / span, 0.0f, 1.0f) : 0.0f;
    piece = k / kSamples;
    const float from = static_cast<float>(k % kSamples) / kSamples;
    u = from + f / kSamples;
    // The curve's speed changes within a step, so a share of the step's length is not the
    // same share of its parameter: one Newton step on the chord from the step's start
    // corrects that, and keeps a follower's pace even.
    const Piece& p = pieces_[piece];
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
        return points_.empty() ? Vec3(0.0f) : points_[0];
    }
    return pieces_[piece].At(u);
}

Vec3 Spline::TangentAtDistance(float distance) const {
    int piece;
    float u;
    if (!Locate(distance, piece, u)) {
        return Vec3(0.0f);
    }
    Vec3 slope = pieces_[piece].Slope(u);
    if (glm::dot(slope, slope) <= kTiny) {
        slope = points_[piece + 1] - points_[piece];
    }
    return glm::dot(slope, slope) > kTiny ? glm::normalize(slope) : Vec3(0.0f);
}

}  // namespace rr
