#pragma once
#include "engine/math/Math.h"

namespace rr {

/// The size of the drawing surface in pixels, which the platform sets at start-up and on every
/// resize (a phone held upright by default).
namespace Screen {

inline constexpr int kDefaultWidth = 1080;
inline constexpr int kDefaultHeight = 1920;

int Width();
int Height();
/// Width and height in pixels.
Vec2 Size();
/// Sets the size; a side below one pixel (a minimised window) counts as one pixel.
void SetSize(int width, int height);

}  // namespace Screen

}  // namespace rr
