#pragma once
#include "engine/haptics/Haptics.h"
#include "engine/scene/Ref.h"
#include "game/core/Singleton.h"

namespace rr::game {

class GameController;

/// Plays the phone's haptics for the game scene: short presets spaced apart in game time,
/// a constant haptic on demand, and the player's haptics switch kept in the player record.
class HapticFeedbackController : public Singleton<HapticFeedbackController> {
public:
    /// Intensity meant for continuous haptics.
    float continuesHapticIntensity = 1.0f;
    /// Sharpness meant for continuous haptics.
    float continuesHapticSharpness = 0.5f;
    /// Least game time between two presets; 0 or less plays every preset.
    float minimumDurationBetweenHaptics = 0.05f;
    /// A continuous haptic is running and the frame watchdog stops it once its orders end.
    bool isContinuousHapticRunning = false;
    /// Haptics are muted; toggle with MuteHaptic so that the player record follows.
    bool mute = false;

    void OnFirstFrame() override;
    void OnFrame() override;

    /// Asks the phone for a constant haptic of `duration` seconds, unless muted. Presets are
    /// not held back by it.
    void VibrateContinuous(float duration, float intensity, float sharpness);
    /// Stops whatever haptic the phone is playing.
    void StopContinuesHaptic();
    /// Flips the haptics switch and stores it in the player record; muting stops the phone.
    void MuteHaptic();

    /// One preset each, subject to the switch and the spacing.
    void VibrateSelection() { Vibrate(HapticPreset::Selection); }
    void VibrateSuccess() { Vibrate(HapticPreset::Success); }
    void VibrateWarning() { Vibrate(HapticPreset::Warning); }
    void VibrateFailure() { Vibrate(HapticPreset::Failure); }
    void VibrateLight() { Vibrate(HapticPreset::LightImpact); }
    void VibrateMedium() { Vibrate(HapticPreset::MediumImpact); }
    void VibrateHeavy() { Vibrate(HapticPreset::HeavyImpact); }
    void VibrateRigid() { Vibrate(HapticPreset::RigidImpact); }
    void VibrateSoft() { Vibrate(HapticPreset::SoftImpact); }

private:
    void Vibrate(HapticPreset preset);
    static double Now();

    Ref<GameController> gameController;
    // Game seconds as the clock keeps them, so a gap of exactly the minimum compares equal.
    double lastHapticTime = 0.0;
    float continuousHapticMinTime = 0.25f;
    double lastOrderTime = 0.0;
};

}  // namespace rr::game
