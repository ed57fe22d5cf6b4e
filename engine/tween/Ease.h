#pragma once

namespace rr {

/// The shape of a tween's motion over its duration.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    OutBack,  ///< overshoots the end slightly (by the classic 1.70158) and settles back
};

/// The easing of a tween that does not choose one.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// The eased fraction at `t` in [0, 1]; 0 and 1 map exactly to 0 and 1 (t is clamped).
float EaseValue(Ease ease, float t);

}  // namespace rr
