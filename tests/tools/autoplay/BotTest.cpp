#include <gtest/gtest.h>

#include "engine/rope/SimulatedRope.h"
#include "game/core/GameController.h"
#include "game/rope/Rope.h"
#include "tests/tools/autoplay/AutoplayFixture.h"
#include "tools/savefile/GameDataJson.h"

namespace rr::autoplay {
namespace {

using BotTest = test::AutoplayTest;

game::GameData& LiveRecord() {
    return game::GameController::Instance()->GetGameData();
}

// Copies the positions, so that they can be compared after the session is gone.
std::vector<Vec3> RopeParticles(Autoplay& play) {
    auto* rope = play.session().engine().world().FindObjectOfType<SimulatedRope>();
    const auto positions = rope->Positions();
    return {positions.begin(), positions.end()};
}

TEST_F(BotTest, SpendsItsMoneyOnItemsAndRopeAndMergesEqualItems) {
    Autoplay& play = Start(Record(400));
    play.Play(60.0);
    // The minute may end while the bot lays the rope anew: it finishes that lay.
    for (int i = 0; i < 20 && !play.LastView().anchorAttached; ++i)
        play.Play(0.5);

    const game::GameData& record = LiveRecord();
    EXPECT_GE(record.ItemPriceIndex, 5);
    EXPECT_GE(record.RopeLengthIndex, 1);
    EXPECT_LT(record.ItemDatas.size(), static_cast<std::size_t>(record.ItemPriceIndex))
        << "some items merged";
    int topRank = 0;
    for (const auto& item : record.ItemDatas)
        topRank = std::max(topRank, item->Rank);
    EXPECT_GE(topRank, 2);
    EXPECT_EQ(play.ledger().Spent(),
              400 + play.ledger().Paid() + play.ledger().Prizes() - record.money);
    EXPECT_EQ(play.ledger().Unexplained(), 0);
    EXPECT_TRUE(play.Passed());
}

TEST_F(BotTest, TheSameSeedPlaysTheSameGame) {
    std::string firstRecord;
    std::vector<Vec3> firstRope;
    Bot::Stats firstStats;
    for (int run = 0; run < 2; ++run) {
        Autoplay& play = Start(Record(300), 5);
        play.Play(90.0);
        const std::string record = game::GameDataJson::ToJson(LiveRecord());
        const std::vector<Vec3> rope = RopeParticles(play);
        const Bot::Stats stats = play.bot().stats();
        autoplay.reset();
        if (run == 0) {
            firstRecord = record;
            firstRope = rope;
            firstStats = stats;
            continue;
        }
        EXPECT_EQ(record, firstRecord);
        EXPECT_EQ(rope, firstRope);
        EXPECT_EQ(stats.itemsBought, firstStats.itemsBought);
        EXPECT_EQ(stats.merges, firstStats.merges);
        EXPECT_EQ(stats.taps, firstStats.taps);
        EXPECT_GE(stats.levelChanges, 1);
    }
}

TEST_F(BotTest, LaysTheRopeRoundThePinsItPlannedAndThroughTheItemsOntoTheTarget) {
    // A valuable multiplier in the top right corner, far off the straight way to the target.
    game::GameData record = Record(0);
    // A level whose goal (items bought) these items do not meet, with pins off the straight way.
    record.level = 3;
    record.RopeLengthIndex = 6;
    record.ItemDatas.push_back(
        std::make_shared<game::ItemData>(game::ItemType::Multiplier, 5, Vec3{1.5f, 2.0f, 0.0f}));
    record.ItemDatas.push_back(
        std::make_shared<game::ItemData>(game::ItemType::Adder, 4, Vec3{-1.5f, 1.0f, 0.0f}));
    Autoplay& play = Start(record);
    // Until the first lay has attached the anchor.
    for (int step = 0;
         step < 200 && !(play.bot().stats().lays == 1 && play.LastView().anchorAttached); ++step)
        play.Play(0.1);

    ASSERT_TRUE(play.bot().LaidRoute().has_value());
    const Route& planned = *play.bot().LaidRoute();
    EXPECT_FALSE(planned.pins.empty());
    const View& view = play.LastView();
    EXPECT_TRUE(view.anchorAttached);
    EXPECT_EQ(play.bot().stats().failedLays, 0);
    // The rope as it lies runs through both items, the far multiplier last.
    EXPECT_EQ(planned.items.size(), 2u);
    const Route laid = RoutePlanner::Current(view);
    EXPECT_EQ(laid.items, planned.items);
}

}  // namespace
}  // namespace rr::autoplay
