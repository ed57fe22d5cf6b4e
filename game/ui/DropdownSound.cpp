/*
 * Passes presses of one button to the sound controller, then picks the button's sprite from that
 * controller's `mute`, so the picture follows the real switch and not a local copy.
 */
#include "game/ui/DropdownSound.h"

#include "engine/ui/Image.h"
#include "game/feedback/HapticFeedbackController.h"
#include "game/feedback/SoundController.h"

namespace rr::game {

void DropdownSound::OnFirstFrame() {
    StartRoutine(Start());
}

Routine DropdownSound::Start() {
    if (_soundButton) {
        _soundButton->onClick.AddListener(*this, [this] { ToggleSound(); });
    }
    soundController = SoundController::Request();
    co_await NextFrame();
    SetSoundSprite();
}

void DropdownSound::ToggleSound() {
    // The haptic is independent of the sound switch: it is asked for on every press, even without
    // a sound controller.
    if (const Ref<HapticFeedbackController> haptics = HapticFeedbackController::Instance())
        haptics->VibrateSelection();
    if (soundController)
        soundController->MuteAudio();
    SetSoundSprite();
}

void DropdownSound::SetSoundSprite() {
    Image* image = _soundButton ? _soundButton->Graphic() : nullptr;
    if (image && soundController)
        image->sprite = soundController->mute ? _soundOff : _soundOn;
}

}  // namespace rr::game
