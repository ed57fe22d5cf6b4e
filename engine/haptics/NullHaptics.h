#pragma once
#include <ostream>
#include <vector>

#include "engine/haptics/Haptics.h"

namespace rr {

/// One request made of the haptics service.
struct HapticCall {
    enum class Kind { Preset, Constant, Stop };
    Kind kind = Kind::Stop;
    HapticPreset preset = HapticPreset::Selection;  // for Preset
    float amplitude = 0.0f;                         // for Constant, as are the next two
    float frequency = 0.0f;
    float duration = 0.0f;

    static HapticCall Preset(HapticPreset preset) {
        return {Kind::Preset, preset, 0.0f, 0.0f, 0.0f};
    }
    static HapticCall Constant(float amplitude, float frequency, float duration) {
        return {Kind::Constant, HapticPreset::Selection, amplitude, frequency, duration};
    }
    static HapticCall Stop() { return {Kind::Stop, HapticPreset::Selection, 0.0f, 0.0f, 0.0f}; }

    bool operator==(const HapticCall&) const = default;
};

/// Readable form of a call, for test failure messages.
std::ostream& operator<<(std::ostream& out, const HapticCall& call);

/// The headless haptics: feels nothing, remembers every request in order.
class NullHaptics final : public Haptics {
public:
    void PlayPreset(HapticPreset preset) override;
    void PlayConstant(float amplitude, float frequency, float duration) override;
    void Stop() override;

    /// Every request since the start or the last Clear, oldest first.
    const std::vector<HapticCall>& Calls() const { return _calls; }
    void Clear() { _calls.clear(); }

private:
    std::vector<HapticCall> _calls;
};

}  // namespace rr
