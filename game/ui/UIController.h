#pragma once
#include <functional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/core/Singleton.h"

namespace rr {
class Button;
class Image;
class Text;
}  // namespace rr

namespace rr::game {

class GameController;
class InputController;
class LevelController;
class StarController;

/// The screens of the game scene: keeps the money counter current, switches between the in-game
/// UI and the win or lose screen, shows the scene's tutorial on every level load and hides the
/// tutorials at any touch, and runs level changes behind a fade to opaque and back. It also
/// holds the two shop buttons that the item controller and the rope wire themselves to.
class UIController : public Singleton<UIController> {
public:
    /// The kinds of tutorial a scene can show.
    enum class TutorialType { TapToPlay = 0, Swirl = 1, Joystick = 2, None = 3 };

    /// One tutorial object of the scene and its kind.
    struct Tutorials {
        TutorialType tutorial = TutorialType::TapToPlay;
        Ref<GameObject> tutorialScene;
    };

    /// Looks the controllers up and listens to the level, session, money and touch signals.
    void OnFirstFrame() override;

    /// The money counter reads "x" and the short notation of the player's money.
    void SetMoneyText();
    /// Hides the tutorials (any touch start, the position ignored).
    void FirstTouch(Vec3 pos);
    /// Shows or hides the parent of every tutorial object.
    void ActivateTutorials(bool active);
    /// Shows the win screen, the tutorials hidden.
    void LevelComplete();
    /// Shows the lose screen, the tutorials hidden, and restarts the level at once.
    void OnFail();
    /// Back to play after a level load: in-game UI, prompt and this scene's tutorial shown.
    void OnLevelLoaded();
    /// Pays `levelPrize` and goes on to the next level, behind the fade when `fadeOnComplete`.
    void IncreaseLevel();
    /// Plays the level again, behind the fade when `fadeOnComplete`.
    void RestartLevel();
    /// Shows the haptics switch: white while haptics are muted, grey while they are on.
    void MuteHaptic();
    /// Fills the first `count` stars of the level-end row.
    void SetStars(int count);

    // Authored.

    TutorialType tutorialType = TutorialType::TapToPlay;
    std::vector<Tutorials> tutorials;
    /// Level changes run behind the fade image.
    bool fadeOnComplete = true;
    /// What going on from the win screen pays: the won level's prize, set when it is won.
    int levelPrize = 0;
    Ref<GameObject> inGameUIObjects;
    Ref<GameObject> levelEndUIObjects;
    Ref<GameObject> winScreen;
    Ref<GameObject> loseScreen;
    Ref<GameObject> tapToPlay;
    /// The full-screen image whose alpha fades; transparent at rest.
    Ref<Image> levelEndFadeImage;
    Ref<Text> moneyText;
    Ref<GameObject> tutorialParent;
    Ref<Image> hapticImage;
    /// Restarts the level on every press (it is never disabled).
    Ref<Button> restartButton;
    /// The item buy button and its price label (the item controller's).
    Ref<Button> BuyButton;
    Ref<Text> BuyButtonText;
    /// The rope length button and its price label (the rope's).
    Ref<Button> LengthButton;
    Ref<Text> LengthButtonText;

private:
    /// Runs a level change of the game controller, behind the fade when `fadeOnComplete`.
    void ChangeLevel(std::function<void(GameController&)> change);

    Ref<GameController> gameController;
    Ref<LevelController> levelController;
    Ref<StarController> _starController;
    Ref<InputController> _inputController;
};

}  // namespace rr::game
