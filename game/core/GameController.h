#pragma once
#include "game/core/GameData.h"
#include "game/core/MoneyPerLevel.h"
#include "game/core/Signals.h"
#include "game/core/Singleton.h"

namespace rr::game {

/// The owner of the play session and of the player record: loads the record when the game scene
/// comes to life, starts and ends the session, keeps the money and the level index, broadcasts
/// every change through its signals, and saves the record on the occasions listed below.
class GameController : public Singleton<GameController> {
public:
    /// Registers the controller, makes fresh signals, then loads the record (or makes, saves and
    /// stamps a fresh one).
    void OnCreate() override;
    /// Starts the session when `autoStart` is on.
    void OnFirstFrame() override;
    /// Checks the debug keys; saves (when `autoSave`) a record that has changed once
    /// kPeriodicSaveSeconds of real time have passed since the last save, and tries a save
    /// that failed again every kRetrySeconds.
    void OnFrame() override;
    /// Saves (when `autoSave`) on pausing and on resuming alike.
    void OnAppPause(bool paused) override;
    /// Saves when `autoSave`.
    void OnAppQuit() override;
    /// Saves when `autoSave`.
    void OnDestroyed() override;

    /// Starts a session; an error when one is already running.
    void StartGame();
    /// Ends a running session as won and saves; nothing out of a session.
    void CompleteGame();
    /// Ends a running session as lost and saves; nothing out of a session.
    void LoseGame();
    /// Pauses a running session (a flag and a signal: nothing else stops).
    void PauseGame();
    /// Resumes a paused session.
    void ContinueGame();
    /// Sets the score to 0, without a signal.
    void ResetScore() { score = 0; }

    /// The money table's amount for the record's level.
    int GetLevelMoney() const;
    /// Adds to the money (a negative amount takes away) and raises onMoneyChanged. The money
    /// stays within the 32-bit range: an amount past either end stops at that end.
    void AddMoney(int money);
    /// Development action: a million.
    void AddMoney() { AddMoney(1000000); }
    /// Takes the amount when the record holds at least that much; false, and no signal, if not.
    bool SpendMoney(int money);

    /// Development action "Clear Save Data": deletes the save file; the record in memory stays.
    void ClearSaveData();

    /// The record's level index.
    int GetLevel() const { return gameData.level; }
    /// Goes on to the next level with a first attempt; saves when `autoSave`.
    void IncreaseLevel();
    /// Plays the current level again as one more attempt; no save.
    void RestartLevel();
    /// Debug key D: the next level; ends the session and saves when `autoSave`.
    void DebugIncreaseLevel();
    /// Debug key A: the previous level (level 0 stays 0); ends the session, saves when `autoSave`.
    void DebugDecreaseLevel();

    /// The player record itself, shared by reference with every part of the game.
    GameData& GetGameData() { return gameData; }
    /// Deletes the save file, makes a fresh record and saves it.
    virtual void CreateNewGameData();

    bool IsGameStarted() const { return isGameStarted; }
    bool IsGamePaused() const { return isGamePaused; }
    int Score() const { return score; }

    Signal<> onStart;
    Signal<> onComplete;
    Signal<> onFail;
    Signal<> onRestart;
    Signal<> onPause;
    Signal<> onContinue;
    IntSignal onLevelChanged;
    /// Kept for score listeners; the game never raises it.
    IntSignal onScoreChanged;
    Signal<> onMoneyChanged;
    /// Raised with the amount after every purchase, that is every SpendMoney that succeeds.
    IntSignal onMoneySpent;

    // Authored.

    /// Save on level changes, on application pause, quit and teardown, and every half minute
    /// of real time while the record changes.
    bool autoSave = true;
    /// Start the session on the first frame and after every level change.
    bool autoStart = true;
    /// Replace a record saved by another version of the application with a fresh one.
    bool clearDataForOldVersions = false;
    MoneyPerLevel moneyPerLevel;

    /// The longest stretch of play that a game killed outright can lose.
    static constexpr double kPeriodicSaveSeconds = 30.0;
    /// How often a save that could not be written (a full disk) is tried again.
    static constexpr double kRetrySeconds = 10.0;

private:
    void CheckForDebugKeys();
    void SaveWhenDue();
    void EndSession(Signal<>& signal);
    void SaveGame();
    void StartIfAuto();
    void MakeFreshRecord();

    bool isGameStarted = false;
    bool isGamePaused = false;
    int score = 0;
    GameData gameData;
    /// Real time of the last save, or of the last look that found nothing to save.
    double lastSaveTime = 0.0;
};

}  // namespace rr::game
