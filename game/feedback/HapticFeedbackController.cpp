/*
 * Checks the mute switch before each request to play reaches the engine's haptics. Presets must
 * also keep a minimum gap in game time, while constant haptics skip that test and leave its clock
 * alone. The saved switch is read on the first frame, and MuteHaptic writes each flip back.
 */
#include "game/feedback/HapticFeedbackController.h"

#include "engine/app/Engine.h"
#include "engine/haptics/Haptics.h"
#include "engine/time/Time.h"
#include "game/core/GameController.h"

namespace rr::game {

void HapticFeedbackController::OnFirstFrame() {
    gameController = GameController::Request();
    if (gameController && gameController->GetGameData().hapticMuted) {
        mute = true;
        StopContinuesHaptic();
    }
}

void HapticFeedbackController::OnFrame() {
    if (isContinuousHapticRunning && Now() - lastOrderTime > continuousHapticMinTime)
        StopContinuesHaptic();
}

void HapticFeedbackController::Vibrate(HapticPreset preset) {
    if (mute)
        return;
    // A preset that comes too soon is dropped, not queued.
    if (minimumDurationBetweenHaptics > 0.0f &&
        Now() - lastHapticTime < minimumDurationBetweenHaptics)
        return;
    Engine::Current().haptics().PlayPreset(preset);
    // Dropped presets do not move this mark, so they cannot prolong the wait. With a gap of 0.05,
    // after a preset at 10.00 s one at 10.03 s is dropped and one at 10.06 s plays.
    lastHapticTime = Now();
}

void HapticFeedbackController::VibrateContinuous(float duration, float intensity, float sharpness) {
    if (mute)
        return;
    Engine::Current().haptics().PlayConstant(intensity, sharpness, duration);
}

void HapticFeedbackController::StopContinuesHaptic() {
    Engine::Current().haptics().Stop();
    isContinuousHapticRunning = false;
}

void HapticFeedbackController::MuteHaptic() {
    mute = !mute;
    // Without a controller the flip still takes effect here but is not stored.
    if (gameController)
        gameController->GetGameData().hapticMuted = mute;
    if (mute)
        StopContinuesHaptic();
}

double HapticFeedbackController::Now() {
    return Engine::Current().time().GameTime();
}

}  // namespace rr::game
