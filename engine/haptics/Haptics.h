#pragma once

namespace rr {

/// The phone's short preset haptics; their patterns belong to the phone.
enum class HapticPreset {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
};

/// The phone's haptics service. The engine holds one; the headless build's records the calls.
class Haptics {
public:
    virtual ~Haptics() = default;
    /// Plays one preset.
    virtual void PlayPreset(HapticPreset preset) = 0;
    /// Plays a constant haptic of `amplitude` and `frequency` (both 0..1) for `duration` seconds.
    virtual void PlayConstant(float amplitude, float frequency, float duration) = 0;
    /// Stops whatever haptic is playing.
    virtual void Stop() = 0;
};

}  // namespace rr
