#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace rr {

/// The root of a screen overlay: its object stays at the world origin, unrotated and
/// unscaled, so under it world units are screen pixels (origin bottom-left, y up). Its
/// rectangle, from (0, 0) to its pixel size, is what the top elements anchor to.
class Canvas : public Component {
public:
    /// Starts at the screen's current size.
    Canvas();

    Vec2 PixelSize() const { return pixelSize_; }
    /// The platform sets this at start-up and on every resize; every element under the canvas
    /// keeps its anchored position, so anchored layouts follow the new size.
    void SetPixelSize(Vec2 size);

private:
    Vec2 pixelSize_;
};

}  // namespace rr
