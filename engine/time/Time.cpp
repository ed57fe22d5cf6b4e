#include "engine/time/Time.h"

#include <algorithm>

namespace rr {

void Time::BeginFrame(float unscaledDt) {
    unscaledDt = std::max(unscaledDt, 0.0f);
    ++frameCount_;
    unscaledDeltaTime_ = unscaledDt;
    unscaledTime_ += unscaledDt;
    deltaTime_ = std::min(unscaledDt, kMaximumDeltaTime) * timeScale_;
    time_ += deltaTime_;
    accumulator_ += deltaTime_;
}

bool Time::BeginPhysicsStep() {
    // A small tolerance keeps frames of exactly 0.02 s at one step each despite rounding.
    if (accumulator_ + 1e-6f < kFixedDeltaTime)
        return false;
    accumulator_ -= kFixedDeltaTime;
    fixedTime_ += kFixedDeltaTime;
    ++physicsSteps_;
    inPhysicsStep_ = true;
    return true;
}

}  // namespace rr
