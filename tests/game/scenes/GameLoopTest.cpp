#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/rope/SimulatedRope.h"
#include "game/economy/ProgressionData.h"
#include "tests/support/DressLineFixture.h"

namespace rr::game {
namespace {

// From the anchor's rest beside the rope's start: down the board's left side, under the lower
// left pin and along the bottom row to the target, so that the rope runs through the top left
// slot (9) and, wrapped round the pin, through the second slot of the bottom row (2).
const std::vector<Vec3> kRoute{{-1.5f, 1.0f, 0.0f}, {-1.35f, 0.15f, 0.0f}, {-0.5f, 0.1f, 0.0f}};

// A dress price after an item, as the game's rule has it: the price as a 32-bit float, the value
// added or multiplied in that precision, rounded to the nearest integer, halves to even.
int After(int price, ItemType type, float value) {
    const float p = static_cast<float>(price);
    const float r = type == ItemType::Adder ? p + value : p * value;
    std::fesetround(FE_TONEAREST);
    return static_cast<int>(std::nearbyint(static_cast<double>(r)));
}

// One play of the real game scene, driven by scripted touches alone.
struct Session : test::DressLineTest {
    void TestBody() override {}
    using BoardTest::Buy;
    using BoardTest::Find;
    using BoardTest::Record;
    using BoardTest::RecordWith;
    using BoardTest::SlotPosition;
    using BoardTest::Start;
    using DressLineTest::Attach;
    using DressLineTest::Dresses;
    using DressLineTest::LiftFinger;
    using DressLineTest::Made;
    using DressLineTest::Paid;
    using DressLineTest::PlaySeconds;
    using DressLineTest::PressAnchor;
    using DressLineTest::TapBoard;
    using DressLineTest::TargetPosition;
    using DressLineTest::TheRope;
    using DressLineTest::Through;

    /// A hash of the rope's particles, bit for bit.
    std::uint64_t RopeHash() {
        std::uint64_t hash = 14695981039346656037ull;
        for (const Vec3& p : Find("Rope").GetComponent<SimulatedRope>()->Positions()) {
            for (int axis = 0; axis < 3; ++axis) {
                std::uint32_t bits;
                std::memcpy(&bits, &p[axis], sizeof bits);
                hash = (hash ^ bits) * 1099511628211ull;
            }
        }
        return hash;
    }
    /// Frames from now until the first dress has paid (-1 when none does within `limit`).
    int FramesToFirstPayment(int limit = 1000) {
        for (int frame = 1; frame <= limit; ++frame) {
            Play(1);
            if (Paid() > 0)
                return frame;
        }
        return -1;
    }
};

// The adder of rank 1 in slot 9 and the multiplier of rank 2 in slot 2.
GameData TwoItems() {
    return Session::RecordWith({ItemData(ItemType::Adder, 1, Session::SlotPosition(9)),
                                ItemData(ItemType::Multiplier, 2, Session::SlotPosition(2))});
}

// A new player with the price of one item, at the first step of the tutorial.
GameData NewPlayer() {
    GameData record = Session::RecordWith({}, 10);
    record.HasTutorialShown = false;
    return record;
}

TEST(GameLoop, LayingTheRopeThroughTwoItemsPaysEveryDressThePriceTheRouteImplies) {
    const ProgressionData tables = ProgressionData::Load();
    Session play;
    play.Start(TwoItems());
    const int start = play.Dresses()._dressPrice;
    // The values of a rank-1 adder and a rank-2 multiplier, straight from the tables.
    const int price = After(After(start, ItemType::Adder, tables.AdderValues()[0]),
                            ItemType::Multiplier, tables.MultiplierValues()[1]);
    ASSERT_EQ(price, 4) << "2 + 1 = 3, 3 x 1.5 = 4.5, to the even 4 (half up would pay 5)";

    play.Attach(kRoute);
    EXPECT_NE(play.TheRope().LastPinPosition(), Vec3(0.0f)) << "the rope lies round a pin";
    play.PlaySeconds(20.0f);
    EXPECT_GT(play.Record().money, 0);
    // The finger holds the anchor: the dresses halt, and the coins in flight land.
    play.PressAnchor();
    play.PlaySeconds(3.0f);
    EXPECT_GE(play.Paid(), 10);
    EXPECT_EQ(play.Record().money, play.Paid() * price);
}

TEST(GameLoop, ATapWhileTheDressesRideBringsThemSoonerAndTakesTheTapHintAway) {
    const auto firstPayment = [](bool tap) {
        Session play;
        play.Start(NewPlayer());
        play.Buy();
        play.Attach(kRoute);
        GameObject& hand = play.Find("Tutorial Hand");
        EXPECT_TRUE(hand.ActiveSelf()) << "the tap hint";
        if (tap) {
            play.TapBoard();
            EXPECT_FALSE(hand.ActiveSelf()) << "gone on the tap";
        }
        return play.FramesToFirstPayment();
    };
    const int normal = firstPayment(false);
    const int sped = firstPayment(true);
    ASSERT_GT(normal, 0);
    ASSERT_GT(sped, 0);
    EXPECT_LT(sped, normal - 10);
}

TEST(GameLoop, TheSameScriptedSessionGivesTheSameMoneyDressesAndRope) {
    struct Outcome {
        int money, made;
        std::uint64_t rope;
    };
    const auto play = [] {
        Session session;
        session.Start(TwoItems());
        session.Attach(kRoute);
        session.PlaySeconds(6.0f);
        session.TapBoard();
        session.PressAnchor();
        session.Through({{1.0f, 2.6f, 0.0f}, {-2.0f, -1.0f, 0.0f}});
        session.Through({session.TargetPosition()});
        session.LiftFinger();
        session.PlaySeconds(6.0f);
        return Outcome{session.Record().money, session.Made(), session.RopeHash()};
    };
    const Outcome first = play();
    const Outcome second = play();
    EXPECT_GT(first.money, 0);
    EXPECT_EQ(first.money, second.money);
    EXPECT_EQ(first.made, second.made);
    EXPECT_EQ(first.rope, second.rope);
}

}  // namespace
}  // namespace rr::game
