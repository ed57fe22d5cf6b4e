#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "game/core/GameController.h"
#include "tools/replay/Playback.h"

// Sessions kept as replays, each a test of what it showed. A replay from a player or a tester
// becomes one in two lines: play its input, then check what it was about (see the README).
namespace rr::replay {
namespace {

std::string Fixture(const char* name) {
    return std::string(RR_SOURCE_DIR) + "/tests/fixtures/replays/" + name;
}

TEST(Regression, TheBotsFirstTwoMinutesEarnMoneyAndSpendIt) {
    Log::SetEcho(false);
    Playback game(ReadReplayFile(Fixture("bot-first-two-minutes.rrreplay")));
    game.Run({.checkRecordedHashes = false});
    const Engine::Scope scope(game.engine());
    const game::GameData& record = game::GameController::Instance()->GetGameData();
    EXPECT_GT(record.ItemPriceIndex, 3);
    EXPECT_GE(record.money, 0);
    Log::SetEcho(true);
}

}  // namespace
}  // namespace rr::replay
