#pragma once
#include "engine/haptics/Haptics.h"

namespace rr {

/// The phone's haptics through the browser's vibration interface: each preset is a short
/// pattern of buzzes, a constant haptic one buzz as long as asked (the interface has no
/// strength). Where the browser has no vibration (iPhones), or the player has not touched the
/// page yet (the browser would refuse), nothing happens.
class WebHaptics final : public Haptics {
public:
    void PlayPreset(HapticPreset preset) override;
    void PlayConstant(float amplitude, float frequency, float duration) override;
    void Stop() override;
};

}  // namespace rr
