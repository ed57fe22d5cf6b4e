/*
 * Maps a tween's progress to an eased value with one formula per curve, the ends pinned to exactly
 * 0 and 1.
 */
#include "engine/tween/Ease.h"

#include "engine/math/Trig.h"

namespace rr {
namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kBackOvershoot = 1.70158f;

float Cube(float x) {
    return x * x * x;
}
}  // namespace

float EaseValue(Ease ease, float t) {
    if (t <= 0.0f)
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            // Both halves give 0.5 at t = 0.5, so the curve has no jump where they meet.
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InCubic:
            return Cube(t);
        case Ease::OutCubic:
            return 1.0f - Cube(1.0f - t);
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * Cube(t) : 1.0f - 4.0f * Cube(1.0f - t);
        case Ease::InSine:
            return 1.0f - math::Cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return math::Sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return (1.0f - math::Cos(t * kPi)) / 2.0f;
        case Ease::OutBack: {
            const float u = t - 1.0f;
            // With u below 0 the cube pulls down and the square pushes up: t = 0.5 gives 1 - 0.338
            // + 0.425 = 1.087, past the end value before settling on it.
            return 1.0f + (kBackOvershoot + 1.0f) * Cube(u) + kBackOvershoot * u * u;
        }
    }
    return t;
}

}  // namespace rr
