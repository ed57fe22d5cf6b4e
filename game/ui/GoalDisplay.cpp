/*
 * Follows the loaded level from its load to its completion, polling the goal each frame against
 * the game record. Loading starts the clock and settles whether a prize is due; OnFrame then
 * refreshes the goal's line and asks the game controller to complete the session. The results are
 * filled in from the controller's completion signal, so a completion started elsewhere goes
 * through the same steps.
 */
#include "game/ui/GoalDisplay.h"

#include "engine/app/Engine.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/LevelController.h"
#include "game/economy/PriceText.h"
#include "game/ui/UIController.h"

namespace rr::game {
namespace {

std::string Price(int amount) {
    return "$" + PriceText::GetText(static_cast<float>(amount));
}

double Now() {
    return Engine::Current().time().GameTime();
}

}  // namespace

void GoalDisplay::OnFirstFrame() {
    _gameController = GameController::Request();
    _levelController = LevelController::Request();
    _uiController = UIController::Request();
    if (_gameController) {
        _gameController->onLevelChanged.AddListener(*this, [this](int) { _playing = false; });
        _gameController->onComplete.AddListener(*this, [this] { OnComplete(); });
    }
    if (_levelController)
        _levelController->onLevelLoaded.AddListener(*this, [this] { OnLevelLoaded(); });
}

void GoalDisplay::OnLevelLoaded() {
    _playing = true;
    _loadedAt = Now();
    // A level reached with its goal already met (what won the levels before went beyond it) is
    // won at once but pays no prize, or going on from level to level would pay without play.
    // At the game's start it pays: the player may have left on the win screen.
    _paysPrize = true;
    // The counter goes up on every load because it is tested first. On the first load it reads 0,
    // which skips the goal check and leaves the prize due.
    if (_loads++ > 0 && _gameController && _levelController &&
        _levelController->CurrentLevelData()) {
        const GameData& record = _gameController->GetGameData();
        _paysPrize = !_levelController->CurrentLevelData()->goal.IsReached(
            record, _levelController->PassOf(record.level));
    }
}

float GoalDisplay::LevelSeconds() const {
    // The difference is taken in double and only then narrowed, so a long session does not coarsen
    // the level's time.
    return static_cast<float>(Now() - _loadedAt);
}

void GoalDisplay::OnFrame() {
    if (!_gameController || !_levelController)
        return;
    const auto& level = _levelController->CurrentLevelData();
    if (!level)
        return;
    const GameData& record = _gameController->GetGameData();
    const int pass = _levelController->PassOf(record.level);
    if (_goalText)
        _goalText->text = Words(level->goal, record, pass);
    if (completeAtGoal && _playing && _gameController->IsGameStarted() &&
        level->goal.IsReached(record, pass)) {
        // Cleared before completing, since the goal stays met on later frames and would complete
        // the level again.
        _playing = false;
        _gameController->CompleteGame();
    }
}

void GoalDisplay::OnComplete() {
    // Also stops the goal check when the session was completed by something other than OnFrame.
    _playing = false;
    // The controller is used without a check because only its own onComplete leads here.
    const int prize = _paysPrize ? _gameController->GetLevelMoney() : 0;
    if (_prizeText)
        _prizeText->text = prize > 0 ? "Prize " + Price(prize) : "";
    if (_uiController)
        _uiController->levelPrize = prize;
    // One star stands when there is no level data to measure the time against.
    int stars = 1;
    if (_levelController && _levelController->CurrentLevelData())
        stars = _levelController->CurrentLevelData()->StarsFor(LevelSeconds());
    if (_uiController)
        _uiController->SetStars(stars);
}

std::string GoalDisplay::Words(const LevelGoal& goal, const GameData& record, int pass) {
    // Both numbers depend on the pass. With a target of 3 and progress of 2, an ItemsBought goal
    // reads "Buy 3 items: 2/3"; a target of 1 takes the singular.
    const int done = goal.Progress(record, pass);
    const int target = goal.TargetOn(pass);
    const std::string of = std::to_string(target);
    const std::string count = std::to_string(done) + "/" + of;
    switch (goal.kind) {
        case LevelGoal::Kind::ItemRank:
            return "Make a rank " + of + " item: " + count;
        case LevelGoal::Kind::RopeStep:
            return "Buy " + of + (target == 1 ? " longer rope: " : " longer ropes: ") + count;
        case LevelGoal::Kind::Money:
            return "Save up " + Price(target) + ": " + Price(done) + "/" + Price(target);
        case LevelGoal::Kind::ItemsBought:
            return "Buy " + of + (target == 1 ? " item: " : " items: ") + count;
    }
    // Reached only by a kind outside the cases above; the line is then blank.
    return {};
}

}  // namespace rr::game
