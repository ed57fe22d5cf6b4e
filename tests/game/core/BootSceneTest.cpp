/*
 * Opens the application on the boot scene and ticks the engine until the game scene takes its
 * place or the load is refused. The load begins once the SDK is ready, and the loader's background
 * priority shows its state from outside: High while loading, Normal before and after. The helpers
 * find the loading screen anew on each call, so they work only while the boot scene is the active
 * one. Tests that hold the SDK back, change the loader or swap the content folder must do so
 * before Boot.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/app/SceneLoader.h"
#include "engine/content/Content.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"
#include "engine/sdk/PublisherSdk.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/LevelController.h"
#include "game/core/LoadingScene.h"
#include "game/core/SaveLoadController.h"
#include "game/scenes/Scenes.h"
#include "tests/support/SessionFixture.h"

namespace rr::game {
namespace {

class BootSceneTest : public test::SessionTest {
protected:
    // These values differ from the 60 and 0 that the first test expects once the game scene runs,
    // so that test cannot pass on settings left as they were.
    BootSceneTest() {
        RegisterScenes(engine);
        Engine::Current().application().SetTargetFrameRate(-1);
        Engine::Current().application().SetVSyncCount(1);
    }

    // Opens the application on the boot scene, as the platform does.
    void Boot() { ASSERT_TRUE(engine.world().LoadScene(kBootSceneBuildIndex)); }

    Image& FillBar() { return *engine.world().FindObjectOfType<LoadingScene>()->fillBar; }
    Text& Label() { return *engine.world().FindObjectOfType<LoadingScene>()->loadingText; }
    bool InGameScene() { return engine.world().ActiveScene().Name() == "Game"; }
    ThreadPriority Priority() { return engine.sceneLoader().BackgroundLoadingPriority(); }

    // Frames until the game scene is in place, with the bar's fill seen before each.
    std::vector<float> FramesUntilGameScene() {
        std::vector<float> fills;
        // The number of frames a load takes is not fixed, so the loop has a high bound that ends a
        // stuck load with a failed check instead of a hang.
        for (int frame = 0; frame < 1000000 && !InGameScene(); ++frame) {
            // Read before the tick, because the tick that brings the game scene also removes the
            // loading screen and its bar.
            fills.push_back(FillBar().FillAmount());
            engine.Tick(0.02f);
        }
        EXPECT_TRUE(InGameScene());
        return fills;
    }
};

TEST_F(BootSceneTest, LoadsTheGameSceneThroughTheLoaderWithTheBarBelowFull) {
    Boot();
    EXPECT_EQ(Priority(), ThreadPriority::High);
    const std::vector<float> fills = FramesUntilGameScene();
    ASSERT_FALSE(fills.empty());
    EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));
    EXPECT_LT(fills.back(), 1.0f);
    EXPECT_EQ(Priority(), ThreadPriority::Normal);  // the completion put it back

    // The game scene's controllers come to life with the content read ahead.
    Frames(2);
    auto game = GameController::Instance();
    auto levels = LevelController::Instance();
    ASSERT_TRUE(game && levels);
    EXPECT_TRUE(game->IsGameStarted());
    EXPECT_EQ(game->moneyPerLevel.money, MoneyPerLevel::Load().money);
    ASSERT_TRUE(levels->CurrentLevelData().has_value());
    EXPECT_EQ(levels->CurrentLevelData()->levelObject, "Level_Tutorial");
    EXPECT_EQ(Engine::Current().application().TargetFrameRate(), 60);
    EXPECT_EQ(Engine::Current().application().VSyncCount(), 0);
    EXPECT_EQ(engine.world().FindObjectOfType<LoadingScene>(), nullptr);
    EXPECT_TRUE(log.Of(LogType::Error).empty());
}

TEST_F(BootSceneTest, WaitsForTheSdkWithoutTouchingTheBarOrTheLabel) {
    engine.sdk().HoldReady(true);
    Boot();
    EXPECT_TRUE(engine.sdk().IsInitialized());
    Frames(100);
    EXPECT_EQ(Label().text, "Loading");
    EXPECT_EQ(FillBar().FillAmount(), 0.0f);
    EXPECT_EQ(Priority(), ThreadPriority::Normal);

    engine.sdk().BecomeReady();
    // No frame runs between BecomeReady and this check, so the load has to begin inside that call.
    EXPECT_EQ(Priority(), ThreadPriority::High);
    FramesUntilGameScene();
}

TEST_F(BootSceneTest, ALoadingScreenGoneBeforeTheSdkIsReadyStartsNoLoad) {
    engine.sdk().HoldReady(true);
    Boot();
    Component::Destroy(*engine.world().FindObjectOfType<LoadingScene>());
    // The frame lets the destruction finish, so the SDK becomes ready with no loading screen left
    // to hear it.
    Frames(1);
    engine.sdk().BecomeReady();
    Frames(10);
    EXPECT_EQ(Priority(), ThreadPriority::Normal);
    EXPECT_FALSE(InGameScene());
}

TEST_F(BootSceneTest, TheLabelCyclesItsDotsAndTheBarFollowsTheProgress) {
    // Many small pieces of content read on the main thread: eight a frame at high priority.
    engine.sceneLoader().SetMode(SceneLoader::Mode::MainThreadSlices);
    engine.sceneLoader().RegisterPreload(kGameSceneBuildIndex,
                                         std::vector<SceneLoader::PreloadStep>(100, [] {}));
    Boot();
    std::vector<std::string> labels;
    for (int i = 0; i < 8; ++i) {
        engine.Tick(0.25f);
        labels.push_back(Label().text);
    }
    // At 0.25 s a tick the label changes on ticks 2, 4, 6 and 8, which is every half second. It
    // goes from the bare word to two dots, then three, then one, then two again.
    const std::vector<std::string> expected = {
        "Loading",    "Loading..", "Loading..", "Loading...",
        "Loading...", "Loading.",  "Loading.",  "Loading..",
    };
    EXPECT_EQ(labels, expected);
    // Eight ticks of eight steps have read 64 of the 100 pieces. Progress is scaled to 0.9 of the
    // bar, which gives 0.576.
    EXPECT_FLOAT_EQ(FillBar().FillAmount(), 0.9f * 64 / 100);
    FramesUntilGameScene();
}

TEST_F(BootSceneTest, ABrokenGameSceneAssetShowsThatTheDataIsDamagedAndNamesTheField) {
    test::TempDir content;
    std::filesystem::copy(Content::Folder(), content.Path(),
                          std::filesystem::copy_options::recursive);
    // Damages one file in a copy of the content folder. The second amount is a string, hence
    // money[1] in the expected error.
    std::ofstream(content / "money_per_level.json") << R"({"money": [100, "lots"]})";
    const std::string previous = Content::Folder();
    Content::SetFolder(content.Path().string());
    std::vector<std::string> unobserved;
    // Subscribed before Boot so that a failure nobody handles is caught from the first frame of
    // the load.
    const int id = UnobservedTaskFailures::Subscribe(
        [&](const std::string&, const std::string& failure) { unobserved.push_back(failure); });

    Boot();
    const LoadingScene& loading = *engine.world().FindObjectOfType<LoadingScene>();
    ASSERT_TRUE(loading.damagedDataScreen);
    // The screen exists from the start but is hidden, so the loop below waits for it to be
    // switched on, not for it to be created.
    EXPECT_FALSE(loading.damagedDataScreen->ActiveInHierarchy());
    for (int frame = 0; frame < 100000 && !loading.damagedDataScreen->ActiveSelf(); ++frame)
        engine.Tick(0.02f);
    Frames(2);
    EXPECT_FALSE(InGameScene());
    EXPECT_TRUE(loading.damagedDataScreen->ActiveInHierarchy());
    const std::vector<Text*> texts = loading.damagedDataScreen->GetComponentsInChildren<Text>();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0]->text, "The game's data is damaged");
    EXPECT_EQ(log.Of(LogType::Error),
              std::vector<std::string>{"Scene Game was not loaded: money_per_level.json: "
                                       "money[1]: expected an integer"});
    EXPECT_TRUE(unobserved.empty());  // the boot scene took the failure in hand
    EXPECT_EQ(engine.application().ExitCode(), LoadingScene::kDamagedDataExitCode);
    // Nothing of the player's was touched: no game controller came to make a record.
    EXPECT_FALSE(std::filesystem::exists(dir / SaveLoadController::saveFileName));

    UnobservedTaskFailures::Unsubscribe(id);
    Content::SetFolder(previous);
}

}  // namespace
}  // namespace rr::game
