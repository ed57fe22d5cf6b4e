/*
 * Checks that the game's progress survives on disk, using real files in a temporary data folder.
 * Each test puts the save file into some state, calls the static load, save or delete of
 * SaveLoadController, then compares the file on disk, the captured log messages and the storage
 * notice kept by the application. Faults come from scoped helper objects, links into /proc and
 * files written without the controller. The order of calls matters, because the controller carries
 * knowledge from one load or save to the next, and that decides whether a later save may overwrite
 * what lies at the path.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <system_error>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/storage/Storage.h"
#include "game/core/GameDataFormat.h"
#include "game/core/SaveLoadController.h"
#include "tests/support/FolderFlushFault.h"
#include "tests/support/FullDisk.h"
#include "tests/support/SaveFileTesting.h"
#include "tests/support/TempDir.h"
#include "tools/savefile/GameDataJson.h"

namespace rr::game {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;

/// A persistent data folder of its own and the log messages written meanwhile.
class SaveLoadControllerTest : public ::testing::Test {
protected:
    // The data path is set before a test body runs, so the controller and SavePath name the same
    // file from the first call on.
    void SetUp() override {
        engine.application().SetPersistentDataPath(dir.Path().string());
        Log::SetEcho(false);
        // The callback writes into this fixture, so it must be gone before the fixture is
        // destroyed. TearDown ends it through the id stored here.
        subscription =
            Log::Subscribe([this](const std::string& message, const std::string&, LogType type) {
                messages.emplace_back(type, message);
            });
    }
    // Subscription and echo belong to Log rather than to the fixture. Without this, later tests
    // would run with echo off and a callback into a dead object.
    void TearDown() override {
        Log::Unsubscribe(subscription);
        Log::SetEcho(true);
    }

    std::string SavePath() const { return dir / "TolvikGames.tolvik"; }

    // Declared before the engine and so destroyed after it: the folder is still there while the
    // engine shuts down.
    test::TempDir dir;
    // The data folder is the engine's.
    Engine engine;
    int subscription = 0;
    std::vector<std::pair<LogType, std::string>> messages;
};

// The empty message list at the end also shows that a successful save and a successful load are
// both silent.
TEST_F(SaveLoadControllerTest, AFreshRecordComesBackWithItsDefaults) {
    const GameData fresh;
    SaveLoadController::SaveData(&fresh);
    ASSERT_TRUE(std::filesystem::exists(SavePath()));
    const std::optional<GameData> loaded = SaveLoadController::LoadData();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->playerName, "Player 1");
    EXPECT_EQ(loaded->AttemptCount, 1);
    EXPECT_FALSE(loaded->version);
    EXPECT_TRUE(loaded->UpgradeData.empty());
    EXPECT_TRUE(loaded->ItemDatas.empty());
    EXPECT_TRUE(loaded->levelStartEventLevels.empty() && loaded->levelEndEventLevels.empty() &&
                loaded->levelFailEventLevels.empty());
    EXPECT_TRUE(messages.empty());
}

TEST_F(SaveLoadControllerTest, ARecordSurvivesWithEveryFieldItemOrderAndCoordinateBit) {
    const GameData sample = test::SampleRecord();
    SaveLoadController::SaveData(&sample);
    const std::optional<GameData> loaded = SaveLoadController::LoadData();
    ASSERT_TRUE(loaded);
    // The canonical JSON shows every field, floats by their bits, lists in order.
    EXPECT_EQ(GameDataJson::ToJson(*loaded), GameDataJson::ToJson(sample));
}

// The file was not written by this test, so this catches a reader and a writer that changed
// together and agree only with each other.
TEST_F(SaveLoadControllerTest, AGenuineSaveInTheDataFolderLoads) {
    std::filesystem::copy_file(test::FixturePath("full.tolvik"), SavePath());
    const std::optional<GameData> loaded = SaveLoadController::LoadData();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(GameDataJson::ToJson(*loaded), test::ReadText(test::FixturePath("full.json")));
}

// Each case must end the same way: no record, one exception message holding the reason, the bytes
// moved unchanged to a new name, and nothing left at the save path.
TEST_F(SaveLoadControllerTest, ADamagedFileIsKeptAsideAndTheMessageSaysWhereAndWhy) {
    const std::vector<std::uint8_t> genuine = test::ReadBytes(test::FixturePath("fresh.tolvik"));
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    // A well-formed stream whose root is a string.
    const std::vector<std::uint8_t> stringRoot = {0x00, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF,
                                                  1,    0, 0, 0, 0, 0,    0,    0,    0x06,
                                                  1,    0, 0, 0, 1, 'x',  0x0B};
    // The truncated case takes the first 1000 bytes, so the fixture must be longer than that. A
    // shorter one would put the end iterator out of range.
    const std::vector<Case> cases = {
        {"zero bytes", {}, "empty"},
        {"root not a GameData", stringRoot, "the root is not a GameData"},
        {"truncated", {genuine.begin(), genuine.begin() + 1000}, "runs past the end"},
    };
    // Group 1 captures the whole path of the kept file, which is opened below. The optional number
    // at the end allows for several files being kept with the same digits before it.
    const std::regex kept(".*: it is kept as (" + SavePath() +
                          R"(\.damaged-[0-9]{8}-[0-9]{6}(-[0-9]+)?) and a new game starts)");
    for (const Case& c : cases) {
        // The previous case's message has to go, or the count of one below would fail from the
        // second case on.
        messages.clear();
        test::WriteBytes(SavePath(), c.bytes);
        EXPECT_FALSE(SaveLoadController::LoadData()) << c.name;
        ASSERT_EQ(messages.size(), 1u) << c.name;
        const auto& [type, text] = messages[0];
        EXPECT_EQ(type, LogType::Exception) << c.name;
        EXPECT_THAT(text, HasSubstr("The save file " + SavePath() + " is damaged")) << c.name;
        EXPECT_THAT(text, HasSubstr(c.reason)) << c.name;
        std::smatch aside;
        ASSERT_TRUE(std::regex_match(text, aside, kept)) << text;
        // Comparing all bytes shows that the file was set aside whole, so a player's damaged save
        // is not lost. The empty case must give an empty file.
        EXPECT_EQ(test::ReadBytes(aside[1]), c.bytes) << c.name;
        EXPECT_FALSE(std::filesystem::exists(SavePath())) << c.name;
    }
}

TEST_F(SaveLoadControllerTest, AFileFarLargerThanAnyRecordIsRefusedUnreadAndKeptAside) {
    // Two gigabytes that take no room on the disk.
    std::ofstream{SavePath()};
    std::filesystem::resize_file(SavePath(), 2'000'000'000);
    EXPECT_FALSE(SaveLoadController::LoadData());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_THAT(messages[0].second, HasSubstr("holds 2000000000 bytes, more than the"));
    EXPECT_THAT(messages[0].second, HasSubstr("it is kept as " + SavePath() + ".damaged-"));
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
}

// After a failed read the controller must leave the path alone, because the file may still hold
// good progress. The test first checks the report of the failed load, then that a delete and a
// save are both refused.
TEST_F(SaveLoadControllerTest, AFileThatCannotBeReadIsNeitherSavedOverNorDeleted) {
    // Reading the memory file of a process at its start fails with an I/O error, as a failing
    // disk does.
    std::filesystem::create_symlink("/proc/self/mem", SavePath());
    EXPECT_NO_THROW(EXPECT_FALSE(SaveLoadController::LoadData()));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, LogType::Exception);
    EXPECT_THAT(messages[0].second,
                HasSubstr("The save file " + SavePath() + " could not be read ("));
    EXPECT_THAT(messages[0].second, HasSubstr("a new game starts, and the file is left as it is"));
    EXPECT_EQ(engine.application().StorageNotice(),
              "Your save can't be read, so it's left alone: progress here won't be saved.");

    // With the load's message cleared, index 0 below belongs to the delete and index 1 to the
    // save, in the order of the calls.
    messages.clear();
    const GameData fresh;
    SaveLoadController::RemoveGameData();
    SaveLoadController::SaveData(&fresh);
    // is_symlink looks at the link itself. A save that renamed a new file over the path would have
    // left a regular file here.
    EXPECT_TRUE(std::filesystem::is_symlink(SavePath()));
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].first, LogType::Warning);
    EXPECT_THAT(messages[0].second, HasSubstr("is not deleted"));
    EXPECT_EQ(messages[1].first, LogType::Warning);
    EXPECT_THAT(messages[1].second, HasSubstr("The game is not saved: " + SavePath()));
}

TEST_F(SaveLoadControllerTest, AFileThatReadsAgainAtTheNextStartIsSavedOverAgain) {
    std::filesystem::create_symlink("/proc/self/mem", SavePath());
    EXPECT_FALSE(SaveLoadController::LoadData());
    // The disk is mended and the game starts again in the same process: its save is its own.
    std::filesystem::remove(SavePath());
    std::filesystem::copy_file(test::FixturePath("full.tolvik"), SavePath());
    // This successful load lifts the refusal that the failed one left behind, so the save below
    // goes through without a warning.
    ASSERT_TRUE(SaveLoadController::LoadData());
    messages.clear();
    GameData changed;
    changed.money = 4321;
    SaveLoadController::SaveData(&changed);
    // The streamed message is evaluated only when the expectation fails, so an empty list is not
    // indexed.
    EXPECT_TRUE(messages.empty()) << messages[0].second;
    const std::optional<GameData> saved = SaveLoadController::LoadData();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->money, 4321);
}

// A folder is logged as an Error, while damaged or unreadable files in the tests above are logged
// as an Exception.
TEST_F(SaveLoadControllerTest, AFolderAtTheSavePathIsReportedAsAFolder) {
    std::filesystem::create_directory(SavePath());
    EXPECT_FALSE(SaveLoadController::LoadData());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, LogType::Error);
    EXPECT_THAT(messages[0].second, HasSubstr("The save file " + SavePath() + " is a folder"));
}

TEST_F(SaveLoadControllerTest, AFileThatCannotBeDeletedIsLoggedAndThePlayGoesOn) {
    // The memory file of a process is there, and no one may delete it.
    engine.application().SetPersistentDataPath("/proc/self");
    // The file name is a static member shared by all tests. It is put back before the first
    // ASSERT, which could leave the test early and keep "mem" in force.
    const std::string name = SaveLoadController::saveFileName;
    SaveLoadController::saveFileName = "mem";
    EXPECT_NO_THROW(SaveLoadController::RemoveGameData());
    SaveLoadController::saveFileName = name;
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, LogType::Error);
    EXPECT_THAT(messages[0].second,
                HasSubstr("The save file could not be deleted: cannot delete /proc/self/mem"));
}

// A missing file is the normal first start, so it gives a plain Log entry. ElementsAre also
// demands that it is the only one.
TEST_F(SaveLoadControllerTest, LoadingWithoutAFileSaysSo) {
    EXPECT_FALSE(SaveLoadController::LoadData());
    EXPECT_THAT(messages, ElementsAre(Pair(LogType::Log, "There is no saved file")));
}

// A null record must be refused before the file is touched, which is why the bytes are compared
// and not just the file's presence.
TEST_F(SaveLoadControllerTest, SavingNothingLogsAnErrorAndLeavesTheFileAlone) {
    const GameData sample = test::SampleRecord();
    SaveLoadController::SaveData(&sample);
    const auto before = test::ReadBytes(SavePath());
    SaveLoadController::SaveData(nullptr);
    EXPECT_THAT(messages, ElementsAre(Pair(LogType::Error, "There is no Game Data to save!")));
    EXPECT_EQ(test::ReadBytes(SavePath()), before);
}

// The second call finds no file and says so as a plain Log entry. Deleting is therefore harmless
// to repeat.
TEST_F(SaveLoadControllerTest, RemovingTwiceDeletesOnceThenSaysThereIsNone) {
    const GameData fresh;
    SaveLoadController::SaveData(&fresh);
    SaveLoadController::RemoveGameData();
    SaveLoadController::RemoveGameData();
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    EXPECT_THAT(messages, ElementsAre(Pair(LogType::Log, "Save Data Deleted."),
                                      Pair(LogType::Log, "there is no gamedata.")));
}

// The failed save must not damage the one before it: after 100 is saved and 200 fails, the load
// has to give 100.
TEST_F(SaveLoadControllerTest, ASaveThatFailsMidWayKeepsThePreviousSave) {
    GameData first;
    first.money = 100;
    SaveLoadController::SaveData(&first);
    GameData second;
    second.money = 200;
    {
        // The new save cannot be written: the game says so and plays on.
        test::FullDisk full;
        EXPECT_NO_THROW(SaveLoadController::SaveData(&second));
    }
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, LogType::Error);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    // The path that follows is left open.
    EXPECT_EQ(messages[0].second.rfind("The game could not be saved: cannot write ", 0), 0u)
        << messages[0].second;
    const std::optional<GameData> loaded = SaveLoadController::LoadData();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->money, 100);
}

// The new record is already in place when the flush of the folder fails. The controller therefore
// warns instead of reporting a failed save, and the load gives 300.
TEST_F(SaveLoadControllerTest, AFolderThatCannotBeFlushedAfterTheSaveIsAWarningNotAFailure) {
    GameData data;
    data.money = 300;
    {
        test::FolderFlushFault fault;
        SaveLoadController::SaveData(&data);
    }
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, LogType::Warning);
    EXPECT_THAT(messages[0].second, HasSubstr("The game is saved, but a power cut soon after"));
    EXPECT_EQ(SaveLoadController::LoadData()->money, 300);
}

// Makes records that differ in their level alone, so the number read back tells which save is on
// the disk.
GameData AtLevel(int level) {
    GameData data;
    data.level = level;
    return data;
}

TEST_F(SaveLoadControllerTest, AFolderThatHasGoneIsMadeAgainAtTheNextSave) {
    // Two folders deep: removing "data" takes the parent too, so both levels have to be made again
    // before the second save can land.
    const std::string folder = dir / "data/runway-rope";
    engine.application().SetPersistentDataPath(folder);
    const GameData first = AtLevel(1);
    SaveLoadController::SaveData(&first);
    std::filesystem::remove_all(dir / "data");
    const GameData second = AtLevel(2);
    SaveLoadController::SaveData(&second);
    EXPECT_EQ(SaveLoadController::LoadData()->level, 2);
    EXPECT_TRUE(messages.empty());
}

// The controller must notice that the file is no longer the one it last wrote or found. It then
// moves the stranger aside, saves its own record, warns in the log and tells the player.
TEST_F(SaveLoadControllerTest, AFileAnotherProgramPutInPlaceIsKeptBesideTheSaveNotSavedOver) {
    const std::regex kept(".*: that file is kept as (" + SavePath() +
                          R"(\.replaced-[0-9]{8}-[0-9]{6}(-[0-9]+)?) and the game saves .*)");
    // Of another size: a rewrite of the same size within a tick of the clock is not told apart.
    GameData other = AtLevel(42);
    other.playerName = "Another player";
    const std::vector<std::uint8_t> theirs = GameDataFormat::Save(other);
    // The three ways differ in what changes: a new file under the old name, new content in the
    // same file, and a file where the controller last saw none.
    const std::pair<const char*, std::function<void()>> others[] = {
        {"renamed over the save", [&] { Storage::WriteAtomic(SavePath(), theirs); }},
        {"rewritten where it is", [&] { test::WriteBytes(SavePath(), theirs); }},
        {"put where there was none",
         [&] {
             // The load in between lets the controller see the empty path, so the file written
             // next appears after its last look. The message of that load is cleared in the loop.
             std::filesystem::remove(SavePath());
             SaveLoadController::LoadData();
             test::WriteBytes(SavePath(), theirs);
         }},
    };
    const GameData mine = AtLevel(7);
    for (const auto& [name, replace] : others) {
        // Gives each case a file of the game's own to start from, which the replacement then
        // displaces.
        SaveLoadController::SaveData(&mine);
        replace();
        messages.clear();
        SaveLoadController::SaveData(&mine);
        ASSERT_EQ(messages.size(), 1u) << name;
        EXPECT_EQ(messages[0].first, LogType::Warning) << name;
        std::smatch aside;
        ASSERT_TRUE(std::regex_match(messages[0].second, aside, kept)) << messages[0].second;
        EXPECT_EQ(test::ReadBytes(aside[1]), theirs) << name;
        EXPECT_EQ(engine.application().StorageNotice(),
                  "Another program changed your save: its copy is kept and yours is saved.");
        EXPECT_EQ(SaveLoadController::LoadData()->level, 7) << name;
        // Clears the kept copy away, so the next case starts with the save file alone.
        std::filesystem::remove(aside[1].str());
    }
    // The game's own saves, one after the other, are no other program's.
    messages.clear();
    // Saving twice shows that the controller updates its knowledge of the file after each write.
    // Otherwise the second save would take the first for a stranger's. The notice from the last
    // case is gone as well.
    SaveLoadController::SaveData(&mine);
    SaveLoadController::SaveData(&mine);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(engine.application().StorageNotice(), "");
}

TEST_F(SaveLoadControllerTest, ASaveThatCannotBeWrittenIsToldToThePlayerUntilOneIs) {
    const GameData data = AtLevel(3);
    {
        // Only the first save meets the full disk. The second runs after the block and must clear
        // both the notice and the failing state.
        test::FullDisk full;
        SaveLoadController::SaveData(&data);
    }
    EXPECT_EQ(engine.application().StorageNotice(),
              "Your progress can't be saved: the disk is full. The game keeps trying.");
    EXPECT_TRUE(SaveLoadController::IsFailing());
    SaveLoadController::SaveData(&data);
    EXPECT_EQ(engine.application().StorageNotice(), "");
    EXPECT_FALSE(SaveLoadController::IsFailing());
    // Looks at the last message because the failed save has logged before it.
    EXPECT_EQ(messages.back(),
              std::make_pair(LogType::Log, std::string("The game is saved again")));

    // A notice of the platform's own is not the save's to clear.
    engine.application().SetStorageNotice("The game is open in another tab.");
    SaveLoadController::SaveData(&data);
    EXPECT_EQ(engine.application().StorageNotice(), "The game is open in another tab.");
}

// Refusing to save here is not a failure, so IsFailing stays false. Loading still works and gives
// level 10, neither overwritten by 7 nor deleted. The two messages come from the save and the
// delete.
TEST_F(SaveLoadControllerTest, WhileAnotherCopyOwnsTheFolderNothingIsSavedOrDeleted) {
    const GameData before = AtLevel(10);
    SaveLoadController::SaveData(&before);
    engine.application().SetSavingAllowed(false);
    const GameData after = AtLevel(7);
    SaveLoadController::SaveData(&after);
    SaveLoadController::RemoveGameData();
    EXPECT_EQ(SaveLoadController::LoadData()->level, 10);
    EXPECT_FALSE(SaveLoadController::IsFailing());
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_THAT(messages[0].second, HasSubstr("another copy of the game owns"));
}

TEST_F(SaveLoadControllerTest, ASaveThatIsASymbolicLinkIsWrittenThroughAndStaysALink) {
    // The link's target lies in a different folder, so writing beside the link and writing beside
    // the target are told apart.
    test::TempDir synced;
    const std::string target = synced / "TolvikGames.tolvik";
    const GameData first = AtLevel(1);
    Storage::WriteAtomic(target, GameDataFormat::Save(first));
    std::filesystem::create_symlink(target, SavePath());
    // The controller first meets the file through the link, as at a normal start, before it saves
    // over it.
    SaveLoadController::LoadData();
    // The second save proves that the link survived the first one, and that the controller does
    // not mistake its own write through the link for another program's.
    for (int level : {2, 3}) {
        const GameData data = AtLevel(level);
        SaveLoadController::SaveData(&data);
    }
    EXPECT_TRUE(std::filesystem::is_symlink(SavePath()));
    EXPECT_EQ(GameDataFormat::Load(test::ReadBytes(target)).level, 3);
    EXPECT_TRUE(messages.empty());
}

// Level 3 added twice stays twice, in order. The casts 3 and -1 match no event type, so level 9
// must show up in none of the three lists.
TEST(GameData, AddLevelEventKeepsDuplicatesAndIgnoresUnknownTypes) {
    GameData data;
    data.AddLevelEvent(3, GameData::EventType::Fail);
    data.AddLevelEvent(3, GameData::EventType::Fail);
    data.AddLevelEvent(1, GameData::EventType::Start);
    data.AddLevelEvent(2, GameData::EventType::End);
    data.AddLevelEvent(9, static_cast<GameData::EventType>(3));
    data.AddLevelEvent(9, static_cast<GameData::EventType>(-1));
    EXPECT_THAT(data.levelFailEventLevels, ElementsAre(3, 3));
    EXPECT_THAT(data.levelStartEventLevels, ElementsAre(1));
    EXPECT_THAT(data.levelEndEventLevels, ElementsAre(2));
}

}  // namespace
}  // namespace rr::game
