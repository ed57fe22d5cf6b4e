/*
 * Drives the game scene's screens through the game controller and through taps, and checks what
 * the player sees at each moment. Completing, failing, restarting and touching the board each
 * switch a set of panels, while a fade hides the level change. The tests step game time to just
 * before or after an expected event, so they depend on the durations of the fade and the star
 * animation. A listener on level changes records their times, which shows when a restart happened
 * and how many there were.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/NullAudio.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/economy/PriceText.h"
#include "game/ui/PurchaseRefusal.h"
#include "game/ui/UIController.h"
#include "game/upgrades/UpgradeUI.h"
#include "tests/support/FullDisk.h"
#include "tests/support/GameSceneFixture.h"

namespace rr::game {
namespace {

// The game scene after its first level load, a session running.
class ScreensTest : public test::GameSceneTest {
protected:
    // The first level load takes place in these frames, before the listener is added, so changedAt
    // holds only the changes a test causes itself.
    ScreensTest() {
        Frames(3);
        game().onLevelChanged.AddListener([this](int) { changedAt.push_back(Now()); });
    }

    GameController& game() { return Game(); }
    std::string MoneyText() { return Find("Money Counter Text").GetComponent<Text>()->text; }
    float FadeAlpha() { return Find("Fade Image").GetComponent<Image>()->color.a; }
    double Now() { return engine.time().GameTime(); }

    std::vector<double> changedAt;
};

TEST_F(ScreensTest, TheMoneyCounterIsRewrittenOnEveryMoneyChange) {
    EXPECT_EQ(MoneyText(), "x0");
    // No frame runs between a change and its check, so the text has to be rewritten within the
    // call. The amounts go 0, 1500, 300 and 0, which covers the short form x1.5K, spending, and a
    // negative addition.
    game().AddMoney(1500);
    EXPECT_EQ(MoneyText(), "x1.5K");
    ASSERT_TRUE(game().SpendMoney(1200));
    EXPECT_EQ(MoneyText(), "x300");
    game().AddMoney(-300);
    EXPECT_EQ(MoneyText(), "x0");
}

TEST_F(ScreensTest, TheSavedGamesNoticeShowsOnABannerClearOfTheCounterAndTheShopButtons) {
    EXPECT_FALSE(Shown("Storage Notice"));
    {
        // A save that cannot be written says so on the next frame, in the player's words.
        test::FullDisk full;
        // Raising the level leads to the save that fails. The full disk lasts until the end of
        // this block, so a later save can succeed.
        game().IncreaseLevel();
        Frames(1);
    }
    ASSERT_TRUE(Shown("Storage Notice"));
    EXPECT_EQ(Find("Storage Notice Text").GetComponent<Text>()->text,
              "Your progress can't be saved: the disk is full. The game keeps trying.");
    const auto rect = [&](const std::string& name) {
        return Find(name).GetComponent<RectTransform>()->ScreenRect();
    };
    const Rect banner = rect("Storage Notice");
    for (const char* other : {"Money Counter", "Restart Button", "Buy Button", "Length Button"}) {
        const Rect r = rect(other);
        // Two rectangles are apart when one ends at or before the start of the other on either
        // axis. Spans of 0 to 100 and 100 to 200 share an edge and still count as apart.
        const bool apart = banner.max.x <= r.min.x || r.max.x <= banner.min.x ||
                           banner.max.y <= r.min.y || r.max.y <= banner.min.y;
        EXPECT_TRUE(apart) << other;
    }
    // Touches go through it to the board.
    EXPECT_FALSE(Find("Storage Notice").GetComponent<Image>()->BlocksPointer());
    // The next save that works takes it away.
    Seconds(11);
    EXPECT_FALSE(Shown("Storage Notice"));
}

TEST_F(ScreensTest, CompletionShowsTheWinScreenWhoseStarsFillOneAfterAnother) {
    ASSERT_TRUE(Shown("In Game UI"));
    ASSERT_FALSE(Shown("Level End UI"));
    ASSERT_TRUE(Shown("Tap To Play"));
    game().CompleteGame();
    EXPECT_FALSE(Shown("In Game UI"));
    EXPECT_FALSE(Shown("Tap To Play")) << "not through the win screen's panel";
    EXPECT_TRUE(Shown("Win Screen"));
    EXPECT_FALSE(Shown("Lose Screen"));
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(Shown("Star " + std::to_string(i) + " Outline"));

    // Each star pops 0.4 s after the one before it.
    const auto filled = [this] {
        int count = 0;
        for (int i = 1; i <= 3; ++i)
            count += Shown("Star " + std::to_string(i) + " Fill") ? 1 : 0;
        return count;
    };
    EXPECT_EQ(filled(), 0);
    // The checks fall at 0.3, 0.7, 1.1, 1.5 and 1.9 s after completion, and the stars pop at 0.4,
    // 0.8 and 1.2 s. Each check so lies clear of a pop, and the last one shows that the count
    // stops at three.
    const int expected[] = {0, 1, 2, 3, 3};
    for (int count : expected) {
        Seconds(0.3f);
        EXPECT_EQ(filled(), count) << "at " << Now();
        Seconds(0.1f);
    }
    Seconds(5.0f);
    EXPECT_TRUE(Shown("Win Screen")) << "the win screen stays until a level change";
}

TEST_F(ScreensTest, AFailureShowsTheLoseScreenAndRestartsBehindTheFade) {
    const int attempts = game().GetGameData().AttemptCount;
    const double failedAt = Now();
    ASSERT_TRUE(Shown("Tap To Play"));
    game().LoseGame();
    EXPECT_TRUE(Shown("Lose Screen"));
    EXPECT_FALSE(Shown("Win Screen"));
    EXPECT_FALSE(Shown("In Game UI"));
    EXPECT_FALSE(Shown("Tap To Play"));

    Seconds(0.5f);
    // At half time the out-quad curve gives 1 - 0.5 * 0.5 = 0.75, where a linear fade would be at
    // about 0.5.
    EXPECT_GT(FadeAlpha(), 0.5f) << "out-quad: more than half way at half time";
    EXPECT_LT(FadeAlpha(), 1.0f);
    EXPECT_TRUE(changedAt.empty());
    EXPECT_TRUE(Shown("Lose Screen")) << "visible during the fade";

    // Brings the total to 1.02 s, just past the end of the one second fade.
    Seconds(0.52f);
    ASSERT_EQ(changedAt.size(), 1u);
    EXPECT_NEAR(changedAt[0] - failedAt, 1.0, 0.021) << "the restart comes with full opacity";
    EXPECT_EQ(game().GetGameData().AttemptCount, attempts + 1);
    // A failure counts as another attempt at the same level, so the level number stays.
    EXPECT_EQ(game().GetLevel(), 0);

    Seconds(0.1f);  // the level load a frame later resets the screens under the fading image
    EXPECT_TRUE(Shown("In Game UI"));
    EXPECT_FALSE(Shown("Level End UI"));
    EXPECT_GT(FadeAlpha(), 0.5f);
    EXPECT_TRUE(game().IsGameStarted());

    Seconds(0.9f);
    EXPECT_FLOAT_EQ(FadeAlpha(), 0.0f) << "transparent one second after the restart";
    EXPECT_EQ(changedAt.size(), 1u);
}

TEST_F(ScreensTest, ContinuePressedTwiceAdvancesExactlyOneLevel) {
    game().CompleteGame();
    Frames(1);
    Tap("Continue Button");
    // The second tap lands while the first one's fade is still running and must not advance the
    // level again.
    Tap("Continue Button");
    // Long enough for the fade out, the level load and the fade back in, so a second level change
    // would have shown by now.
    Seconds(2.5f);
    EXPECT_EQ(changedAt.size(), 1u);
    EXPECT_EQ(game().GetLevel(), 1);
    EXPECT_FALSE(Shown("Win Screen"));
    EXPECT_TRUE(Find("Continue Button").GetComponent<Button>()->Enabled())
        << "enabled again by the level load";
}

TEST_F(ScreensTest, TheInGameRestartButtonRestartsOnEveryPress) {
    Tap("Restart Button");
    Tap("Restart Button");
    Seconds(2.5f);
    // Unlike the continue button, this one stays live during the fade, so two presses give two
    // level changes.
    EXPECT_EQ(changedAt.size(), 2u);
}

TEST_F(ScreensTest, AnyTouchHidesTheTutorialsUntilTheNextLevelLoad) {
    const Vec2 board{540, 960};
    ASSERT_TRUE(Shown("Tutorials"));
    EXPECT_TRUE(Shown("Tap To Play"));
    EXPECT_FALSE(Shown("Joystick Tutorial")) << "not this scene's kind";

    TapAt(board);
    EXPECT_FALSE(Shown("Tutorials"));

    // The first touch hid the tutorials for this level only, and a restart loads the level afresh
    // and brings them back.
    game().RestartLevel();
    Frames(2);
    EXPECT_TRUE(Shown("Tap To Play"));
    Seconds(3.0f);
    TapAt(board);  // later in the level too
    EXPECT_FALSE(Shown("Tutorials"));
}

TEST_F(ScreensTest, AGreyUpgradeTierTakesThePressAndSaysWhatItLacksOverTheMenu) {
    Tap("Upgrades Button");
    Seconds(1.0f);
    const auto& card = *Find("Walk Speed Upgrade").GetComponent<UpgradeUI>();
    // Drops the leading dollar sign before parsing, so "$50" becomes 50.
    const int price = std::stoi(card.MoneyText()->text.substr(1));
    // The refusal needs a purse below the price, so the test stops here if the starting money
    // would cover it.
    ASSERT_LT(game().GetGameData().money, price);
    // The cast to a reference throws if the engine runs with another audio backend, so the test
    // can't go on without recorded plays.
    auto& audio = dynamic_cast<NullAudio&>(engine.audio());
    // Forgets the sounds played so far, such as those of opening the menu, so that exactly one
    // play can be expected later.
    audio.Clear();
    auto& button = *Find("Walk Speed Buy Button").GetComponent<RectTransform>();
    // Kept to detect the shake now and, at the end, to check that the button came back to exactly
    // this place.
    const Vec2 rest = button.AnchoredPosition();

    Tap("Walk Speed Buy Button");
    EXPECT_EQ(game().GetGameData().UpgradeData.at("DressSpeedUpgrade"), 0) << "nothing bought";
    const auto& refusal = *Find("PurchaseRefusal").GetComponent<PurchaseRefusal>();
    EXPECT_EQ(refusal.Showing(), "Need $" + PriceText::GetText(price));
    EXPECT_NE(button.AnchoredPosition(), rest) << "shaking";
    // Over the open menu, which has a canvas of its own over the shop's.
    const GameObject& pop = Find("Refusal Pop");
    EXPECT_EQ(pop.transform().Parent(), &Find("Upgrade Canvas").transform());
    // Screen y grows upwards, so the lower edge of the pop lies above the upper edge of the
    // button.
    EXPECT_GT(pop.GetComponent<RectTransform>()->ScreenRect().min.y, button.ScreenRect().max.y);
    Frames(3);
    ASSERT_EQ(audio.Plays().size(), 1u);
    EXPECT_EQ(audio.Plays()[0].clip, "sounds/refuse.ogg");

    // The shop's own refusal shows on the shop's canvas again.
    Tap("Upgrade Menu Close Button");
    Seconds(1.0f);
    Tap("Buy Button");
    EXPECT_EQ(pop.transform().Parent(), &Find("Canvas").transform());
    EXPECT_EQ(button.AnchoredPosition(), rest);
}

}  // namespace
}  // namespace rr::game
