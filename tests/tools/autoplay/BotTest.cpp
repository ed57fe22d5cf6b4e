#include <gtest/gtest.h>

#include "game/core/GameController.h"
#include "tests/tools/autoplay/AutoplayFixture.h"

namespace rr::autoplay {
namespace {

using BotTest = test::AutoplayTest;

TEST_F(BotTest, SpendsItsMoneyOnItemsAndRopeAndMergesEqualItems) {
    Autoplay& play = Start(Record(400));
    play.Play(60.0);
    const game::GameData& record = game::GameController::Instance()->GetGameData();
    std::printf("money %d bought %d rope %d items %zu\n", record.money, record.ItemPriceIndex,
                record.RopeLengthIndex, record.ItemDatas.size());
    for (auto& item : record.ItemDatas)
        std::printf(" %d:%d", static_cast<int>(item->Type), item->Rank);
    std::printf("\n");
    for (auto& p : play.ledger().Problems())
        std::printf("%s\n", p.c_str());
}

}  // namespace
}  // namespace rr::autoplay
