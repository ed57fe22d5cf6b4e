// The trap the scene's wiring step exists for: the controllers empty their signals as they come
// to life, after the builders have run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/World.h"
#include "game/core/GameController.h"
#include "game/core/LevelController.h"
#include "game/scenes/DressModels.h"
#include "game/scenes/GameScene.h"
#include "game/ui/CameraController.h"
#include "tests/support/DevelopmentBuild.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace rr::game {
namespace {

// How often each controller's signal was heard: the money changing, a level loaded, a camera
// blend ended.
struct Heard {
    int money = 0;
    int levelLoaded = 0;
    int blendEnded = 0;
};

template <typename T>
T& Controller(Scene& scene, const char* name) {
    return *scene.Find(name)->GetComponent<T>();
}

void Listen(Scene& scene, Heard& heard) {
    Controller<GameController>(scene, "GameController").onMoneyChanged.AddListener([&heard] {
        ++heard.money;
    });
    Controller<LevelController>(scene, "LevelController").onLevelLoaded.AddListener([&heard] {
        ++heard.levelLoaded;
    });
    Controller<CameraController>(scene, "CameraController")
        .onCameraBlendComplete.AddListener([&heard] { ++heard.blendEnded; });
}

// Listens as the scene's wiring does: in its first frame.
class FirstFrameListener : public Component {
public:
    void OnFirstFrame() override { Listen(gameObject().GetScene(), *heard); }
    Heard* heard = nullptr;
};

// The real game scene, and then one more builder step that listens to the controllers either
// at once, while the scene is built, or from a component's first frame.
class SceneWiringTest : private test::DevelopmentBuild,
                        private test::QuietLog,
                        public ::testing::Test {
protected:
    void Play(bool whileBuilding) {
        engine.application().SetPersistentDataPath(dir.Path().string());
        RegisterDressModels(engine.templates());
        engine.scenes().Register(1, "Game", [this, whileBuilding](Scene& scene) {
            GameSceneContent content;
            BuildGameScene(scene, content);
            if (whileBuilding)
                Listen(scene, heard);
            else
                scene.CreateObject("Listener").AddComponent<FirstFrameListener>().heard = &heard;
        });
        engine.world().LoadScene(1);
        platform.RunFrames(3, 0.02f);  // the first level loads
        GameController::Instance()->AddMoney(5);
        GameController::Instance()->CompleteGame();  // the view blends to the level-end camera
        platform.RunFrames(150, 0.02f);
    }
    std::vector<std::string> Dropped() const {
        std::vector<std::string> warnings;
        for (const std::string& text : log.Of(LogType::Warning)) {
            if (text.find("added while the scene was built") != std::string::npos)
                warnings.push_back(text.substr(0, text.find(' ')));
        }
        return warnings;
    }

    test::LogCapture log;
    Heard heard;
    test::TempDir dir;
    Engine engine;
    HeadlessPlatform platform{engine};
};

TEST_F(SceneWiringTest, AListenerOfTheFirstFrameHearsEveryControllerAndTheSceneDropsNone) {
    Play(false);
    EXPECT_EQ(heard.money, 1);
    EXPECT_EQ(heard.levelLoaded, 1);
    EXPECT_EQ(heard.blendEnded, 1);
    EXPECT_TRUE(Dropped().empty()) << Dropped()[0];
}

TEST_F(SceneWiringTest, AListenerAddedWhileTheSceneIsBuiltIsDroppedAndNamedInAWarning) {
    Play(true);
    EXPECT_EQ(heard.money, 0);
    EXPECT_EQ(heard.levelLoaded, 0);
    EXPECT_EQ(heard.blendEnded, 0);
    EXPECT_EQ(Dropped(), (std::vector<std::string>{"GameController.onMoneyChanged",
                                                   "LevelController.onLevelLoaded",
                                                   "CameraController.onCameraBlendComplete"}));
}

}  // namespace
}  // namespace rr::game
