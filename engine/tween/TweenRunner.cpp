#include "engine/tween/TweenRunner.h"

#include <stdexcept>

namespace rr {
namespace {
TweenRunner* current = nullptr;
}

TweenRunner::TweenRunner() : previous_(current) {
    current = this;
}
TweenRunner::~TweenRunner() {
    if (current == this)
        current = previous_;
}
TweenRunner& TweenRunner::Current() {
    if (!current)
        throw std::logic_error("No tween runner is running");
    return *current;
}
void TweenRunner::Update(float, float) {}

}  // namespace rr
