#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace rr {

/// The root of a screen overlay: its object stays at the world origin, unrotated, so under it
/// world positions are screen pixels (origin bottom-left, y up). Its rectangle, from (0, 0) to
/// its size, is what the top elements anchor to.
///
/// With a reference resolution the canvas scales itself so that a layout authored for that
/// screen fits any screen: its object is scaled by the smaller of the two ratios, and its
/// rectangle is the screen in those units. Without one, one unit is one pixel.
class Canvas : public Component {
public:
    /// Starts at the screen's current size.
    Canvas();

    /// The rectangle's size in the canvas's own units (pixels unless scaled).
    Vec2 PixelSize() const { return _size; }
    /// Screen pixels per canvas unit.
    float ScaleFactor() const { return _scale; }

    Vec2 ReferenceResolution() const { return _reference; }
    /// The screen size the layout was authored for; zero turns the scaling off.
    void SetReferenceResolution(Vec2 resolution);

    /// The platform sets this at start-up and on every resize, in screen pixels; every element
    /// under the canvas keeps its anchored position, so anchored layouts follow the new size.
    void SetPixelSize(Vec2 screenSize);

private:
    Vec2 _screenSize;
    Vec2 _size;
    Vec2 _reference{0.0f};
    float _scale = 1.0f;
};

}  // namespace rr
