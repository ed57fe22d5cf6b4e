#pragma once
#include "engine/math/Math.h"

namespace rr {

/// How a mesh is shaded. Each renderer holds its own copy, so a material set up once in a
/// template and copied into many renderers can then be faded or tinted per renderer.
struct Material {
    /// The tint, alpha included (1 is opaque).
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    /// 0 is matte, 1 a bright, tight highlight (a glossy peg).
    float gloss = 0.3f;

    float Alpha() const { return color.a; }
    void SetAlpha(float alpha) { color.a = alpha; }
};

}  // namespace rr
