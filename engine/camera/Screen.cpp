#include "engine/camera/Screen.h"

#include <algorithm>

namespace rr::Screen {
namespace {

struct Size2 {
    int width = kDefaultWidth;
    int height = kDefaultHeight;
};

Size2& S() {
    static Size2 size;
    return size;
}

}  // namespace

int Width() {
    return S().width;
}

int Height() {
    return S().height;
}

Vec2 Size() {
    return Vec2(static_cast<float>(S().width), static_cast<float>(S().height));
}

void SetSize(int width, int height) {
    S() = {std::max(width, 1), std::max(height, 1)};
}

}  // namespace rr::Screen
