#pragma once
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameController.h"
#include "game/scenes/DressModels.h"
#include "game/scenes/GameScene.h"
#include "game/ui/GoalDisplay.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace rr::test {

/// One run of the game: the real game scene, loaded as the game loads it, on an engine of its
/// own with a fresh player record in a data folder of its own, a phone-sized screen and scripted
/// input. The first frame has not run yet.
struct GameSession {
    GameSession() {
        engine.application().SetPersistentDataPath(dir.Path().string());
        game::RegisterDressModels(engine.templates());
        engine.scenes().Register(1, "Game", [](Scene& scene) {
            game::GameSceneContent content;
            game::BuildGameScene(scene, content);
        });
        engine.world().LoadScene(1);
        // The session plays the board and the rope: a level's goal met on the way ends nothing
        // (a test of the levels' ends turns it back on).
        LevelEndsAtGoal(false);
    }

    void LevelEndsAtGoal(bool on) {
        if (GameObject* display = engine.world().ActiveScene().Find("GoalDisplay"))
            display->GetComponent<game::GoalDisplay>()->completeAtGoal = on;
    }

    // The folder outlives the engine: the game saves into it while it is torn down.
    TempDir dir;
    Engine engine;
    HeadlessPlatform platform{engine};
};

/// The game session of a test, quiet from its start.
class GameSceneTest : public ::testing::Test, private QuietLog, protected GameSession {
protected:
    Scene& scene() { return engine.world().ActiveScene(); }
    /// The object of that name in the scene; fails the test when there is none.
    GameObject& Find(const std::string& name) {
        GameObject* object = scene().Find(name);
        EXPECT_NE(object, nullptr) << "no object named " << name;
        return *object;
    }
    void Frames(int count, float dt = 0.02f) { platform.RunFrames(count, dt); }
    /// Runs frames of 0.02 s for about this many seconds.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / 0.02f + 0.5f)); }
    /// Whether the named object shows (it and all its parents active).
    bool Shown(const std::string& name) { return Find(name).ActiveInHierarchy(); }

    /// A finger taps the middle of the named UI element: down for a frame, then up.
    void Tap(const std::string& name) {
        const auto* rect = Find(name).GetComponent<RectTransform>();
        ASSERT_NE(rect, nullptr) << name << " is no UI element";
        TapAt(rect->ScreenRect().Center());
    }
    void TapAt(Vec2 point) {
        platform.TouchDown(0, point);
        Frames(1);
        platform.TouchUp(0, point);
        Frames(1);
    }

    game::GameController& Game() { return *game::GameController::Instance(); }
};

}  // namespace rr::test
