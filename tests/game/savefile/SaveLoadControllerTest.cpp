/*
 * Saves, loads and removes the game record through SaveLoadController's static calls and checks
 * the outcome three ways: the record returned, the file on disk and the messages logged. The
 * fixture points the engine's persistent data path at a temporary folder before a test runs, so
 * the controller works on a real file there. Failures surface as an empty optional or a log entry,
 * not as exceptions, which is why the collected messages matter as much as the data. The last test
 * exercises GameData alone, without the fixture.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "game/core/SaveLoadController.h"
#include "tests/game/savefile/SaveFileTesting.h"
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
    // The data path has to be set before the first controller call, since the tests look for the
    // save inside this folder.
    void SetUp() override {
        engine.application().SetPersistentDataPath(dir.Path().string());
        Log::SetEcho(false);
        // The callback holds this fixture's pointer, so the subscription must end before the
        // fixture does.
        subscription =
            Log::Subscribe([this](const std::string& message, const std::string&, LogType type) {
                messages.emplace_back(type, message);
            });
    }
    void TearDown() override {
        Log::Unsubscribe(subscription);
        // Echo is a static setting shared by the whole process, so it is turned back on for the
        // tests that follow.
        Log::SetEcho(true);
    }

    // The file name is spelled out here, so a save written under another name fails the existence
    // check.
    std::string SavePath() const { return dir / "TolvikGames.tolvik"; }

    // Declared ahead of the engine and therefore destroyed after it: the folder outlasts the
    // engine that points to it.
    test::TempDir dir;
    // The data folder is the engine's.
    Engine engine;
    int subscription = 0;
    // Messages in order of arrival, kept from SetUp on unless a test clears them.
    std::vector<std::pair<LogType, std::string>> messages;
};

TEST_F(SaveLoadControllerTest, AFreshRecordComesBackWithItsDefaults) {
    const GameData fresh;
    SaveLoadController::SaveData(&fresh);
    ASSERT_TRUE(std::filesystem::exists(SavePath()));
    const std::optional<GameData> loaded = SaveLoadController::LoadData();
    ASSERT_TRUE(loaded);
    // The defaults are written as literals instead of read from the fresh record, so a changed
    // default shows up here.
    EXPECT_EQ(loaded->playerName, "Player 1");
    EXPECT_EQ(loaded->AttemptCount, 1);
    EXPECT_FALSE(loaded->version);
    EXPECT_TRUE(loaded->UpgradeData.empty());
    EXPECT_TRUE(loaded->ItemDatas.empty());
    EXPECT_TRUE(loaded->levelStartEventLevels.empty() && loaded->levelEndEventLevels.empty() &&
                loaded->levelFailEventLevels.empty());
    // A save and load that succeed log nothing at all.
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

TEST_F(SaveLoadControllerTest, AGenuineSaveInTheDataFolderLoads) {
    // The fixture file stands in for a save that SaveData did not write in this test, so an error
    // made alike in writing and reading cannot cancel itself out.
    std::filesystem::copy_file(test::FixturePath("full.tolvik"), SavePath());
    const std::optional<GameData> loaded = SaveLoadController::LoadData();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(GameDataJson::ToJson(*loaded), test::ReadText(test::FixturePath("full.json")));
}

TEST_F(SaveLoadControllerTest, UnreadableFilesLoadAsNothingWithTheReasonLogged) {
    // The base for the truncated case; it must hold more than 1000 bytes, because that case copies
    // the first 1000 through iterators.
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
    const std::vector<Case> cases = {
        {"zero bytes", {}, "empty"},
        {"root not a GameData", stringRoot, "the root is not a GameData"},
        {"truncated", {genuine.begin(), genuine.begin() + 1000}, "runs past the end"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that the count of one below belongs to this case alone.
        messages.clear();
        test::WriteBytes(SavePath(), c.bytes);
        EXPECT_FALSE(SaveLoadController::LoadData()) << c.name;
        // An assertion, because the next lines index messages[0]; a failure here ends the
        // remaining cases too.
        ASSERT_EQ(messages.size(), 1u) << c.name;
        // Unreadable data is logged as an exception, whereas a save that cannot be made is logged
        // as an error.
        EXPECT_EQ(messages[0].first, LogType::Exception) << c.name;
        EXPECT_THAT(messages[0].second, HasSubstr(c.reason)) << c.name;
    }
}

TEST_F(SaveLoadControllerTest, LoadingWithoutAFileSaysSo) {
    EXPECT_FALSE(SaveLoadController::LoadData());
    // A missing file is an ordinary state, logged as plain information, and ElementsAre also
    // demands that nothing else was logged.
    EXPECT_THAT(messages, ElementsAre(Pair(LogType::Log, "There is no saved file")));
}

TEST_F(SaveLoadControllerTest, SavingNothingLogsAnErrorAndLeavesTheFileAlone) {
    const GameData sample = test::SampleRecord();
    SaveLoadController::SaveData(&sample);
    // The bytes are taken after a real save, so the null call has an existing file that it could
    // spoil.
    const auto before = test::ReadBytes(SavePath());
    SaveLoadController::SaveData(nullptr);
    EXPECT_THAT(messages, ElementsAre(Pair(LogType::Error, "There is no Game Data to save!")));
    EXPECT_EQ(test::ReadBytes(SavePath()), before);
}

TEST_F(SaveLoadControllerTest, RemovingTwiceDeletesOnceThenSaysThereIsNone) {
    const GameData fresh;
    SaveLoadController::SaveData(&fresh);
    SaveLoadController::RemoveGameData();
    // The second call finds no file and must only report that; the order of the two messages is
    // checked below.
    SaveLoadController::RemoveGameData();
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    EXPECT_THAT(messages, ElementsAre(Pair(LogType::Log, "Save Data Deleted."),
                                      Pair(LogType::Log, "there is no gamedata.")));
}

TEST_F(SaveLoadControllerTest, ASaveThatFailsMidWayKeepsThePreviousSave) {
    GameData first;
    // The two records differ in money, 100 against 200, so the value loaded at the end tells which
    // save survived.
    first.money = 100;
    SaveLoadController::SaveData(&first);
    // The new save cannot be written next to the old one: the game says so and plays on.
    std::filesystem::create_directory(SavePath() + ".tmp");
    GameData second;
    second.money = 200;
    std::vector<std::string> errors;
    // A second listener beside the fixture's, keeping errors only. It captures a local by
    // reference and so is unsubscribed within the test.
    const int id = Log::Subscribe([&](const std::string& m, const std::string&, LogType t) {
        if (t == LogType::Error)
            errors.push_back(m);
    });
    EXPECT_NO_THROW(SaveLoadController::SaveData(&second));
    Log::Unsubscribe(id);
    ASSERT_EQ(errors.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so 0 means the message
    // begins with this text; the detail after it is left open.
    EXPECT_EQ(errors[0].rfind("The game could not be saved: ", 0), 0u) << errors[0];
    const std::optional<GameData> loaded = SaveLoadController::LoadData();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->money, 100);
}

TEST(GameData, AddLevelEventKeepsDuplicatesAndIgnoresUnknownTypes) {
    GameData data;
    data.AddLevelEvent(3, GameData::EventType::Fail);
    data.AddLevelEvent(3, GameData::EventType::Fail);
    data.AddLevelEvent(1, GameData::EventType::Start);
    data.AddLevelEvent(2, GameData::EventType::End);
    // Level 9 is used only with the two out-of-range types, so a 9 in one of the lists would show
    // that such an event was stored.
    data.AddLevelEvent(9, static_cast<GameData::EventType>(3));
    data.AddLevelEvent(9, static_cast<GameData::EventType>(-1));
    EXPECT_THAT(data.levelFailEventLevels, ElementsAre(3, 3));
    EXPECT_THAT(data.levelStartEventLevels, ElementsAre(1));
    EXPECT_THAT(data.levelEndEventLevels, ElementsAre(2));
}

}  // namespace
}  // namespace rr::game
