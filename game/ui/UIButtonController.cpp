#include "game/ui/UIButtonController.h"

#include "engine/ui/Button.h"
#include "game/core/GameController.h"
#include "game/core/LevelController.h"
#include "game/ui/UIController.h"

namespace rr::game {

void UIButtonController::OnFirstFrame() {
    gameController = GameController::Request();
    uiController = UIController::Request();

    const Ref<UIButtonController> self(this);
    if (continueButton) {
        continueButton->onClick.AddListener([self] {
            if (self)
                self->ContinueButton();
        });
    }
    if (restartButton) {
        restartButton->onClick.AddListener([self] {
            if (self)
                self->RestartLevel();
        });
    }
    if (const Ref<LevelController> levels = LevelController::Instance()) {
        levels->onLevelLoaded.AddListener([self] {
            if (!self)
                return;
            if (self->continueButton)
                self->continueButton->SetEnabled(true);
            if (self->restartButton)
                self->restartButton->SetEnabled(true);
        });
    }
}

void UIButtonController::ContinueButton() {
    if (uiController)
        uiController->IncreaseLevel();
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
