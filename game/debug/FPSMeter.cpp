/*
 * Keeps a sliding window of frame times and writes the inverse of their average to a label each
 * frame.
 */
#include "game/debug/FPSMeter.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>

#include "engine/app/Engine.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"

namespace rr::game {

void FPSMeter::OnCreate() {
    // At least one slot is needed by back() and the division by the size. A _filterSize changed
    // later does not resize the window.
    _deltaTimes.assign(static_cast<std::size_t>(std::max(_filterSize, 1)), 0.0f);
}

void FPSMeter::OnFrame() {
    AddToFilter(Engine::Current().time().DeltaTime());
    if (!_text)
        return;
    const float rate = 1.0f / GetAverageDeltaTime();
    // A frozen clock has no rate to show: the text form of an endless one.
    _text->text =
        std::isfinite(rate) ? "FPS: " + std::to_string(std::lround(rate)) : "FPS: Infinity";
}

void FPSMeter::AddToFilter(float value) {
    // Shifts left by one, dropping the oldest; overlap is fine because the destination starts
    // before the source.
    std::copy(_deltaTimes.begin() + 1, _deltaTimes.end(), _deltaTimes.begin());
    _deltaTimes.back() = value;
}

float FPSMeter::GetAverageDeltaTime() const {
    return std::accumulate(_deltaTimes.begin(), _deltaTimes.end(), 0.0f) /
           static_cast<float>(_deltaTimes.size());
}

}  // namespace rr::game
