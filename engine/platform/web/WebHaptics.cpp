/*
 * Turns haptic requests into lists of millisecond durations and passes them to the page's
 * rr_vibrate. Presets, constant haptics and stopping share one path through Vibrate, and no state
 * is kept between calls.
 */
#include "engine/platform/web/WebHaptics.h"

#include <cmath>
#include <vector>

// WebHaptics.js.
extern "C" void rr_vibrate(const int* pattern, int count);

namespace rr {
namespace {

// Milliseconds of buzz and pause, alternating: light and crisp presets short, heavy ones long,
// the notifications as a rhythm.
std::vector<int> PatternOf(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::Selection:
            return {8};
        case HapticPreset::Success:
            return {12, 60, 18};
        case HapticPreset::Warning:
            return {20, 80, 20};
        case HapticPreset::Failure:
            return {25, 50, 25, 50, 25};
        case HapticPreset::LightImpact:
            return {10};
        case HapticPreset::MediumImpact:
            return {18};
        case HapticPreset::HeavyImpact:
            return {30};
        case HapticPreset::RigidImpact:
            return {6};
        case HapticPreset::SoftImpact:
            return {14};
    }
    // Reached only by a value that matches no case: the empty pattern goes out with a count of 0.
    return {};
}

void Vibrate(const std::vector<int>& pattern) {
    rr_vibrate(pattern.data(), static_cast<int>(pattern.size()));
}

}  // namespace

void WebHaptics::PlayPreset(HapticPreset preset) {
    Vibrate(PatternOf(preset));
}

// The frequency is ignored and the amplitude only decides whether to buzz at all. 0.05 s becomes
// 50 ms; 0.0004 s rounds to 0 and is dropped, since a zero pattern is what Stop sends.
void WebHaptics::PlayConstant(float amplitude, float frequency, float duration) {
    const int ms = static_cast<int>(std::lround(duration * 1000.0f));
    if (amplitude > 0.0f && ms > 0)
        Vibrate({ms});
}

void WebHaptics::Stop() {
    Vibrate({0});
}

}  // namespace rr
