/*
 * Forwards presses of two buttons to the UI controller and locks each button after its press. The
 * lock spans the fade that UIController may run before it changes the level, a time in which a
 * second press would start another fade and another change.
 */
#include "game/ui/UIButtonController.h"

#include "engine/ui/Button.h"
#include "game/core/GameController.h"
#include "game/core/LevelController.h"
#include "game/ui/UIController.h"

namespace rr::game {

void UIButtonController::OnFirstFrame() {
    gameController = GameController::Request();
    uiController = UIController::Request();

    if (continueButton)
        continueButton->onClick.AddListener(*this, [this] { ContinueButton(); });
    if (restartButton)
        restartButton->onClick.AddListener(*this, [this] { RestartLevel(); });
    if (const Ref<LevelController> levels = LevelController::Instance()) {
        // The load event is what unlocks the buttons, and it unlocks both, whichever was pressed.
        levels->onLevelLoaded.AddListener(*this, [this] {
            if (continueButton)
                continueButton->SetEnabled(true);
            if (restartButton)
                restartButton->SetEnabled(true);
        });
    }
}

void UIButtonController::ContinueButton() {
    if (uiController)
        uiController->IncreaseLevel();
    // Disabled even when there is no UI controller to take the request; the next level load
    // enables it again.
    if (continueButton)
        continueButton->SetEnabled(false);
}

void UIButtonController::RestartLevel() {
    if (uiController)
        uiController->RestartLevel();
    if (restartButton)
        restartButton->SetEnabled(false);
}

}  // namespace rr::game
