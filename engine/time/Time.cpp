#include "engine/time/Time.h"

#include <algorithm>

namespace rr {

void Time::BeginFrame(float unscaledDt) {
    unscaledDt = std::max(unscaledDt, 0.0f);
    ++_frameCount;
    _unscaledDeltaTime = unscaledDt;
    _unscaledTime += unscaledDt;
    _deltaTime = std::min(unscaledDt, kMaximumDeltaTime) * _timeScale;
    _time += _deltaTime;
    _accumulator += _deltaTime;
}

bool Time::BeginPhysicsStep() {
    // A small tolerance keeps frames of exactly 0.02 s at one step each despite rounding.
    if (_accumulator + 1e-6f < kFixedDeltaTime)
        return false;
    _accumulator -= kFixedDeltaTime;
    _fixedTime += kFixedDeltaTime;
    ++_physicsSteps;
    _inPhysicsStep = true;
    return true;
}

}  // namespace rr
