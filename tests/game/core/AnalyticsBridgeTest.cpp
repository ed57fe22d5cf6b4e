/*
 * Runs the analytics bridge beside a game controller and compares the SDK's notifications, in
 * order, with the lists the game record keeps of reported starts, ends and failures. Each test
 * fixes the kind of build first, because muting depends on it. Start then spawns both components
 * and runs the frame in which the first session starts. Reported numbers are one above the
 * record's zero-based level: a saved level of 4 is reported as 5.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/sdk/PublisherSdk.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/GameController.h"
#include "game/core/SaveLoadController.h"
#include "tests/support/DevelopmentBuild.h"
#include "tests/support/SessionFixture.h"

namespace rr::game {
namespace {

using Event = PublisherSdk::LevelEvent;
using Notes = std::vector<PublisherSdk::Notification>;

using test::DevelopmentBuild;

class AnalyticsBridgeTest : public test::SessionTest {
protected:
    // The bridge comes first so that its first frame hears the session's first start.
    GameController& Start(bool muteInDebug = true) {
        Spawn<AnalyticsBridge>("analytics",
                               [&](AnalyticsBridge& a) { a.muteInDebug = muteInDebug; });
        auto& game = Spawn<GameController>("game");
        Frames(1);
        return game;
    }
    const Notes& Sent() { return engine.sdk().Notifications(); }
};

TEST_F(AnalyticsBridgeTest, ReportsEachStartOnceAndEveryFailure) {
    DevelopmentBuild release(false);
    GameController& game = Start();
    game.RestartLevel();  // a failure; the session is still running
    game.LoseGame();      // the lose screen then restarts
    game.RestartLevel();
    // The restart after the loss starts a new session, but level 1 is already in
    // levelStartEventLevels, so Started is not sent again. Failures have no such guard: the three
    // calls give three.
    const Notes expected = {
        {Event::Started, 1}, {Event::Failed, 1}, {Event::Failed, 1}, {Event::Failed, 1}};
    EXPECT_EQ(Sent(), expected);
    const GameData& record = game.GetGameData();
    EXPECT_EQ(record.levelStartEventLevels, std::vector<std::int32_t>{1});
    EXPECT_EQ(record.levelFailEventLevels, (std::vector<std::int32_t>{1, 1, 1}));
}

TEST_F(AnalyticsBridgeTest, ReportsACompletionOnceForTheLevelNumber) {
    DevelopmentBuild release(false);
    GameData saved;
    saved.level = 4;
    // Number 5 counts as started already, so the first session sends no Started. The record must
    // be saved before Start, since the controller loads it when it is created.
    saved.levelStartEventLevels = {1, 2, 3, 4, 5};
    SaveLoadController::SaveData(&saved);
    GameController& game = Start();
    game.CompleteGame();
    game.DebugIncreaseLevel();
    game.DebugDecreaseLevel();
    game.CompleteGame();
    // Going up starts number 6, which is new. Coming back to 5 and completing it again adds
    // nothing, as both its start and its end are recorded.
    const Notes expected = {{Event::Completed, 5}, {Event::Started, 6}};
    EXPECT_EQ(Sent(), expected);
    EXPECT_EQ(game.GetGameData().levelEndEventLevels, std::vector<std::int32_t>{5});
}

TEST_F(AnalyticsBridgeTest, ADevelopmentBuildReportsAndRecordsNothingWhenMuted) {
    DevelopmentBuild development(true);
    GameController& game = Start(true);
    game.LoseGame();
    game.IncreaseLevel();
    game.CompleteGame();
    EXPECT_TRUE(Sent().empty());
    const GameData& record = game.GetGameData();
    EXPECT_TRUE(record.levelStartEventLevels.empty());
    EXPECT_TRUE(record.levelEndEventLevels.empty());
    EXPECT_TRUE(record.levelFailEventLevels.empty());
}

TEST_F(AnalyticsBridgeTest, ADevelopmentBuildReportsLikeAReleaseBuildWhenUnmuted) {
    DevelopmentBuild development(true);
    GameController& game = Start(false);
    game.LoseGame();
    game.IncreaseLevel();
    game.CompleteGame();
    const Notes expected = {
        {Event::Started, 1}, {Event::Failed, 1}, {Event::Started, 2}, {Event::Completed, 2}};
    EXPECT_EQ(Sent(), expected);
}

TEST_F(AnalyticsBridgeTest, TheSdkWritesEveryNotificationToTheLog) {
    DevelopmentBuild release(false);
    Start();
    EXPECT_EQ(log.Count("Publisher SDK: level 1 started"), 1);
}

}  // namespace
}  // namespace rr::game
