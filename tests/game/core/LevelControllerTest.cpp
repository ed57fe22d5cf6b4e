#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/content/Content.h"
#include "engine/content/ContentError.h"
#include "engine/random/Random.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "game/core/GameController.h"
#include "game/core/LevelController.h"
#include "game/core/LevelObject.h"
#include "game/scenes/Levels.h"
#include "tests/support/SessionFixture.h"

namespace rr::game {
namespace {

LevelData Level(const std::string& name, bool tutorial = false) {
    return LevelData{name, 0, "Level_" + name, tutorial};
}

// T1, T2 (tutorial levels), A, B, C.
std::vector<LevelData> ExampleList() {
    return {Level("T1", true), Level("T2", true), Level("A"), Level("B"), Level("C")};
}

class LevelControllerTest : public test::SessionTest {
protected:
    LevelControllerTest() {
        for (const char* name : {"T1", "T2", "T3", "A", "B", "C", "Test"}) {
            engine.templates().Register(
                Template{std::string("Level_") + name, [name](GameObject& root) {
                             root.AddComponent<LevelObject>();
                             root.GetScene().CreateObject(std::string("content of ") + name, &root);
                         }});
        }
    }

    // A game controller that does not start sessions by itself, and a level controller.
    LevelController& Start(std::function<void(LevelController&)> author) {
        game = &Spawn<GameController>("game", [](GameController& g) { g.autoStart = false; });
        auto& levels = Spawn<LevelController>("levels", author);
        levels.onLevelLoaded.AddListener([this] { ++loaded; });
        return levels;
    }

    static std::string Shown(const LevelController& levels) {
        return levels.CurrentLevelData() ? levels.CurrentLevelData()->levelName : "none";
    }

    // The containers of level content in the scene, by name.
    std::vector<std::string> Containers() const {
        std::vector<std::string> names;
        for (const auto& object : scene.Objects()) {
            if (!object->transform().Parent() && object->Name().rfind("Level_", 0) == 0)
                names.push_back(object->Name());
        }
        return names;
    }

    GameController* game = nullptr;
    int loaded = 0;
};

TEST_F(LevelControllerTest, PlaysTheTutorialOnceAndThenStartsOverWithoutIt) {
    struct Run {
        std::vector<int> indices;
        std::vector<std::string> shown;
    };
    const Run runs[] = {
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 1}, {"T1", "T2", "A", "B", "C", "A", "B", "C", "A", "B"}},
        // A fresh list lands on the same level for an index past its end.
        {{7}, {"C"}},
    };
    for (const Run& run : runs) {
        test::TempDir folder;
        engine.application().SetPersistentDataPath(folder.Path().string());
        auto& levels = Spawn<LevelController>("levels", [](LevelController& l) {
            l.levels = ExampleList();
            l.autoLoad = false;
        });
        std::vector<std::string> shown;
        for (int index : run.indices) {
            levels.LevelComplete(index);
            shown.push_back(Shown(levels));
            Frames(1);
        }
        EXPECT_EQ(shown, run.shown);
        Component::Destroy(levels.gameObject());
        Frames(1);
    }
}

TEST_F(LevelControllerTest, GoingBackBelowTheRemovedTutorialsStaysInTheList) {
    auto& levels = Start([](LevelController& l) {
        l.levels = {Level("T1", true), Level("T2", true), Level("T3", true), Level("A"),
                    Level("B")};
        l.autoLoad = false;
    });
    levels.LevelComplete(5);
    EXPECT_EQ(Shown(levels), "A");
    levels.LevelComplete(2);  // the debug key back: 2 - 3 tutorials wraps to the end
    EXPECT_EQ(Shown(levels), "B");
}

TEST_F(LevelControllerTest, LoadsTheRecordsLevelOnTheFirstFrameAndReloadsOnEveryChange) {
    auto& levels = Start([](LevelController& l) {
        l.levels = ExampleList();
        l.setCurrentLevelManual = 3;
    });
    Frames(1);
    EXPECT_EQ(game->GetLevel(), 2);
    EXPECT_EQ(Shown(levels), "A");
    EXPECT_EQ(Containers(), std::vector<std::string>{"Level_A"});

    game->IncreaseLevel();
    game->IncreaseLevel();
    Frames(1);
    EXPECT_EQ(Shown(levels), "C");
    EXPECT_EQ(Containers(), std::vector<std::string>{"Level_C"});
}

TEST_F(LevelControllerTest, ARestartReplacesTheContainerAtTheEndOfTheFrame) {
    auto& levels = Start([](LevelController& l) {
        l.levels = ExampleList();
        l.setCurrentLevelManual = 5;
    });
    Frames(1);
    GameObject* old = levels.CurrentLevelObject().Get();
    ASSERT_NE(old, nullptr);

    game->RestartLevel();
    GameObject* fresh = levels.CurrentLevelObject().Get();
    ASSERT_NE(fresh, old);
    EXPECT_EQ(Containers(), (std::vector<std::string>{"Level_C", "Level_C"}));  // both, this frame
    Frames(1);
    EXPECT_EQ(Containers(), std::vector<std::string>{"Level_C"});
    EXPECT_EQ(levels.CurrentLevelObject().Get(), fresh);
    const auto content = fresh->GetComponentsInChildren<LevelObject>();
    ASSERT_EQ(content.size(), 1u);
    EXPECT_EQ(content[0]->gameObject().transform().Children()[0]->gameObject().Name(),
              "content of C");
}

TEST_F(LevelControllerTest, RaisesLevelLoadedOneFrameAfterEachLoad) {
    auto& levels = Start([](LevelController& l) { l.levels = ExampleList(); });
    Frames(1);
    EXPECT_NE(levels.CurrentLevelObject().Get(), nullptr);
    EXPECT_EQ(loaded, 0);
    Frames(1);
    EXPECT_EQ(loaded, 1);

    // Two changes before the first has announced itself: each announces once.
    game->IncreaseLevel();
    game->RestartLevel();
    EXPECT_EQ(loaded, 1);
    Frames(1);
    EXPECT_EQ(loaded, 3);
    Frames(3);
    EXPECT_EQ(loaded, 3);
}

TEST_F(LevelControllerTest, ATestLevelIsShownForEveryIndex) {
    auto& levels = Start([](LevelController& l) {
        l.levels = ExampleList();
        l.testLevel = Level("Test");
    });
    Frames(1);
    EXPECT_EQ(Shown(levels), "Test");
    game->IncreaseLevel();
    EXPECT_EQ(Shown(levels), "Test");
    game->RestartLevel();
    EXPECT_EQ(Shown(levels), "Test");
    game->DebugIncreaseLevel();
    EXPECT_EQ(Shown(levels), "Test");
}

TEST_F(LevelControllerTest, WithoutAutoLoadNothingIsShownUntilTheFirstLevelChange) {
    auto& levels = Start([](LevelController& l) {
        l.levels = ExampleList();
        l.autoLoad = false;
    });
    Frames(3);
    EXPECT_EQ(Shown(levels), "none");
    EXPECT_TRUE(Containers().empty());
    game->IncreaseLevel();
    EXPECT_EQ(Shown(levels), "T2");
}

TEST_F(LevelControllerTest, RandomPastTheEndWithOneLevelAlwaysPlaysIt) {
    Engine::Current().random().Seed(7);
    auto& levels = Start([](LevelController& l) {
        l.levels = {Level("T1", true), Level("A")};
        l.loadingType = LevelController::LoadType::Random;
        l.autoLoad = false;
    });
    for (int index = 2; index < 12; ++index) {
        levels.LevelComplete(index);
        EXPECT_EQ(Shown(levels), "A") << index;
    }
}

TEST_F(LevelControllerTest, ALevelThatCannotBeShownIsReportedAndNothingLoads) {
    auto& levels = Start([](LevelController& l) {
        l.levels = {Level("T1", true), Level("Missing")};
        l.autoLoad = false;
    });
    levels.LevelComplete(1);
    levels.levels = {Level("T1", true), Level("T2", true)};
    levels.LevelComplete(5);  // nothing is left once the tutorials go
    Frames(2);
    EXPECT_EQ(Shown(levels), "none");
    EXPECT_TRUE(Containers().empty());
    EXPECT_EQ(loaded, 0);
    const std::vector<std::string> errors = {"There is no level template named Level_Missing",
                                             "There is no level to play after the tutorial levels"};
    EXPECT_EQ(log.Of(LogType::Error), errors);
}

TEST(LevelContent, EveryLevelOfTheOrderHasItsTemplateAndTheTutorialComesFirst) {
    const LevelOrder order = LevelOrder::Load();
    ASSERT_GE(order.levelOrder.size(), 3u);
    EXPECT_TRUE(order.levelOrder.front().isTutorialLevel);
    Engine engine;
    RegisterLevelTemplates(engine.templates());
    Scene& scene = engine.world().CreateScene("T");
    for (const LevelData& level : order.levelOrder) {
        const Template* content = engine.templates().Find(level.levelObject);
        ASSERT_NE(content, nullptr) << level.levelObject;
        GameObject& root = engine.world().Instantiate(*content, Vec3(0.0f), Quat(1, 0, 0, 0));
        EXPECT_NE(root.GetComponent<LevelObject>(), nullptr) << level.levelObject;
        EXPECT_EQ(&root.GetScene(), &scene);
    }
}

TEST(LevelContent, ABrokenLevelAssetIsRejectedNamingTheFileAndTheField) {
    test::TempDir folder;
    const std::string previous = Content::Folder();
    Content::SetFolder(folder.Path().string());
    const auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(folder / name) << text;
    };
    write(
        "tutorial.json",
        R"({"levelName": "T", "levelIndex": 0, "levelObject": "Level_T", "isTutorialLevel": true})");
    write("nameless.json",
          R"({"levelName": "N", "levelIndex": 1, "levelObject": "", "isTutorialLevel": false})");
    write("untagged.json", R"({"levelName": "U", "levelIndex": 1, "levelObject": "Level_U"})");
    write("only_tutorial.json", R"({"levelOrder": ["tutorial.json"]})");
    write("with_nameless.json", R"({"levelOrder": ["tutorial.json", "nameless.json"]})");
    write("with_untagged.json", R"({"levelOrder": ["untagged.json"]})");
    write("with_missing.json", R"({"levelOrder": ["tutorial.json", "gone.json"]})");
    write("with_escape.json", R"({"levelOrder": ["tutorial.json", "../../../../etc/hostname"]})");
    write("with_absolute.json", R"({"levelOrder": ["/etc/hostname"]})");
    const std::pair<const char*, const char*> cases[] = {
        {"only_tutorial.json",
         "only_tutorial.json: levelOrder: expected at least one level that is not a tutorial "
         "level"},
        {"with_nameless.json",
         "nameless.json: levelObject: expected a name, found an empty string"},
        {"with_untagged.json", "untagged.json: isTutorialLevel: missing"},
        {"with_missing.json",
         "with_missing.json: levelOrder[1]: no content file is named \"gone.json\""},
        {"with_escape.json",
         "with_escape.json: levelOrder[1]: expected a path inside the content folder, found "
         "\"../../../../etc/hostname\""},
        {"with_absolute.json",
         "with_absolute.json: levelOrder[0]: expected a path inside the content folder, found "
         "\"/etc/hostname\""},
    };
    for (const auto& [file, message] : cases) {
        try {
            LevelOrder::Load(file);
            ADD_FAILURE() << file;
        } catch (const ContentError& error) {
            EXPECT_EQ(std::string(error.what()).rfind(message, 0), 0u) << error.what();
        }
    }
    Content::SetFolder(previous);
}

}  // namespace
}  // namespace rr::game
