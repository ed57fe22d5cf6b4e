#pragma once
#include "engine/math/Math.h"

namespace rr {

/// The size of the drawing surface in pixels, which the platform sets at start-up and on every
/// resize (a phone held upright by default). The engine holds one: `Engine::Current().screen()`.
class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    int Width() const { return _width; }
    int Height() const { return _height; }
    /// Width and height in pixels.
    Vec2 Size() const { return Vec2(static_cast<float>(_width), static_cast<float>(_height)); }
    /// Sets the size; a side below one pixel (a minimised window) counts as one pixel.
    void SetSize(int width, int height);

    /// How far in from each edge the screen is clear of notches, rounded corners and the home
    /// indicator, in pixels: (left, bottom, right, top). Zero where the platform knows of none.
    Vec4 SafeInsets() const { return _safeInsets; }
    /// Negative insets count as zero.
    void SetSafeInsets(Vec4 insets) { _safeInsets = glm::max(insets, Vec4(0.0f)); }

private:
    int _width = kDefaultWidth;
    int _height = kDefaultHeight;
    Vec4 _safeInsets{0.0f};
};

}  // namespace rr
