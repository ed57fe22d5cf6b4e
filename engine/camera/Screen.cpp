#include "engine/camera/Screen.h"

#include <algorithm>

namespace rr {

void Screen::SetSize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

}  // namespace rr
