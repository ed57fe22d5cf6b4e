/*
 * Passes presses of one button to the haptics controller and draws the icon from that controller's
 * own `mute`, keeping no copy of the switch here.
 */
#include "game/ui/DropdownHaptic.h"

#include "game/feedback/HapticFeedbackController.h"

namespace rr::game {

void DropdownHaptic::OnFirstFrame() {
    StartRoutine(Start());
}

Routine DropdownHaptic::Start() {
    if (_hapticButton) {
        _hapticButton->onClick.AddListener(*this, [this] { ToggleHaptic(); });
    }
    hapticController = HapticFeedbackController::Request();
    co_await NextFrame();
    SetHapticSprite();
}

void DropdownHaptic::ToggleHaptic() {
    // Felt when turning haptics off, not when turning them on.
    if (hapticController) {
        // This has to come before MuteHaptic, since the pulse depends on the switch as it stood
        // before the press.
        hapticController->VibrateSelection();
        hapticController->MuteHaptic();
    }
    SetHapticSprite();
}

void DropdownHaptic::SetHapticSprite() {
    if (hapticImage && hapticController)
        hapticImage->SetActive(!hapticController->mute);
}

}  // namespace rr::game
