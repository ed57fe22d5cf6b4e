#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/camera/Camera.h"
#include "engine/log/Log.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/GameController.h"
#include "game/rope/Anchor.h"
#include "game/rope/Rope.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/Levels.h"
#include "tests/support/TempDir.h"

namespace rr::test {

/// The real game scene on a fresh record, with a phone-sized screen and a finger that drags
/// the anchor. The scene is loaded; its first frame has not run yet.
class RopeSceneTest : public ::testing::Test {
protected:
    RopeSceneTest() {
        Log::SetEcho(false);
        Application::SetPersistentDataPath(dir.Path().string());
        game::RegisterLevelTemplates(engine.world());
        engine.world().RegisterScene(1, "Game", [](Scene& scene) {
            game::GameSceneContent content;
            game::BuildGameScene(scene, content);
        });
        engine.world().LoadScene(1);
    }
    ~RopeSceneTest() override { Log::SetEcho(true); }

    GameObject& Find(const std::string& name) {
        GameObject* object = engine.world().ActiveScene().Find(name);
        EXPECT_NE(object, nullptr) << "no object named " << name;
        return *object;
    }
    game::Rope& TheRope() { return *Find("Rope").GetComponent<game::Rope>(); }
    game::Anchor& TheAnchor() { return *Find("Anchor").GetComponent<game::Anchor>(); }
    Vec3 AnchorPosition() { return TheAnchor().transform().Position(); }
    Vec3 TargetPosition() { return Find("Anchor Target").transform().Position(); }
    game::GameData& Record() { return game::GameController::Instance()->GetGameData(); }

    void Frames(int count) { platform.RunFrames(count); }

    Vec2 ScreenOf(Vec3 world) {
        const Vec3 screen = Camera::Main()->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
    /// Puts the finger down on the anchor.
    void PressAnchor() {
        finger = ScreenOf(AnchorPosition());
        platform.TouchDown(0, finger);
        Frames(1);
    }
    /// Moves the held finger over the board point `world` in `frames` frames.
    void MoveOver(Vec3 world, int frames = 10) {
        const Vec2 to = ScreenOf(world);
        platform.MoveFinger(0, finger, to, frames);
        finger = to;
    }
    void Lift() {
        platform.TouchUp(0, finger);
        Frames(1);
    }

    // The folder outlives the engine: the game saves into it while it is torn down.
    TempDir dir;
    Engine engine;
    HeadlessPlatform platform{engine};
    Vec2 finger{0.0f};
};

}  // namespace rr::test
