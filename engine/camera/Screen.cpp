/*
 * Stores the screen size, raising a width or height below 1 to 1.
 */
#include "engine/camera/Screen.h"

#include <algorithm>

namespace rr {

void Screen::SetSize(int width, int height) {
    _width = std::max(width, 1);
    _height = std::max(height, 1);
}

}  // namespace rr
