/*
 * Turns signals from the level, game and input controllers into switches of the scene's UI
 * objects, and sends level changes back to the game controller. OnFirstFrame looks the controllers
 * up and subscribes; from then on the handlers mostly just set objects active or inactive. Both
 * ways of leaving a level, IncreaseLevel and RestartLevel, pass a callback to ChangeLevel, which
 * runs it at once or when the fade image has turned opaque. A level load then brings the in-game
 * UI back.
 */
#include "game/ui/UIController.h"

#include <functional>
#include <string>

#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "game/core/GameController.h"
#include "game/core/LevelController.h"
#include "game/economy/PriceText.h"
#include "game/feedback/HapticFeedbackController.h"
#include "game/input/InputController.h"
#include "game/ui/StarController.h"

namespace rr::game {
namespace {

constexpr float kFadeSeconds = 1.0f;
constexpr Color kHapticsMuted{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kHapticsOn{0.5f, 0.5f, 0.5f, 1.0f};

// An unassigned reference is skipped, so a scene may leave out any of these objects.
void SetActive(const Ref<GameObject>& object, bool active) {
    if (object)
        object->SetActive(active);
}

}  // namespace

void UIController::OnFirstFrame() {
    _inputController = InputController::Request();
    gameController = GameController::Request();
    levelController = LevelController::Request();
    _starController = StarController::Request();

    // Each controller is wired only if it was found; without one, the screens simply miss its
    // signals.
    if (levelController) {
        levelController->onLevelLoaded.AddListener(*this, [this] { OnLevelLoaded(); });
        levelController->onLevelLoaded.AddListener(*this, [this] { SetMoneyText(); });
    }
    if (gameController) {
        gameController->onComplete.AddListener(*this, [this] { LevelComplete(); });
        gameController->onFail.AddListener(*this, [this] { OnFail(); });
        gameController->onMoneyChanged.AddListener(*this, [this] { SetMoneyText(); });
    }
    if (_inputController)
        _inputController->onTouchStarted.AddListener(*this, [this](Vec3 pos) { FirstTouch(pos); });
    if (restartButton)
        restartButton->onClick.AddListener(*this, [this] { RestartLevel(); });
    // The signals report only later changes, so the counter is drawn once here.
    SetMoneyText();
}

void UIController::SetMoneyText() {
    if (!moneyText || !gameController)
        return;
    moneyText->text =
        "x" + PriceText::GetText(static_cast<float>(gameController->GetGameData().money));
}

void UIController::FirstTouch(Vec3 pos) {
    SetActive(tutorialParent, false);
}

void UIController::ActivateTutorials(bool active) {
    SetActive(tutorialParent, active);
}

void UIController::LevelComplete() {
    // The prompt would show through the level end's see-through panel.
    SetActive(tutorialParent, false);
    SetActive(inGameUIObjects, false);
    SetActive(levelEndUIObjects, true);
    SetActive(winScreen, true);
    SetActive(loseScreen, false);
}

void UIController::OnFail() {
    SetActive(tutorialParent, false);
    SetActive(inGameUIObjects, false);
    SetActive(levelEndUIObjects, true);
    SetActive(winScreen, false);
    SetActive(loseScreen, true);
    // No button after a failure: the lose screen shows through the fade, then the level restarts.
    RestartLevel();
}

void UIController::OnLevelLoaded() {
    SetActive(inGameUIObjects, true);
    SetActive(levelEndUIObjects, false);
    SetActive(tapToPlay, true);
    SetActive(tutorialParent, true);
    if (_starController)
        _starController->ResetStars();
    // Each entry is hidden before the matching one is shown, which clears what an earlier load
    // left active. With `tutorialType` Swirl, a TapToPlay entry ends hidden and a Swirl entry
    // shown.
    for (const Tutorials& entry : tutorials) {
        SetActive(entry.tutorialScene, false);
        if (entry.tutorial == tutorialType)
            SetActive(entry.tutorialScene, true);
    }
}

void UIController::IncreaseLevel() {
    // The won level's prize is paid as the player goes on, with the save of the next level, so
    // a game closed on the win screen pays it once.
    ChangeLevel([self = Ref<UIController>(this)](GameController& game) {
        // Runs when the change happens, not at the press. Zeroing the prize after paying means a
        // second pending change finds 0 and adds nothing, unless a new prize has been set in
        // between.
        if (self && self->levelPrize > 0) {
            game.AddMoney(self->levelPrize);
            self->levelPrize = 0;
        }
        game.IncreaseLevel();
    });
}

void UIController::RestartLevel() {
    ChangeLevel([](GameController& game) { game.RestartLevel(); });
}

// Without a game controller nothing happens, not even the fade.
void UIController::ChangeLevel(std::function<void(GameController&)> change) {
    if (!gameController)
        return;
    // With no fade wanted or no image to fade, the change runs before this call returns; otherwise
    // it waits `kFadeSeconds`.
    if (!fadeOnComplete || !levelEndFadeImage) {
        change(*gameController);
        return;
    }
    // Every call runs its own fade and its own level change: nothing guards a second press.
    Tweens::Fade(*levelEndFadeImage, 1.0f, kFadeSeconds)
        .OnComplete([self = Ref<UIController>(this), change] {
            // This controller may be destroyed during the fade, so the callback holds a Ref and
            // checks it before touching any member.
            if (!self)
                return;
            // The fade back starts first, but the change follows in the same callback, while the
            // image is still opaque. Image and controller are checked again because either may
            // have gone since the press.
            if (self->levelEndFadeImage)
                Tweens::Fade(*self->levelEndFadeImage, 0.0f, kFadeSeconds);
            if (self->gameController)
                change(*self->gameController);
        });
}

// Only reads the mute flag to tint the icon, so it has to be called again after the flag changes.
void UIController::MuteHaptic() {
    const Ref<HapticFeedbackController> haptics = HapticFeedbackController::Request();
    if (!haptics || !hapticImage)
        return;
    hapticImage->color = haptics->mute ? kHapticsMuted : kHapticsOn;
}

void UIController::SetStars(int count) {
    if (_starController)
        _starController->SetStars(count);
}

}  // namespace rr::game
