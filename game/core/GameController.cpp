/*
 * Owns the player record and the session around it. OnCreate loads the record or makes a fresh
 * one, and the first frame starts the session when autoStart is on. Level and money methods change
 * the record in place before raising their signals, so listeners read the new values. Saves go
 * through SaveGame, which also restarts the clock that SaveWhenDue checks each frame.
 */
#include "game/core/GameController.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/core/SaveLoadController.h"

namespace rr::game {
namespace {

// Money never wraps: a sum past the 32-bit range stops at its end.
std::int32_t ClampedSum(std::int64_t a, std::int64_t b) {
    // The sum is formed in 64 bits, so it cannot overflow before it is clamped: 2,147,483,000 plus
    // 1,000,000 gives 2,148,483,000, which becomes 2,147,483,647.
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(a + b, lo, hi));
}

}  // namespace

// Lifecycle

void GameController::OnCreate() {
    Singleton<GameController>::OnCreate();
    // Only listeners added at run time exist.
    ClearOnCreate(onStart, "GameController.onStart");
    ClearOnCreate(onComplete, "GameController.onComplete");
    ClearOnCreate(onFail, "GameController.onFail");
    ClearOnCreate(onRestart, "GameController.onRestart");
    ClearOnCreate(onPause, "GameController.onPause");
    ClearOnCreate(onContinue, "GameController.onContinue");
    ClearOnCreate(onLevelChanged, "GameController.onLevelChanged");
    ClearOnCreate(onScoreChanged, "GameController.onScoreChanged");
    ClearOnCreate(onMoneyChanged, "GameController.onMoneyChanged");
    ClearOnCreate(onMoneySpent, "GameController.onMoneySpent");

    std::optional<GameData> loaded = SaveLoadController::LoadData();
    if (!loaded) {
        MakeFreshRecord();
        return;
    }
    // A record without a version counts as made by another version.
    if (clearDataForOldVersions && loaded->version != Engine::Current().application().Version()) {
        MakeFreshRecord();
        return;
    }
    gameData = std::move(*loaded);
}

void GameController::MakeFreshRecord() {
    // The stamp has to follow this call, which replaces the whole record, version included.
    CreateNewGameData();
    // The file just written has no version yet; the stamp reaches it with the next save.
    gameData.version = Engine::Current().application().Version();
}

void GameController::OnFirstFrame() {
    if (autoStart)
        StartGame();
}

void GameController::OnFrame() {
    CheckForDebugKeys();
    SaveWhenDue();
}

void GameController::SaveWhenDue() {
    // Real time, so that a game killed outright, or a machine that loses power, loses at most
    // the last half minute, whatever the time scale.
    const double now = Engine::Current().time().UnscaledTime();
    const double since = now - lastSaveTime;
    if (SaveLoadController::IsFailing()) {
        // The retry asks neither autoSave nor HasChanged, because the failed save is still owed.
        // SaveGame moves lastSaveTime before it writes, so another failure waits a full 10 seconds
        // instead of trying again on the next frame.
        if (since >= kRetrySeconds)
            SaveGame();
        return;
    }
    // While saving is not allowed the clock is left alone, so an overdue look happens on the first
    // frame that allows it.
    if (!autoSave || since < kPeriodicSaveSeconds ||
        !Engine::Current().application().SavingAllowed())
        return;
    // Both branches move lastSaveTime, so the record is compared at most once per period and not
    // on each frame.
    if (SaveLoadController::HasChanged(gameData))
        SaveGame();
    else
        lastSaveTime = now;  // looked at: the next look is a period later
}

void GameController::CheckForDebugKeys() {
    const Input& input = Engine::Current().input();
    // One key acts per frame, R before A before D, so two debug actions cannot stack.
    if (input.GetKeyDown(Key::R)) {
        RestartLevel();
    } else if (input.GetKeyDown(Key::A)) {
        DebugDecreaseLevel();
    } else if (input.GetKeyDown(Key::D)) {
        DebugIncreaseLevel();
    }
}

void GameController::OnAppPause(bool) {
    if (autoSave)
        SaveGame();
}

void GameController::OnAppQuit() {
    if (autoSave)
        SaveGame();
}

void GameController::OnDestroyed() {
    if (autoSave)
        SaveGame();
}

// Session

void GameController::StartGame() {
    if (isGameStarted) {
        Log::Error("Game is already started.");
        return;
    }
    // Listeners of onStart still see the session as not started.
    onStart.Invoke();
    isGameStarted = true;
}

void GameController::CompleteGame() {
    EndSession(onComplete);
}

void GameController::LoseGame() {
    EndSession(onFail);
}

void GameController::EndSession(Signal<>& signal) {
    if (!isGameStarted)
        return;
    // Listeners run while the score is intact and the session still counts as running. What they
    // add to the record, such as a reported level event, is therefore part of the save below. A
    // StartGame call from such a listener is refused.
    signal.Invoke();
    score = 0;
    SaveGame();
    isGameStarted = false;
}

void GameController::PauseGame() {
    if (!isGameStarted) {
        Log::Error("You can't pause the game before you start it.");
        return;
    }
    if (isGamePaused) {
        Log::Error("Game is already paused.");
        return;
    }
    // Unlike in StartGame, the flag changes before the signal, so listeners already see the game
    // as paused.
    isGamePaused = true;
    onPause.Invoke();
}

void GameController::ContinueGame() {
    if (!isGameStarted) {
        Log::Error("You can't continue the game before you start it.");
        return;
    }
    if (!isGamePaused) {
        Log::Error("Game is not paused yet");
        return;
    }
    isGamePaused = false;
    onContinue.Invoke();
}

void GameController::StartIfAuto() {
    if (autoStart)
        StartGame();
}

// Money

int GameController::GetLevelMoney() const {
    return moneyPerLevel.GetLevelMoney(gameData.level);
}

void GameController::AddMoney(int money) {
    gameData.money = ClampedSum(gameData.money, money);
    onMoneyChanged.Invoke();
}

bool GameController::SpendMoney(int money) {
    // A price equal to the balance passes: 100 out of 100 leaves 0.
    if (gameData.money < money)
        return false;
    // The amount is widened before it is negated, because the lowest 32-bit value has no positive
    // counterpart in 32 bits.
    gameData.money = ClampedSum(gameData.money, -static_cast<std::int64_t>(money));
    onMoneyChanged.Invoke();
    onMoneySpent.Invoke(money);
    return true;
}

// Levels

void GameController::IncreaseLevel() {
    gameData.AttemptCount = 1;
    ++gameData.level;
    if (autoSave)
        SaveGame();
    // LevelController hears of the new level here, before StartIfAuto raises onStart. Record
    // changes made by listeners come after the save above and wait for a later one.
    onLevelChanged.Invoke(gameData.level);
    StartIfAuto();
}

void GameController::RestartLevel() {
    ++gameData.AttemptCount;
    // The index is the same as before, but raising the signal makes LevelController clear the
    // content and load again.
    onLevelChanged.Invoke(gameData.level);
    onRestart.Invoke();
    StartIfAuto();
}

void GameController::DebugIncreaseLevel() {
    ++gameData.level;
    // Drops the session without onComplete or onFail. With the flag still set, StartGame would
    // refuse to start the next one.
    isGameStarted = false;
    if (autoSave)
        SaveGame();
    onLevelChanged.Invoke(gameData.level);
    StartIfAuto();
}

void GameController::DebugDecreaseLevel() {
    if (gameData.level > 0)
        --gameData.level;
    isGameStarted = false;
    if (autoSave)
        SaveGame();
    // Raised at level 0 too, where the index did not move and a level is simply loaded again.
    onLevelChanged.Invoke(gameData.level);
    StartIfAuto();
}

// The record

void GameController::ClearSaveData() {
    SaveLoadController::RemoveGameData();
}

void GameController::CreateNewGameData() {
    SaveLoadController::RemoveGameData();
    gameData = GameData{};
    SaveGame();
}

void GameController::SaveGame() {
    lastSaveTime = Engine::Current().time().UnscaledTime();
    SaveLoadController::SaveData(&gameData);
}

}  // namespace rr::game
