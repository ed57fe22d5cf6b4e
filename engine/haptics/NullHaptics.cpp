/*
 * Records haptic requests instead of playing them. Each override appends one HapticCall to the
 * same list, so the order of calls is kept, and the stream operator prints only the fields that
 * the call's kind uses.
 */
#include "engine/haptics/NullHaptics.h"

namespace rr {

void NullHaptics::PlayPreset(HapticPreset preset) {
    _calls.push_back(HapticCall::Preset(preset));
}

void NullHaptics::PlayConstant(float amplitude, float frequency, float duration) {
    _calls.push_back(HapticCall::Constant(amplitude, frequency, duration));
}

void NullHaptics::Stop() {
    _calls.push_back(HapticCall::Stop());
}

std::ostream& operator<<(std::ostream& out, const HapticCall& call) {
    switch (call.kind) {
        case HapticCall::Kind::Preset:
            // Prints the enumerator's number, so Success shows as Preset(1).
            return out << "Preset(" << static_cast<int>(call.preset) << ")";
        case HapticCall::Kind::Constant:
            return out << "Constant(" << call.amplitude << ", " << call.frequency << ", "
                       << call.duration << ")";
        case HapticCall::Kind::Stop:
            return out << "Stop";
    }
    return out;
}

}  // namespace rr
