// The camera controller, the upgrade menu and the debug tools as the game scene builds them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyboardTextEntry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/SaveLoadController.h"
#include "game/rope/Dress.h"
#include "game/rope/DressController.h"
#include "game/ui/MoneyParticleController.h"
#include "game/upgrades/DressSpeedUpgrade.h"
#include "game/upgrades/UpgradeLadders.h"
#include "tests/support/DevelopmentBuild.h"
#include "tests/support/GameSceneFixture.h"
#include "tests/support/PlatformReader.h"

namespace rr::game {
namespace {

// The debug tools are a development build's: the scene is built as one, in any build.
class ToolsInSceneTest : private test::DevelopmentBuild, public test::GameSceneTest {
protected:
    // The development build is the first base class, so it is in force before the fixture that
    // follows it builds the scene. The three frames then let the first level load.
    ToolsInSceneTest() { Frames(3); }

    float MenuY() {
        return Find("Upgrade Menu").GetComponent<RectTransform>()->AnchoredPosition().y;
    }
    std::string TextOf(const std::string& name) { return Find(name).GetComponent<Text>()->text; }
    // Gives the camera the brain has chosen, which changes as soon as a blend begins. The position
    // of the main camera catches up only when the blend ends.
    VirtualCamera* ShownCamera() {
        return Camera::Main()->GetComponent<CameraBrain>()->ActiveCamera();
    }
};

TEST_F(ToolsInSceneTest, TheUpgradeMenuSlidesInAndOutByTouch) {
    const float closed = MenuY();
    // The closed menu lies far below its open position at y = 0. Without this check a menu that
    // never moved could pass the comparison with closed.
    EXPECT_LT(closed, -700.0f);
    Tap("Upgrades Button");
    Seconds(0.5f);
    // Exact equality is meant: the slide has to end on its target within half a second, not merely
    // near it.
    EXPECT_EQ(MenuY(), 0.0f);
    Tap("Upgrade Menu Close Button");
    Seconds(0.5f);
    EXPECT_EQ(MenuY(), closed);
}

TEST_F(ToolsInSceneTest, AnOpenMenuSlidesShutAtALevelEnd) {
    const float closed = MenuY();
    Tap("Upgrades Button");
    Seconds(0.5f);
    // No touch closes the menu here, so the slide has to come from the level's end itself.
    Game().CompleteGame();
    Seconds(0.5f);
    EXPECT_EQ(MenuY(), closed);
}

TEST_F(ToolsInSceneTest, ABoughtTierReachesTheSaveFileAsThePlatformReadsIt) {
    const auto& ladder = UpgradeLadders::Load().dressSpeed;
    // Entry 0 is the tier a player starts with, so the first purchase costs the price of entry 1
    // and the second that of entry 2.
    const int first = ladder[1].Price;
    const int second = ladder[2].Price;
    // The spare 1 shows that exactly the two prices were taken. With prices of 50 and 80 the
    // player gets 131 and keeps 1.
    Game().AddMoney(first + second + 1);
    Tap("Upgrades Button");
    Seconds(0.5f);
    EXPECT_EQ(TextOf("Walk Speed Price Text"), "$" + std::to_string(first));
    Tap("Walk Speed Buy Button");
    Tap("Walk Speed Buy Button");
    EXPECT_EQ(Game().GetGameData().money, 1);
    EXPECT_EQ(TextOf("Walk Speed Price Text"), "$" + std::to_string(ladder[3].Price));
    // With 1 left the third tier is out of reach, so the button's label changes while the price
    // shown moves on to that tier.
    EXPECT_EQ(TextOf("Walk Speed Buy Text"), "NEED");
    // The bar divides the tiers bought by those that can be bought, and the starting entry isn't
    // one of them. A ladder of 6 entries gives 2 / 5 = 0.4.
    EXPECT_FLOAT_EQ(Find("Walk Speed Fill Bar").GetComponent<Image>()->FillAmount(),
                    2.0f / static_cast<float>(ladder.size() - 1));
    engine.Quit();  // saves

    // Only the check of the file's contents depends on Mono. The purchase and the texts have been
    // checked by this point even when the test is skipped.
    if (!test::PlatformReader::Installed())
        GTEST_SKIP() << "Mono (mono-runtime, mono-mcs) is not installed";
    ASSERT_TRUE(test::PlatformReader::Ready());
    const std::filesystem::path file = dir.Path() / SaveLoadController::saveFileName;
    // Results are keyed by file name, and at() throws if the reader returned nothing for this
    // file.
    const std::string view = test::PlatformReader::Read({file}).at(file.filename().string());
    // The key "DressSpeedUpgrade" as hex of its UTF-8 bytes, as the platform reader prints keys.
    EXPECT_NE(view.find("UpgradeData \"4472657373537065656455706772616465\" 2\n"),
              std::string::npos)
        << view;
    EXPECT_NE(view.find("money 1\n"), std::string::npos) << view;
}

TEST_F(ToolsInSceneTest, EachUpgradeBoughtChangesTheDressLineAndSaysWhatComesNext) {
    // Expected values come from the same ladders the game loads, so changing a price or an effect
    // there doesn't break the test.
    const UpgradeLadders ladders = UpgradeLadders::Load();
    auto& dresses = *Find("DressController").GetComponent<DressController>();
    auto& coins = *MoneyParticleController::Instance();
    // Speed and period are taken before any purchase because the upgrade is checked as a factor on
    // them.
    const float speed = dresses.NormalSpeed();
    const float period = dresses.SpawnPeriod();
    EXPECT_EQ(dresses._dressPrice, ladders.dressPrice[0].Value);
    EXPECT_EQ(TextOf("Walk Speed Effect Text"), Find("Walk Speed Upgrade")
                                                    .GetComponent<DressSpeedUpgrade>()
                                                    ->Effect(ladders.dressSpeed[1].Value));
    EXPECT_EQ(TextOf("Starting Price Effect Text"),
              "Dresses start at $" + std::to_string(ladders.dressPrice[1].Value));

    // Exactly the sum of the three prices, so a balance of 0 proves that each purchase went
    // through at its own price.
    Game().AddMoney(ladders.dressSpeed[1].Price + ladders.dressPrice[1].Price +
                    ladders.coinValue[1].Price);
    Tap("Upgrades Button");
    Seconds(0.5f);
    Tap("Walk Speed Buy Button");
    Tap("Starting Price Buy Button");
    Tap("Coin Value Buy Button");
    EXPECT_EQ(Game().GetGameData().money, 0);
    EXPECT_FLOAT_EQ(dresses.NormalSpeed(), speed * ladders.dressSpeed[1].Value);
    // The period shrinks by the factor the speed grows by, so the distance between dresses stays
    // the same. A factor of 1.25 makes the speed 1.25 times as high and the period 0.8 times as
    // long.
    EXPECT_FLOAT_EQ(dresses.SpawnPeriod(), period / ladders.dressSpeed[1].Value);
    EXPECT_EQ(dresses._dressPrice, ladders.dressPrice[1].Value);
    // An empty line would let the loop below pass without checking a single dress.
    ASSERT_FALSE(dresses.Dresses().empty());
    for (const Ref<Dress>& dress : dresses.Dresses())
        EXPECT_EQ(dress->Price(), ladders.dressPrice[1].Value) << "the queue starts dearer too";
    EXPECT_FLOAT_EQ(coins.coinValue, ladders.coinValue[1].Value);
    // The effect text describes the tier on offer, so after buying entry 1 it has moved on to
    // entry 2.
    EXPECT_EQ(TextOf("Starting Price Effect Text"),
              "Dresses start at $" + std::to_string(ladders.dressPrice[2].Value));

    // A record's tiers are at work again after a level load.
    Game().GetGameData().UpgradeData["DressPriceUpgrade"] = 3;
    // The tier was written straight into the record, not bought, so the restart's level load is
    // what applies entry 3 to the dresses.
    Game().RestartLevel();
    Seconds(0.5f);
    EXPECT_EQ(dresses._dressPrice, ladders.dressPrice[3].Value);
}

TEST_F(ToolsInSceneTest, TheLevelEndScreensUseTheSecondCameraAndTheNextLevelTheFirst) {
    EXPECT_EQ(ShownCamera(), Find("Board Camera").GetComponent<VirtualCamera>());
    Game().CompleteGame();
    Seconds(0.1f);
    // The active camera has already switched after 0.1 s, although the view may still be blending
    // towards it.
    EXPECT_EQ(ShownCamera(), Find("Level End Camera").GetComponent<VirtualCamera>());
    Seconds(2.0f);
    Tap("Continue Button");
    // Covers the fade, the level load and the blend back, which the next checks need finished
    // before the positions can match exactly.
    Seconds(4.0f);
    EXPECT_EQ(ShownCamera(), Find("Board Camera").GetComponent<VirtualCamera>());
    EXPECT_FALSE(Camera::Main()->GetComponent<CameraBrain>()->IsBlending());
    EXPECT_EQ(Camera::Main()->transform().Position(), Find("Board Camera").transform().Position());
}

TEST_F(ToolsInSceneTest, LevelLoadsWithoutAnEndLeaveNoCameraRoutineWaiting) {
    Seconds(1.0f);
    // The baseline is taken once the scene has settled, so routines of the first load that end by
    // themselves don't raise it.
    const std::size_t routines = engine.routines().Count();
    for (int load = 0; load < 6; ++load) {
        // Loads 0, 2 and 4 restart the level and loads 1, 3 and 5 move to the next, so both ways
        // of loading without a win are covered.
        if (load % 2 == 0)
            Game().RestartLevel();
        else
            Game().DebugIncreaseLevel();
        Seconds(2.0f);
    }
    // Routines may also have ended since the baseline, so a lower count is fine. One left waiting
    // per load would add six.
    EXPECT_LE(engine.routines().Count(), routines);
    // A win still turns to the level-end camera and the next level back, each a blend.
    Game().CompleteGame();
    Seconds(2.0f);
    Tap("Continue Button");
    Seconds(4.0f);
    EXPECT_EQ(ShownCamera(), Find("Board Camera").GetComponent<VirtualCamera>());
    EXPECT_LE(engine.routines().Count(), routines);
}

TEST_F(ToolsInSceneTest, AThreeFingerTapOpensTheConsoleWithEverythingLoggedSinceTheStart) {
    // Logged from another thread and before the console is first opened, so the console must
    // collect messages from any thread while hidden. The join makes sure the warning is in before
    // the test goes on.
    std::thread([] { Log::Warning("level file read slowly"); }).join();
    EXPECT_FALSE(Shown("Console Panel"));
    const auto threeFingerTap = [this] {
        for (int finger = 0; finger < 3; ++finger)
            platform.TouchDown(finger, {300.0f + 200.0f * finger, 900.0f});
        // A frame passes with all three fingers down, at x = 300, 500 and 700, before they lift
        // together.
        Frames(1);
        for (int finger = 0; finger < 3; ++finger)
            platform.TouchUp(finger, {300.0f + 200.0f * finger, 900.0f});
        Frames(1);
    };
    threeFingerTap();
    EXPECT_TRUE(Shown("Console Panel"));
    EXPECT_NE(TextOf("Console Text").find("<color=yellow>WARNING: </color>level file read slowly"),
              std::string::npos);
    // It heard the scene come to life too: a fresh player has no save file.
    EXPECT_NE(TextOf("Console Text").find("LOG: </color>There is no saved file"),
              std::string::npos);
    // A result of 0 from rfind with start position 0 means that the text begins with this prefix.
    EXPECT_EQ(TextOf("Frame Meter Text").rfind("FPS: ", 0), 0u);
    // The same gesture closes the console again, and after that the C key has to open it as well.
    threeFingerTap();
    EXPECT_FALSE(Shown("Console Panel"));
    platform.KeyDown(Key::C);
    Frames(1);
    platform.KeyUp(Key::C);
    EXPECT_TRUE(Shown("Console Panel"));
    Tap("Console Close Button");
    EXPECT_FALSE(Shown("Console Panel"));
}

TEST_F(ToolsInSceneTest, TheOpenConsoleKeepsClearOfTheNotchAndTheHomeIndicator) {
    constexpr float kBottom = 100.0f;
    constexpr float kTop = 140.0f;
    // The insets are set before the console is opened, so it has to be laid out within them when
    // it first appears.
    engine.screen().SetSafeInsets({0.0f, kBottom, 0.0f, kTop});
    platform.KeyDown(Key::C);
    Frames(1);
    platform.KeyUp(Key::C);
    Frames(1);
    // The panel itself reaches up to the screen's edge and only its contents are inset, so its top
    // serves as the screen's top. For a top of 1920 the viewport must end at 1780 or lower.
    const float screenTop = Find("Console Panel").GetComponent<RectTransform>()->ScreenRect().max.y;
    EXPECT_LE(Find("Console Viewport").GetComponent<RectTransform>()->ScreenRect().max.y,
              screenTop - kTop);
    for (const char* name : {"Console Close Button", "Console Clear Button", "Time Scale Field"})
        EXPECT_GE(Find(name).GetComponent<RectTransform>()->ScreenRect().min.y, kBottom) << name;
}

TEST_F(ToolsInSceneTest, TheConsolesDebugFieldSetsTheTimeScale) {
    auto owned = std::make_unique<KeyboardTextEntry>();
    // Ownership moves to the engine on the next line, so this reference is the way to type into
    // the entry afterwards. It is valid while the engine keeps that entry.
    KeyboardTextEntry& keyboard = *owned;
    engine.SetTextEntry(std::move(owned));
    platform.KeyDown(Key::C);
    Frames(1);
    platform.KeyUp(Key::C);
    EXPECT_EQ(TextOf("Time Scale Field Placeholder"), "Time Scale");
    Tap("Time Scale Field");
    // Typing would reach no field unless the tap had begun an edit, so the test stops here if it
    // hasn't.
    ASSERT_TRUE(keyboard.IsEditing());
    for (char32_t c : std::u32string(U"0.25"))
        keyboard.Type(c);
    keyboard.Submit();
    // 0.25 has an exact float value, so plain equality works here.
    EXPECT_EQ(engine.time().TimeScale(), 0.25f);
    EXPECT_EQ(TextOf("Time Scale Field Text"), "0.25");
}

}  // namespace
}  // namespace rr::game
