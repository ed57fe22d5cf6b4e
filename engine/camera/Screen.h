#pragma once
#include "engine/math/Math.h"

namespace rr {

/// The size of the drawing surface in pixels, which the platform sets at start-up and on every
/// resize (a phone held upright by default). The engine holds one: `Engine::Current().screen()`.
class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    int Width() const { return width_; }
    int Height() const { return height_; }
    /// Width and height in pixels.
    Vec2 Size() const { return Vec2(static_cast<float>(width_), static_cast<float>(height_)); }
    /// Sets the size; a side below one pixel (a minimised window) counts as one pixel.
    void SetSize(int width, int height);

    /// How far in from each edge the screen is clear of notches, rounded corners and the home
    /// indicator, in pixels: (left, bottom, right, top). Zero where the platform knows of none.
    Vec4 SafeInsets() const { return safeInsets_; }
    /// Negative insets count as zero.
    void SetSafeInsets(Vec4 insets) { safeInsets_ = glm::max(insets, Vec4(0.0f)); }

private:
    int width_ = kDefaultWidth;
    int height_ = kDefaultHeight;
    Vec4 safeInsets_{0.0f};
};

}  // namespace rr
