#pragma once
// A pin's nearest points to four segments at once, for the rope step's search for contacts.
// Each lane makes the very sums of detail::UprightNearSegment, so that the rope is the same to
// the bit whichever of the two found its contacts; targets without four-wide instructions (the
// page) make them lane after lane.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/rope/detail/Closest.h"

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace rr::detail {

inline constexpr int kLanes = 4;
using Floats = float __attribute__((vector_size(16)));
using Masks = std::int32_t __attribute__((vector_size(16)));

/// Where four segments of a pin's lanes come closest to it, as UprightNearSegment finds each.
struct UprightHits {
    Floats px, py, pz, nx, ny, distance;
    std::uint32_t level;  ///< bit k: segment k lies level with the pin's straight part

    RopeSurfacePoint At(int lane) const {
        return {{px[lane], py[lane], pz[lane]}, {nx[lane], ny[lane], 0.0f}, distance[lane]};
    }
};

inline Floats LoadLanes(const float* values) {
    Floats v;
    std::memcpy(&v, values, sizeof v);
    return v;
}

// a where the mask is set, b elsewhere: the one-lane test's ternaries.
inline Floats Select(Masks mask, Floats a, Floats b) {
    return reinterpret_cast<Floats>((reinterpret_cast<Masks>(a) & mask) |
                                    (reinterpret_cast<Masks>(b) & ~mask));
}

inline Floats SquareRoot(Floats v) {
#if defined(__SSE__)
    return reinterpret_cast<Floats>(_mm_sqrt_ps(reinterpret_cast<__m128>(v)));
#else
    for (int lane = 0; lane < kLanes; ++lane) {
        v[lane] = std::sqrt(v[lane]);
    }
    return v;
#endif
}

inline std::uint32_t Bits(Masks mask) {
    std::uint32_t bits = 0;
    for (int lane = 0; lane < kLanes; ++lane) {
        bits |= static_cast<std::uint32_t>(mask[lane] & 1) << lane;
    }
    return bits;
}

/// The pin standing at `center` against the four segments from particle k to k + 1, k = 0..3,
/// of the particles whose coordinates x, y and z hold (five of each).
inline UprightHits UprightNearSegments(Vec2 center, float radius, float zLow, float zHigh,
                                       const float* x, const float* y, const float* z) {
    const Floats ax = LoadLanes(x), ay = LoadLanes(y), az = LoadLanes(z);
    const Floats bx = LoadLanes(x + 1), by = LoadLanes(y + 1), bz = LoadLanes(z + 1);
    const Floats zero{}, one = zero + 1.0f;
    const Floats abx = bx - ax, aby = by - ay;
    const Floats length2 = abx * abx + aby * aby;
    const Floats along = ((center.x - ax) * abx + (center.y - ay) * aby) / length2;
    // glm::clamp(along, 0, 1) is min(max(along, 0), 1), each a ternary.
    Floats t = Select(along < zero, zero, along);
    t = Select(one < t, one, t);
    t = Select(length2 > kTiny, t, zero);
    const Floats dx = ax + abx * t - center.x, dy = ay + aby * t - center.y;
    const Floats length = SquareRoot(dx * dx + dy * dy);
    const Floats inverse = one / length;
    const Masks apart = length > 1e-7f;
    UprightHits hits;
    hits.nx = Select(apart, dx * inverse, zero + kFallbackNormal.x);
    hits.ny = Select(apart, dy * inverse, zero + kFallbackNormal.y);
    hits.px = center.x + hits.nx * radius;
    hits.py = center.y + hits.ny * radius;
    hits.pz = az + (bz - az) * t;
    hits.distance = length - radius;
    hits.level = Bits((az >= zLow) & (az <= zHigh) & (bz >= zLow) & (bz <= zHigh));
    return hits;
}

}  // namespace rr::detail
