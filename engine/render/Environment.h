#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace rr {

/// The light and the backdrop of a frame. Colours are sRGB, as authored; the shaders light in
/// linear space.
struct Lighting {
    /// The direction the key light travels (from the upper left, into the scene).
    Vec3 lightDirection{0.5f, -0.7f, 0.6f};
    Color lightColor{1.0f, 0.95f, 0.88f, 1.0f};
    Color skyColor{0.80f, 0.84f, 1.0f, 1.0f};
    Color groundColor{1.0f, 0.86f, 0.84f, 1.0f};
    Color backgroundTop{1.0f, 0.957f, 0.925f, 1.0f};      // cream
    Color backgroundBottom{0.98f, 0.839f, 0.871f, 1.0f};  // blush
    /// The z of the surface that blob shadows lie on, and their colour at the centre.
    float shadowPlaneZ = 0.2f;
    Color shadowColor{0.35f, 0.16f, 0.28f, 0.35f};
};

/// A scene's lighting: one directional key light, a sky and a ground ambient, the background
/// gradient behind everything, and the plane the blob shadows fall on. The first one in the
/// loaded scenes is used; without one the defaults are.
class Environment : public Component {
public:
    Lighting lighting;
};

}  // namespace rr
