/*
 * Runs two whole game sessions in one process and checks that neither touches the other's state.
 * Controllers, layers and saves are reached through whichever engine is current, so the helpers
 * open an Engine::Scope before they ask for them. The tests step the two platforms frame by frame
 * in turn, change one session and look at both.
 */
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/camera/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/Layers.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/SaveLoadController.h"
#include "tests/support/GameSceneFixture.h"

namespace rr::game {
namespace {

// The scope ends with the return, but the reference stays valid for as long as that engine's scene
// does.
GameController& ControllerOf(Engine& engine) {
    const Engine::Scope scope(engine);
    return *GameController::Instance();
}

// Goes through the session's own engine to its scene, so it needs no scope.
std::string MoneyTextOf(test::GameSession& session) {
    return session.engine.world()
        .ActiveScene()
        .Find("Money Counter Text")
        ->GetComponent<Text>()
        ->text;
}

// -1 stands for no save at all, which keeps it apart from a saved balance of 0.
int SavedMoneyOf(Engine& engine) {
    const Engine::Scope scope(engine);
    const std::optional<GameData> record = SaveLoadController::LoadData();
    return record ? record->money : -1;
}

TEST(TwoSessions, RunSideBySideWithoutSeeingEachOther) {
    test::QuietLog quiet;
    test::GameSession a;
    test::GameSession b;
    b.platform.SetScreenSize(720, 1280);
    for (int i = 0; i < 3; ++i) {
        a.platform.RunFrames(1);
        b.platform.RunFrames(1);
    }

    // Each engine has its own one-per-scene controllers, each in its own scene.
    GameController& gameA = ControllerOf(a.engine);
    GameController& gameB = ControllerOf(b.engine);
    ASSERT_NE(&gameA, &gameB);
    EXPECT_EQ(&gameA.gameObject().GetScene(), &a.engine.world().ActiveScene());
    EXPECT_EQ(&gameB.gameObject().GetScene(), &b.engine.world().ActiveScene());

    // Money, screens and layers stay with their session.
    gameA.AddMoney(1500);
    a.platform.RunFrames(1);
    b.platform.RunFrames(1);
    EXPECT_EQ(MoneyTextOf(a), "x1.5K");
    EXPECT_EQ(MoneyTextOf(b), "x0");
    EXPECT_EQ(a.engine.screen().Size(), Vec2(1080, 1920));
    EXPECT_EQ(b.engine.screen().Size(), Vec2(720, 1280));
    {
        // The inner block closes this scope before the one for the first engine opens, so the
        // lookup below runs against the other session's layers.
        const Engine::Scope scope(b.engine);
        Layers::SetName(20, "Only B");
    }
    // Stays open to the end of the test, so the second session's touch check and its save below
    // run while the first engine is current.
    const Engine::Scope scope(a.engine);
    EXPECT_EQ(Layers::NameToLayer("Only B"), -1);

    // A touch given to one session never reaches the other.
    a.platform.TouchDown(0, {100, 100});
    a.platform.RunFrames(1);
    b.platform.RunFrames(1);
    EXPECT_EQ(a.engine.input().TouchCount(), 1);
    EXPECT_EQ(b.engine.input().TouchCount(), 0);

    // Each saves into its own folder.
    a.engine.Quit();
    b.engine.Quit();
    EXPECT_EQ(SavedMoneyOf(a.engine), 1500);
    EXPECT_EQ(SavedMoneyOf(b.engine), 0);
}

TEST(TwoSessions, OneEndingLeavesTheOtherRunning) {
    test::QuietLog quiet;
    // Held by pointer so that it can be destroyed before the second session, against the usual
    // reverse order of local objects.
    auto a = std::make_unique<test::GameSession>();
    test::GameSession b;
    a->platform.RunFrames(2);
    b.platform.RunFrames(2);
    a.reset();  // the older one goes first
    // No scope is open here, so this is the engine left current after the other one has gone.
    EXPECT_EQ(&Engine::Current(), &b.engine);
    b.platform.RunFrames(2);
    ControllerOf(b.engine).AddMoney(10);
    EXPECT_EQ(ControllerOf(b.engine).GetGameData().money, 10);
}

}  // namespace
}  // namespace rr::game
