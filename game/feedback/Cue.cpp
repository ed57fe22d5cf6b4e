/*
 * Sends a cue's clip and haptic to their controllers, looked up afresh on each call; a missing
 * controller or an unset half is skipped without affecting the other.
 */
#include "game/feedback/Cue.h"

#include "game/feedback/HapticFeedbackController.h"
#include "game/feedback/SoundController.h"

namespace rr::game {

void Cue::Play() const {
    Sound();
    Vibrate();
}

void Cue::Sound() const {
    if (const Ref<SoundController> sound = SoundController::Instance(); sound && clip)
        sound->PlayAudio(clip, 0.0f, volume);
}

void Cue::Vibrate() const {
    const Ref<HapticFeedbackController> haptics = HapticFeedbackController::Instance();
    if (haptics && haptic)
        (haptics.Get()->*haptic)();
}

}  // namespace rr::game
