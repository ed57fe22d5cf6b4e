#pragma once
#include <vector>

#include "engine/math/Math.h"

namespace rr {

/// A colour (without alpha) at a time of 0..1 along a gradient.
struct GradientColorKey {
    Vec3 color{1.0f, 1.0f, 1.0f};
    float time = 0.0f;
};

/// An alpha at a time of 0..1 along a gradient.
struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
};

/// A colour ramp over 0..1 made of colour keys and alpha keys, blended linearly between keys.
/// Colour and alpha are keyed apart, so a fade can be authored without repeating colours.
class Gradient {
public:
    /// Opaque white everywhere.
    Gradient() = default;
    /// Keys in any order; their times are clamped to 0..1. Without colour keys the gradient is
    /// white, without alpha keys opaque.
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

    /// The colour at `time`, clamped to 0..1: before the first key the first key's value, after
    /// the last key the last key's value.
    Color Evaluate(float time) const;

    const std::vector<GradientColorKey>& ColorKeys() const { return _colorKeys; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return _alphaKeys; }

private:
    std::vector<GradientColorKey> _colorKeys;
    std::vector<GradientAlphaKey> _alphaKeys;
};

}  // namespace rr
