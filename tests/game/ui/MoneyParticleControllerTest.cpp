/*
 * Plays coin bursts in the running game scene and checks when and how much they pay. The fixture
 * lets the scene start, then counts each money change through a listener on the game controller. A
 * test starts a burst, runs frames, and compares the player's money, that count and the coins
 * still under the canvas. Payment happens on a coin's arrival, not on the call, so a test must run
 * frames before it looks for the money.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "game/ui/MoneyParticleController.h"
#include "tests/support/GameSceneFixture.h"

namespace rr::game {
namespace {

// The coins of the real game scene, with a running session; frames of 0.02 s.
class MoneyBurstTest : public test::GameSceneTest {
protected:
    MoneyBurstTest() {
        // The scene starts before the listener joins, so money set during these frames is not in
        // moneyChanges.
        Frames(3);
        Game().onMoneyChanged.AddListener([this] { ++moneyChanges; });
    }

    MoneyParticleController& Burst() { return *MoneyParticleController::Instance(); }
    Transform& Holder() { return *Burst().moneyHolderParent; }
    std::vector<GameObject*> Coins() {
        std::vector<GameObject*> coins;
        for (Transform* child : Find("Canvas").transform().Children()) {
            if (child->gameObject().Name() == "Coin" && !child->gameObject().IsDestroyPending())
                coins.push_back(&child->gameObject());
        }
        return coins;
    }
    /// Runs frames until the money changes, at most `limit` frames; returns the frames run.
    int FramesUntilPaid(int limit = 500) {
        const int before = moneyChanges;
        for (int frame = 1; frame <= limit; ++frame) {
            Frames(1);
            if (moneyChanges != before)
                return frame;
        }
        // No frame returns this value, so the callers' lower bounds fail when nothing was paid in
        // time.
        return -1;
    }

    int moneyChanges = 0;
};

TEST_F(MoneyBurstTest, TheFirstCoinToArrivePaysTheWholeAmountOnceAndEveryCoinBouncesTheCounter) {
    engine.random().Seed(11);
    Burst().BurstMoneyOnObject(Find("Anchor").transform(), 120);
    ASSERT_EQ(Coins().size(), 5u);
    EXPECT_EQ(Game().GetGameData().money, 0) << "nothing is paid before a coin arrives";

    // Each coin draws its direction, length, scale and speed, in that order.
    engine.random().Seed(11);
    for (GameObject* coin : Coins()) {
        // Unused results still have to be drawn: skipping one would shift the sequence, and the
        // scale below would no longer match the coin's. The children must also come in the order
        // the coins were made.
        engine.random().Range(-1.0f, 1.0f);
        engine.random().Range(-1.0f, 1.0f);
        engine.random().Range(Burst().minDesiredLength, Burst().maxDesiredLength);
        const float scale = engine.random().Range(Burst().scaleMin, Burst().scaleMax);
        engine.random().Range(Burst().speedMin, Burst().speedMax);
        EXPECT_EQ(coin->transform().LocalScale(), Vec3(scale));
    }

    ASSERT_GT(FramesUntilPaid(), 0);
    EXPECT_EQ(Game().GetGameData().money, 120);
    EXPECT_EQ(Find("Money Counter Text").GetComponent<Text>()->text, "x120");
    Seconds(3.0f);
    EXPECT_TRUE(Coins().empty()) << "every coin lands and goes";
    EXPECT_EQ(Game().GetGameData().money, 120);
    EXPECT_EQ(moneyChanges, 1);
    EXPECT_EQ(Holder().LocalScale(), Vec3(1.0f)) << "the last bounce leaves the counter at rest";
}

TEST_F(MoneyBurstTest, ABurstPaysItsAmountAtTheCoinValueItStartedWith) {
    struct Case {
        float coinValue;
        int amount;
        int paid;
    };
    // Halves go up (1.1 x 15 = 16.5 pays 17, 0.5 x 1 pays 1) and a product beyond int stops at its
    // maximum (3.2 x 1000000000 pays 2147483647).
    for (const Case& c :
         {Case{1.0f, 2147483647, 2147483647}, Case{1.1f, 15, 17}, Case{1.5f, 3, 5},
          Case{2.0f, -4, -8}, Case{3.2f, 1000000000, 2147483647}, Case{0.5f, 1, 1}}) {
        Burst().coinValue = c.coinValue;
        EXPECT_EQ(Burst().PaymentOf(c.amount), c.paid) << c.coinValue << " x " << c.amount;
    }
    Burst().coinValue = 1.5f;
    const int before = Game().GetGameData().money;
    Burst().BurstMoneyOnObject(Find("Anchor").transform(), 100);
    Burst().coinValue = 3.0f;  // bought while the coins fly
    Seconds(4.0f);
    // 100 x 1.5 = 150; reading the coin value on arrival would have paid 300.
    EXPECT_EQ(Game().GetGameData().money, before + 150);
}

TEST_F(MoneyBurstTest, BurstsInFlightTogetherEachPayTheirOwnAmountOnce) {
    Burst().BurstMoneyOnObject(Find("Anchor").transform(), 120);
    // The second burst starts 0.06 s after the first, while its coins are still on their way.
    Frames(3);
    Burst().BurstMoneyOnObject(Find("Rope Start").transform(), 7);
    Seconds(4.0f);
    EXPECT_EQ(Game().GetGameData().money, 127);
    EXPECT_EQ(moneyChanges, 2);
}

TEST_F(MoneyBurstTest, WithoutScatterTheCoinsHeadForTheCounterAtOnce) {
    Burst().minDesiredLength = Burst().maxDesiredLength = 0.0f;
    Burst().BurstMoneyOnObject(Find("Anchor").transform(), 5);
    // A frame for the zero-length scatter, then the one-second flight.
    const int frames = FramesUntilPaid();
    // One second is 50 frames of 0.02 s; the scatter frame and rounding take the rest of the
    // range.
    EXPECT_GE(frames, 50);
    EXPECT_LE(frames, 53);
    EXPECT_EQ(Game().GetGameData().money, 5);
}

}  // namespace
}  // namespace rr::game
