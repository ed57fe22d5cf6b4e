/*
 * Drives a game controller by its methods, key presses and engine events, and compares the signals
 * it raises with two copies of its record. GetGameData gives the copy in memory, which tests also
 * write to directly, and SavedRecord reads the copy in the file, so a difference between them
 * shows whether a save took place. The controller loads its record when it is created and, with
 * autoStart on, begins a session in the first frames; listeners therefore go on after Spawn and
 * before the frames whose signals they should hear. Tests that need a teardown or a second start
 * use GameRun, which has an engine of its own. The money table is checked without any engine at
 * the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/build/Build.h"
#include "engine/content/ContentError.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/storage/Storage.h"
#include "engine/time/Time.h"
#include "game/core/GameController.h"
#include "game/core/SaveLoadController.h"
#include "tests/support/FullDisk.h"
#include "tests/support/SessionFixture.h"

namespace rr::game {
namespace {

using test::SessionTest;

// Records the controller's signals in the order they come.
struct SignalTrace {
    // The listeners keep a pointer to this trace and nothing here removes them, so the trace must
    // stay where it is for as long as the controller may raise signals.
    explicit SignalTrace(GameController& game) {
        game.onStart.AddListener([this] { events.push_back("start"); });
        game.onComplete.AddListener([this] { events.push_back("complete"); });
        game.onFail.AddListener([this] { events.push_back("fail"); });
        game.onRestart.AddListener([this] { events.push_back("restart"); });
        game.onPause.AddListener([this] { events.push_back("pause"); });
        game.onContinue.AddListener([this] { events.push_back("continue"); });
        game.onLevelChanged.AddListener(
            [this](int level) { events.push_back("level " + std::to_string(level)); });
        game.onMoneyChanged.AddListener([this] { events.push_back("money"); });
    }
    // Empties the list as it returns it, so the next check sees only the signals raised since this
    // one.
    std::vector<std::string> Take() { return std::exchange(events, {}); }
    std::vector<std::string> events;
};

// Reads the file anew on each call. With no record to read it marks the test as failed and returns
// a default record, so the test can run on to its other checks.
GameData SavedRecord() {
    std::optional<GameData> saved = SaveLoadController::LoadData();
    EXPECT_TRUE(saved.has_value());
    return saved.value_or(GameData{});
}

// Takes a copy, so the caller's record stays as it was whatever SaveData does through the pointer.
void SaveRecord(GameData record) {
    SaveLoadController::SaveData(&record);
}

// One start of the game: its own engine with a game controller, its data in `folder`, saved when
// torn down. While it runs, its engine is the newest, so the record helpers read its folder.
struct GameRun {
    GameRun(const std::filesystem::path& folder,
            const std::function<void(GameController&)>& author) {
        // The folder has to be set before the controller exists, because the controller looks for
        // its saved record on creation.
        engine.application().SetPersistentDataPath(folder.string());
        Scene& scene = engine.world().CreateScene("Game");
        // The author function runs inside the build, before the controller's OnCreate, so flags
        // such as clearDataForOldVersions are in place when the record is loaded.
        engine.world().Build([&] {
            game = &scene.CreateObject("game").AddComponent<GameController>();
            author(*game);
        });
    }
    Engine engine;
    // The scene owns the controller. The pointer is good until the object is destroyed or the run
    // ends.
    GameController* game = nullptr;
};

class GameControllerTest : public SessionTest {};

TEST_F(GameControllerTest, FirstStartSavesAFreshRecordAndStampsTheVersionInMemory) {
    auto& game = Spawn<GameController>("game");
    const std::vector<std::string> expected = {"There is no saved file", "there is no gamedata."};
    EXPECT_EQ(log.Of(LogType::Log), expected);

    EXPECT_EQ(game.GetGameData().version, engine.application().Version());
    const GameData saved = SavedRecord();
    EXPECT_EQ(saved.version, std::nullopt);  // the stamp reaches the file with the next save
    EXPECT_EQ(saved.playerName, "Player 1");
    EXPECT_EQ(saved.AttemptCount, 1);

    int starts = 0;
    game.onStart.AddListener([&] {
        EXPECT_FALSE(game.IsGameStarted());  // listeners see the flag still clear
        ++starts;
    });
    // The second frame is there to show that the session does not start twice.
    Frames(2);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(game.IsGameStarted());
}

TEST_F(GameControllerTest, KeepsASavedRecordOfAnyVersionUnlessAskedToClearIt) {
    GameData old;
    old.version = "0.0.1";
    old.money = 500;
    SaveRecord(old);
    auto& game = Spawn<GameController>("game");
    EXPECT_EQ(game.GetGameData().money, 500);
    // A record that was loaded and kept is not stamped with the current version, unlike a fresh
    // one.
    EXPECT_EQ(game.GetGameData().version, "0.0.1");
}

TEST_F(GameControllerTest, ReplacesARecordOfAnotherVersionAndKeepsItOnceSavedAgain) {
    const auto clearOld = [](GameController& g) { g.clearDataForOldVersions = true; };
    // A record without a version counts as one of another version and is replaced too.
    for (const std::optional<std::string>& version :
         {std::optional<std::string>("0.0.1"), std::optional<std::string>()}) {
        GameData old;
        old.version = version;
        old.money = 500;
        SaveRecord(old);
        {
            // The inner scope ends the run, and so makes it save, before the file is read below.
            GameRun run(dir.Path(), clearOld);
            EXPECT_EQ(run.game->GetGameData().money, 0);
            EXPECT_EQ(run.game->GetGameData().version, engine.application().Version());
            EXPECT_EQ(SavedRecord().version, std::nullopt);
            run.game->AddMoney(70);
        }  // the teardown saves the stamped record
        EXPECT_EQ(SavedRecord().version, engine.application().Version());
        GameRun again(dir.Path(), clearOld);
        // The 70 survives because the file now carries the current version. Had the stamp not
        // reached it, this start would have replaced the record again and money would be 0.
        EXPECT_EQ(again.game->GetGameData().money, 70);
    }
}

TEST_F(GameControllerTest, KeepsADamagedSaveFileAsideAndStartsAFreshOne) {
    const std::string path = dir / SaveLoadController::saveFileName;
    std::ofstream(path, std::ios::binary) << "not a save file";
    auto& game = Spawn<GameController>("game");
    EXPECT_EQ(log.Of(LogType::Exception).size(), 1u);
    // The damaged file is moved aside, not deleted, so the deletion message must not appear.
    EXPECT_EQ(log.Count("Save Data Deleted."), 0);
    EXPECT_EQ(game.GetGameData().money, 0);
    EXPECT_EQ(SavedRecord().playerName, "Player 1");
    // The damaged file is kept beside the new one, as it was.
    std::vector<std::filesystem::path> kept;
    // The test does not fix the name given to the kept file: whatever lies in the folder besides
    // the new save file counts, and there must be exactly one.
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        if (entry.path() != path)
            kept.push_back(entry.path());
    }
    ASSERT_EQ(kept.size(), 1u);
    std::ifstream file(kept[0], std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "not a save file");
}

TEST_F(GameControllerTest, StartsWhenTheSaveFileCannotBeReadAndLeavesTheFileAsItIs) {
    // Reading the memory file of a process at its start fails with an I/O error, as a failing
    // disk does.
    const std::string path = dir / SaveLoadController::saveFileName;
    std::filesystem::create_symlink("/proc/self/mem", path);
    GameController* game = nullptr;
    EXPECT_NO_THROW(game = &Spawn<GameController>("game"));
    EXPECT_EQ(game->GetGameData().money, 0);
    // Advancing would normally save and clearing would normally remove the file. Both must leave
    // the unreadable file alone.
    game->IncreaseLevel();
    game->ClearSaveData();
    // ClearSaveData does not touch the record in memory, so the level reached by IncreaseLevel
    // remains.
    EXPECT_EQ(game->GetLevel(), 1);
    EXPECT_TRUE(std::filesystem::is_symlink(path));
}

TEST_F(GameControllerTest, MoneyNeverWrapsPastThe32BitRange) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        int start;
        int add;
        int expected;
    };
    // Sums past either end stop at that end: kMax - 1 + 5 gives kMax, and kMin + 1 - 5 gives kMin.
    // Ordinary sums may go below zero, as 10 - 15 does.
    const Case cases[] = {
        {10, 5, 15},         {10, -15, -5},      {kMax - 1, 1, kMax},
        {kMax - 1, 5, kMax}, {kMax, kMax, kMax}, {kMin + 1, -5, kMin},
    };
    auto& game = Spawn<GameController>("game");
    int signals = 0;
    game.onMoneyChanged.AddListener([&] { ++signals; });
    for (const Case& c : cases) {
        game.GetGameData().money = c.start;
        game.AddMoney(c.add);
        EXPECT_EQ(game.GetGameData().money, c.expected) << c.start << " + " << c.add;
    }
    // One signal for each case, including kMax + kMax, where the amount stays the same.
    EXPECT_EQ(signals, 6);
    // Without an argument AddMoney adds 1000000, here to the kMin left by the last case.
    game.AddMoney();
    EXPECT_EQ(game.GetGameData().money, kMin + 1000000);
}

// OnCreate runs after the scene's builder: a listener added while building is dropped, and
// development builds say which signal dropped it.
TEST_F(GameControllerTest, WarnsOfAListenerAddedWhileTheSceneIsBuilt) {
    const bool wasDevelopment = Build::IsDevelopment();
    int heard = 0;
    for (const bool development : {true, false}) {
        Build::SetDevelopment(development);
        // Without this the warning of the development pass would still be counted in the second
        // pass.
        log.Clear();
        GameRun run(dir.Path(),
                    [&](GameController& g) { g.onMoneyChanged.AddListener([&] { ++heard; }); });
        run.game->AddMoney(5);
        const std::vector<std::string> warned = log.Of(LogType::Warning);
        EXPECT_EQ(warned.size(), development ? 1u : 0u) << development;
        if (!warned.empty()) {
            EXPECT_NE(warned[0].find("GameController.onMoneyChanged"), std::string::npos);
        }
    }
    Build::SetDevelopment(wasDevelopment);
    // The listener is dropped in both kinds of build; only the warning differs.
    EXPECT_EQ(heard, 0);
}

TEST_F(GameControllerTest, SpendsOnlyWhatTheRecordHolds) {
    auto& game = Spawn<GameController>("game");
    SignalTrace trace(game);
    // Writing to the record directly raises no signal and saves nothing, so the trace holds just
    // what SpendMoney does.
    game.GetGameData().money = 300;
    // Spending exactly what is there is allowed and leaves 0. The next call asks for 1 out of 0
    // and is refused without a signal.
    EXPECT_TRUE(game.SpendMoney(300));
    EXPECT_EQ(game.GetGameData().money, 0);
    EXPECT_EQ(trace.Take(), std::vector<std::string>{"money"});
    EXPECT_FALSE(game.SpendMoney(1));
    EXPECT_EQ(game.GetGameData().money, 0);
    EXPECT_TRUE(trace.Take().empty());
    EXPECT_EQ(SavedRecord().money, 0);  // money reaches the file with the next save only
}

TEST_F(GameControllerTest, SessionStatesLogTheirMisuseAndChangeNothing) {
    auto& game = Spawn<GameController>("game", [](GameController& g) { g.autoStart = false; });
    SignalTrace trace(game);
    Frames(1);
    game.PauseGame();
    game.ContinueGame();
    game.CompleteGame();  // silent out of a session
    game.LoseGame();
    game.StartGame();
    game.StartGame();
    game.ContinueGame();
    game.PauseGame();
    game.PauseGame();
    game.ContinueGame();
    // Of the ten calls above, the first, second, sixth, seventh and ninth log these errors in this
    // order. The fifth, eighth and tenth raise the three signals, and the third and fourth do
    // neither.
    const std::vector<std::string> errors = {
        "You can't pause the game before you start it.",
        "You can't continue the game before you start it.",
        "Game is already started.",
        "Game is not paused yet",
        "Game is already paused.",
    };
    EXPECT_EQ(log.Of(LogType::Error), errors);
    EXPECT_EQ(trace.Take(), (std::vector<std::string>{"start", "pause", "continue"}));
}

TEST_F(GameControllerTest, EndingASessionSavesAndKeepsThePausedFlag) {
    auto& game = Spawn<GameController>("game");
    SignalTrace trace(game);
    Frames(1);
    game.PauseGame();
    // Set directly, so 42 can reach the file only through the save that LoseGame makes.
    game.GetGameData().money = 42;
    game.LoseGame();
    EXPECT_FALSE(game.IsGameStarted());
    EXPECT_TRUE(game.IsGamePaused());
    EXPECT_EQ(SavedRecord().money, 42);
    // A session can start while the paused flag is still set from the one before.
    game.StartGame();
    game.GetGameData().money = 43;
    game.CompleteGame();
    EXPECT_EQ(SavedRecord().money, 43);
    EXPECT_EQ(trace.Take(),
              (std::vector<std::string>{"start", "pause", "fail", "start", "complete"}));
}

TEST_F(GameControllerTest, AdvancingAndRestartingCountAttempts) {
    auto& game = Spawn<GameController>("game");
    SignalTrace trace(game);
    Frames(1);
    // A count of 4 makes the reset to 1 visible.
    game.GetGameData().AttemptCount = 4;
    // The session must end here, or the start that IncreaseLevel makes would be refused as already
    // started.
    game.CompleteGame();
    trace.Take();

    game.IncreaseLevel();
    EXPECT_EQ(game.GetLevel(), 1);
    EXPECT_EQ(game.GetGameData().AttemptCount, 1);
    EXPECT_EQ(SavedRecord().level, 1);
    // The level change is announced before the session starts, so its listeners run ahead of those
    // of onStart.
    EXPECT_EQ(trace.Take(), (std::vector<std::string>{"level 1", "start"}));

    game.RestartLevel();
    game.RestartLevel();
    // Two restarts on top of the 1 set by IncreaseLevel.
    EXPECT_EQ(game.GetGameData().AttemptCount, 3);
    EXPECT_EQ(SavedRecord().AttemptCount, 1);  // restarts do not save
    // The session was never ended, so the restarts' starts are refused.
    EXPECT_EQ(trace.Take(), (std::vector<std::string>{"level 1", "restart", "level 1", "restart"}));
    EXPECT_EQ(log.Count("Game is already started."), 2);
}

TEST_F(GameControllerTest, DebugLevelChangesEndTheSessionSaveAndStartAgain) {
    auto& game = Spawn<GameController>("game");
    SignalTrace trace(game);
    Frames(1);
    trace.Take();
    game.GetGameData().AttemptCount = 2;

    // At level 0 there is nothing to go down to, yet the change is still announced and a new
    // session starts.
    game.DebugDecreaseLevel();
    EXPECT_EQ(game.GetLevel(), 0);
    EXPECT_EQ(trace.Take(), (std::vector<std::string>{"level 0", "start"}));
    // The level is 0 before and after, so the version stamp is what gives the save away: the file
    // lacked it until now.
    EXPECT_EQ(SavedRecord().version, engine.application().Version());  // it saved

    game.DebugIncreaseLevel();
    game.DebugIncreaseLevel();
    game.DebugDecreaseLevel();
    EXPECT_EQ(game.GetLevel(), 1);
    EXPECT_EQ(SavedRecord().level, 1);
    // The debug changes leave the attempts alone, whereas IncreaseLevel sets them back to 1.
    EXPECT_EQ(game.GetGameData().AttemptCount, 2);
    EXPECT_EQ(trace.Take(), (std::vector<std::string>{"level 1", "start", "level 2", "start",
                                                      "level 1", "start"}));
    // An \"already started\" error here would mean that a change had not ended the running session
    // first.
    EXPECT_TRUE(log.Of(LogType::Error).empty());
}

TEST_F(GameControllerTest, DebugKeysActOnePerFrameRestartFirst) {
    auto& game = Spawn<GameController>("game");
    Frames(1);
    SignalTrace trace(game);
    platform.KeyDown(Key::R);
    platform.KeyDown(Key::D);
    Frames(1);
    // With both keys pressed in one frame only the restart acts. The level stays at 0 and the
    // attempt count goes from 1 to 2.
    EXPECT_EQ(game.GetLevel(), 0);
    EXPECT_EQ(game.GetGameData().AttemptCount, 2);
    EXPECT_EQ(trace.Take(), (std::vector<std::string>{"level 0", "restart"}));

    platform.KeyUp(Key::R);
    platform.KeyUp(Key::D);
    // Released and pressed again with no frame between, which still counts as a new press. The
    // same is done once more below, so two frames raise the level to 2.
    platform.KeyDown(Key::D);
    Frames(1);
    platform.KeyUp(Key::D);
    platform.KeyDown(Key::D);
    Frames(1);
    EXPECT_EQ(game.GetLevel(), 2);
    platform.KeyUp(Key::D);
    platform.KeyDown(Key::A);
    Frames(1);
    EXPECT_EQ(game.GetLevel(), 1);
    EXPECT_EQ(trace.Take(), (std::vector<std::string>{"level 1", "start", "level 2", "start",
                                                      "level 1", "start"}));
    Frames(2);  // a key held down acts once
    EXPECT_EQ(game.GetLevel(), 1);
}

TEST_F(GameControllerTest, SavesOnPauseResumeQuitAndTeardownOnlyWithAutoSave) {
    for (bool autoSave : {true, false}) {
        test::TempDir folder;
        GameRun run(folder.Path(), [&](GameController& g) { g.autoSave = autoSave; });
        run.engine.Tick(0.02f);
        GameController& game = *run.game;
        // The first record is written on creation even with autoSave off, so there is a file to
        // read in both passes.
        const int fresh = SavedRecord().money;

        // One more coin before each event gives each save its own amount: 1, 2, 3 and 4 cannot be
        // left over from an earlier event.
        game.AddMoney(1);
        run.engine.Pause(true);
        EXPECT_EQ(SavedRecord().money, autoSave ? 1 : fresh);
        game.AddMoney(1);
        run.engine.Pause(false);
        EXPECT_EQ(SavedRecord().money, autoSave ? 2 : fresh);
        game.AddMoney(1);
        run.engine.Quit();
        EXPECT_EQ(SavedRecord().money, autoSave ? 3 : fresh);
        game.AddMoney(1);
        // Destruction takes the following tick to complete, and the save comes with it.
        Component::Destroy(game.gameObject());
        run.engine.Tick(0.02f);
        EXPECT_EQ(SavedRecord().money, autoSave ? 4 : fresh);
    }
}

TEST_F(GameControllerTest, AChangedRecordIsSavedWithinHalfAMinuteOfRealTime) {
    auto& game = Spawn<GameController>("game");
    const std::string path = dir / "TolvikGames.tolvik";
    // At 0.02 s a frame, 1600 frames are 32 s, just past the half minute.
    Frames(1600);  // the fresh record's version stamp reaches the file at the first look
    const std::optional<Storage::FileStamp> stamp = Storage::StampOf(path);
    Frames(3000);  // an unchanged record is not written again
    EXPECT_EQ(Storage::StampOf(path), stamp);

    // A save starts the half minute again; the game's time scale does not stretch it.
    game.IncreaseLevel();
    game.AddMoney(25);
    engine.time().SetTimeScale(0.1f);
    // 1495 frames are 29.9 s, just short of the save, and ten more make 30.1 s. At a time scale of
    // 0.1 only about 3 s of game time pass, so a timer on game time would still be far from due.
    Frames(1495);
    EXPECT_EQ(SavedRecord().money, 0);
    Frames(10);
    EXPECT_EQ(SavedRecord().money, 25);

    // Not without autoSave.
    game.autoSave = false;
    game.AddMoney(25);
    Frames(3000);
    // Memory now holds 50. The file keeps 25 although 60 s have passed.
    EXPECT_EQ(SavedRecord().money, 25);
}

TEST_F(GameControllerTest, ASaveThatCannotBeWrittenIsTriedAgainUntilItIsAndTheNoticeGoes) {
    auto& game = Spawn<GameController>("game");
    Frames(1);
    {
        test::FullDisk full;
        // The save inside this call fails, and the notice is up as soon as the call returns.
        game.IncreaseLevel();
        EXPECT_EQ(engine.application().StorageNotice(),
                  "Your progress can't be saved: the disk is full. The game keeps trying.");
        Frames(1000);  // tried again, and failing still
        EXPECT_TRUE(SaveLoadController::IsFailing());
    }
    // There is room again, but no new try has been made yet, so the file still has the level from
    // before.
    EXPECT_EQ(SavedRecord().level, 0);
    // Tries come ten seconds apart, or 500 frames, so 510 frames take in at least one wherever the
    // wait stood.
    Frames(510);  // ten seconds and a little
    EXPECT_EQ(SavedRecord().level, 1);
    EXPECT_EQ(engine.application().StorageNotice(), "");
}

TEST(MoneyPerLevel, GivesTheLastAmountPastTheEndOfTheTable) {
    const MoneyPerLevel table = MoneyPerLevel::Load();
    ASSERT_FALSE(table.money.empty());
    EXPECT_EQ(table.GetLevelMoney(0), table.money.front());
    // Ten past the table's size gives the last amount, so levels beyond the table still pay.
    EXPECT_EQ(table.GetLevelMoney(static_cast<int>(table.money.size()) + 10), table.money.back());
    // An empty table has no last amount to fall back on and gives 0. Load cannot produce one,
    // since Parse refuses an empty list, as the next test shows.
    EXPECT_EQ(MoneyPerLevel{}.GetLevelMoney(3), 0);
}

TEST(MoneyPerLevel, RejectsABrokenTableNamingTheField) {
    // The messages give the file, then the field, with entries counted from 0: the bad second
    // amount is money[1].
    const std::pair<const char*, const char*> cases[] = {
        {R"({"money": []})", "m.json: money: expected at least 1 entry, found 0"},
        {R"({"money": [5, -1]})", "m.json: money[1]: expected an amount of 0 or more"},
        {R"({"money": [5, "x"]})", "m.json: money[1]: expected an integer"},
        {R"({})", "m.json: money: missing"},
    };
    for (const auto& [text, message] : cases) {
        try {
            MoneyPerLevel::Parse(nlohmann::json::parse(text), "m.json");
            // Reached only if Parse accepts the text, which is itself the failure.
            ADD_FAILURE() << text;
        } catch (const ContentError& error) {
            EXPECT_EQ(std::string(error.what()), message);
        }
    }
}

}  // namespace
}  // namespace rr::game
