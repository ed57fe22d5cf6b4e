#pragma once
#include "engine/scene/Ref.h"
#include "game/core/Singleton.h"

namespace rr {
class Button;
}

namespace rr::game {

class GameController;
class UIController;

/// The continue and restart buttons of the level-end screens. Each press disables its button
/// until the next level load, so a double tap changes the level once.
class UIButtonController : public Singleton<UIButtonController> {
public:
    /// Wires both buttons, and re-enables them at every level load.
    void OnFirstFrame() override;

    /// Goes on to the next level and disables the continue button.
    void ContinueButton();
    /// Replays the level and disables the restart button.
    void RestartLevel();

    // Authored.

    Ref<Button> continueButton;
    Ref<Button> restartButton;

private:
    Ref<GameController> gameController;
    Ref<UIController> uiController;
};

}  // namespace rr::game
