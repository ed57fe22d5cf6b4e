/*
 * Tests the watchers that decide whether a run of the bot passed: the ledger of money, the soak's
 * log and save checks, and the census of live objects. The ledger tests play half a second to get
 * the game going, then stop the frames and change the money by hand. Their order is that of a
 * frame: announce what is expected, change the money, then call AfterFrame to settle it.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/log/Log.h"
#include "game/board/ItemController.h"
#include "game/core/GameController.h"
#include "tests/tools/autoplay/AutoplayFixture.h"

namespace rr::autoplay {
namespace {

using WatchTest = test::AutoplayTest;

TEST_F(WatchTest, TheLedgerExplainsPurchasesAndCheatsAndNothingElse) {
    Autoplay& play = Start(Record(100));
    play.Play(0.5);
    game::GameController& game = *game::GameController::Instance();
    auto* items = play.session().engine().world().FindObjectOfType<game::ItemController>();
    // A ledger of the test's own, apart from the one in `play`. No frame is played after this, so
    // only the lines below change the money.
    Ledger ledger(game, items->ProgressionData());

    ledger.ExpectCheat(7);
    game.AddMoney(7);
    ledger.AfterFrame(1.0);
    EXPECT_EQ(ledger.Cheats(), 7);
    EXPECT_TRUE(ledger.Problems().empty());

    // The item's price taken with the purchase counted, as the buy button does.
    game.SpendMoney(items->Price());
    ++game.GetGameData().ItemPriceIndex;
    ledger.AfterFrame(2.0);
    EXPECT_EQ(ledger.Spent(), 10);
    EXPECT_TRUE(ledger.Problems().empty());

    ledger.ExpectPayment(40, 3.0);
    game.AddMoney(40);
    ledger.AfterFrame(3.0);
    EXPECT_EQ(ledger.Paid(), 40);
    EXPECT_EQ(ledger.Unexplained(), 0);

    game.AddMoney(5);               // nobody paid it
    game.SpendMoney(3);             // nothing bought
    game.GetGameData().money += 2;  // behind the signal's back
    ledger.ExpectPayment(60, 4.0);  // a dress paid, and its coins never come
    ledger.AfterFrame(4.0);
    // Sixteen seconds after the payment was due, it counts as never arrived.
    ledger.AfterFrame(20.0);
    // The amounts add up without regard to sign: a gain of 5, a loss of 3, a silent change of 2
    // and 60 that never came make 70, so opposite errors cannot cancel out.
    EXPECT_EQ(ledger.Unexplained(), 5 + 3 + 2 + 60);
    ASSERT_EQ(ledger.Problems().size(), 4u);
    EXPECT_NE(ledger.Problems()[0].find("without a payment"), std::string::npos);
    EXPECT_NE(ledger.Problems()[1].find("without a purchase"), std::string::npos);
    EXPECT_NE(ledger.Problems()[2].find("without a signal"), std::string::npos);
    EXPECT_NE(ledger.Problems()[3].find("never arrived"), std::string::npos);
}

TEST_F(WatchTest, PaymentsThatReachTheLargestAmountOfMoneyAreExplainedWithWhatTheyLost) {
    Autoplay& play = Start(Record(0));
    play.Play(0.5);
    game::GameController& game = *game::GameController::Instance();
    auto* items = play.session().engine().world().FindObjectOfType<game::ItemController>();
    constexpr int kMost = std::numeric_limits<int>::max();
    // Set before the ledger exists, since a direct write to the money would otherwise be reported
    // as a change without a signal.
    game.GetGameData().money = kMost - 30;
    Ledger ledger(game, items->ProgressionData());

    ledger.ExpectPayment(100, 1.0);
    game.AddMoney(100);  // only 30 fit
    ledger.ExpectPayment(50, 1.0);
    game.AddMoney(50);  // nothing fits
    ledger.AfterFrame(1.0);
    EXPECT_EQ(game.GetGameData().money, kMost);
    EXPECT_EQ(ledger.Paid(), 30);
    // Of the first 100 only 30 fit, losing 70; the next 50 are lost whole. Paid counts just the 30
    // that arrived.
    EXPECT_EQ(ledger.LostToTheCap(), 70 + 50);
    EXPECT_EQ(ledger.Unexplained(), 0);
    EXPECT_TRUE(ledger.Problems().empty());

    // The money stays at its maximum, so this shows in the signal alone and not in the balance.
    game.AddMoney(5);  // nobody paid it, cap or not
    ledger.AfterFrame(2.0);
    EXPECT_EQ(ledger.Problems().size(), 1u);
}

TEST_F(WatchTest, AnErrorInTheLogFailsTheSoak) {
    Autoplay& play = Start(Record(0));
    play.Play(1.0);
    // Passing before the error shows that the failure below comes from the error alone.
    EXPECT_TRUE(play.Passed());
    Log::Error("Something broke.");
    // The soak gets a few frames in which to take up the logged error.
    play.Play(0.1);
    EXPECT_EQ(play.soak().Errors(), 1);
    ASSERT_FALSE(play.soak().Problems().empty());
    EXPECT_NE(play.soak().Problems()[0].find("Something broke."), std::string::npos);
    EXPECT_FALSE(play.Passed());
}

TEST_F(WatchTest, TheSavedRecordIsCheckedAgainstTheLiveOneEveryFewMinutes) {
    Autoplay& play = Start(Record(300));
    play.Play(5 * 60.0);
    EXPECT_GE(play.soak().SaveChecks(), 2);
    EXPECT_TRUE(play.Passed());
}

// Growth is allowed up to the old count times the share plus the slack. From 100 objects, 1.1 and
// 5 allow 115, so 116 is named, while a slack of 10 allows 120. Tweens going from 10 to 12 stay
// under 16. The last argument says whether resident memory is judged too.
TEST(Census, GrowthBeyondTheShareAndSlackIsNamed) {
    Census first;
    first.objects = 100;
    first.tweens = 10;
    first.residentKb = 50000;
    Census later = first;
    later.objects = 116;
    later.tweens = 12;
    later.residentKb = 60000;
    EXPECT_EQ(first.GrowthTo(later, 1.1, 5, false), "objects grew from 100 to 116");
    EXPECT_EQ(first.GrowthTo(later, 1.1, 5, true),
              "resident KiB grew from 50000 to 60000; objects grew from 100 to 116");
    EXPECT_EQ(first.GrowthTo(later, 1.1, 10, false), "");
    // A few routines more is growth already, whatever the slack for the many objects.
    later.routines = first.routines + 3;
    EXPECT_EQ(first.GrowthTo(later, 1.1, 10, false), "routines grew from 0 to 3");
}

}  // namespace
}  // namespace rr::autoplay
