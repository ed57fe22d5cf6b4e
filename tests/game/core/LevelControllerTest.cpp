/*
 * Checks which level a level controller shows for a given index, when it swaps and announces the
 * level's content, and how level files are refused. The fixture registers one template for each
 * usable level name, and Start spawns the game controller, then the level controller, and counts
 * onLevelLoaded. Tests either change the level on the game controller, whose signals the level
 * controller follows, or call LevelComplete directly with an index. Shown tells what the
 * controller holds and Containers what is in the scene; the two can differ until the frame ends.
 * The last test needs no scene and loads order files from a temporary folder.
 */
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
#include "tests/support/SessionFixture.h"

namespace rr::game {
namespace {

LevelData Level(const std::string& name, bool tutorial = false) {
    LevelData level;
    level.levelName = name;
    // The object name must match the name of a registered template, which the fixture builds with
    // the same prefix.
    level.levelObject = "Level_" + name;
    level.isTutorialLevel = tutorial;
    return level;
}

// T1, T2 (tutorial levels), A, B, C.
std::vector<LevelData> ExampleList() {
    return {Level("T1", true), Level("T2", true), Level("A"), Level("B"), Level("C")};
}

class LevelControllerTest : public test::SessionTest {
protected:
    LevelControllerTest() {
        for (const char* name : {"T1", "T2", "T3", "A", "B", "C", "Test"}) {
            // The lambda copies the pointer, not the loop variable, and the pointer is to a string
            // literal, so the template can be built long after the loop has ended.
            engine.templates().Register(
                Template{std::string("Level_") + name, [name](GameObject& root) {
                             root.AddComponent<LevelObject>();
                             root.GetScene().CreateObject(std::string("content of ") + name, &root);
                         }});
        }
    }

    // A game controller that does not start sessions by itself, and a level controller.
    LevelController& Start(std::function<void(LevelController&)> author) {
        // The session stays off, so a level appears through loading and level changes alone.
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
            // Only objects without a parent count, and rfind with position 0 tests whether the
            // name begins with the prefix.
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
    // The list has five levels. Index 5 is past its end, so T1 and T2 are removed and counted off:
    // 5 - 2 = 3, which wraps to 0 in the remaining three and gives A. In the same way 6 gives B, 7
    // gives C and 8 gives A. The closing 1 gives B, the entry at 1 in the shortened list, and no
    // longer T2.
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
        // The old controller has to be gone, which takes a frame, before the next run spawns
        // another.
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
    // Index 5 is past five levels, so the three tutorials go: 5 - 3 = 2 wraps to 0 in the
    // remaining two, which is A.
    levels.LevelComplete(5);
    EXPECT_EQ(Shown(levels), "A");
    levels.LevelComplete(2);  // the debug key back: 2 - 3 tutorials wraps to the end
    EXPECT_EQ(Shown(levels), "B");
}

TEST_F(LevelControllerTest, LoadsTheRecordsLevelOnTheFirstFrameAndReloadsOnEveryChange) {
    auto& levels = Start([](LevelController& l) {
        l.levels = ExampleList();
        // Counted from 1, so 3 sets the record's level to 2, the third entry of the list.
        l.setCurrentLevelManual = 3;
    });
    Frames(1);
    EXPECT_EQ(game->GetLevel(), 2);
    EXPECT_EQ(Shown(levels), "A");
    EXPECT_EQ(Containers(), std::vector<std::string>{"Level_A"});

    game->IncreaseLevel();
    game->IncreaseLevel();
    // Two changes in one frame load B and then C. The frame clears away the replaced containers,
    // so C's alone is left.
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
    // Both containers are alive here, so different addresses do mean different objects. After the
    // next frame the old pointer must not be followed.
    ASSERT_NE(fresh, old);
    EXPECT_EQ(Containers(), (std::vector<std::string>{"Level_C", "Level_C"}));  // both, this frame
    Frames(1);
    EXPECT_EQ(Containers(), std::vector<std::string>{"Level_C"});
    EXPECT_EQ(levels.CurrentLevelObject().Get(), fresh);
    const auto content = fresh->GetComponentsInChildren<LevelObject>();
    // A single LevelObject shows that the new container holds the content of one load and nothing
    // from the replaced one.
    ASSERT_EQ(content.size(), 1u);
    EXPECT_EQ(content[0]->gameObject().transform().Children()[0]->gameObject().Name(),
              "content of C");
}

TEST_F(LevelControllerTest, RaisesLevelLoadedOneFrameAfterEachLoad) {
    auto& levels = Start([](LevelController& l) { l.levels = ExampleList(); });
    Frames(1);
    EXPECT_NE(levels.CurrentLevelObject().Get(), nullptr);
    // The content is in place a frame before the signal, so listeners find the level already
    // built.
    EXPECT_EQ(loaded, 0);
    Frames(1);
    EXPECT_EQ(loaded, 1);

    // Two changes before the first has announced itself: each announces once.
    game->IncreaseLevel();
    game->RestartLevel();
    EXPECT_EQ(loaded, 1);
    Frames(1);
    // The increase and the restart each load once, and both announcements come in this frame: 1 +
    // 2 = 3. A count of 2 would mean that the second load had cancelled the first one's signal.
    EXPECT_EQ(loaded, 3);
    Frames(3);
    EXPECT_EQ(loaded, 3);
}

TEST_F(LevelControllerTest, ATestLevelIsShownForEveryIndex) {
    auto& levels = Start([](LevelController& l) {
        l.levels = ExampleList();
        // A test level stands in for the whole list, whichever way the index then changes:
        // advancing, restarting or a debug step.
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
    // The level goes from 0 to 1 before anything is loaded, so T1 is never shown.
    EXPECT_EQ(Shown(levels), "T2");
}

TEST_F(LevelControllerTest, RandomPastTheEndWithOneLevelAlwaysPlaysIt) {
    // A fixed seed makes the draws the same on each run.
    Engine::Current().random().Seed(7);
    auto& levels = Start([](LevelController& l) {
        l.levels = {Level("T1", true), Level("A")};
        l.loadingType = LevelController::LoadType::Random;
        l.autoLoad = false;
    });
    // Each index from 2 is past the two-level list, so the tutorial is gone and A is all there is
    // to draw. The draw must be able to repeat the level just played, or it would have nothing to
    // return.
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
    // The list has an entry at 1, but no template is registered under its name. The controller
    // must not keep that entry as the current level.
    levels.LevelComplete(1);
    // Only tutorial levels now. Index 5 is past the end, so they are removed and the list is
    // empty.
    levels.levels = {Level("T1", true), Level("T2", true)};
    levels.LevelComplete(5);  // nothing is left once the tutorials go
    Frames(2);
    EXPECT_EQ(Shown(levels), "none");
    EXPECT_TRUE(Containers().empty());
    // A failed load must not leave an announcement waiting for the next frames.
    EXPECT_EQ(loaded, 0);
    const std::vector<std::string> errors = {"There is no level template named Level_Missing",
                                             "There is no level to play after the tutorial levels"};
    EXPECT_EQ(log.Of(LogType::Error), errors);
}

TEST(LevelContent, ABrokenLevelAssetIsRejectedNamingTheFileAndTheField) {
    test::TempDir folder;
    const std::string previous = Content::Folder();
    Content::SetFolder(folder.Path().string());
    const auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(folder / name) << text;
    };
    // A sound level's fields after its object's name and tutorial flag.
    const std::string rest =
        R"("pins": [[0, 1.5]], "goal": {"kind": "money", "target": 50, "perPass": 5}, "starSeconds": [60, 90])";
    // The second argument supplies the fields after levelObject and must not end in a comma.
    // levelName and levelIndex are the same in each file, so they cannot be what tells two levels
    // apart.
    const auto level = [&](const std::string& object, const std::string& more) {
        return R"({"levelName": "L", "levelIndex": 1, "levelObject": ")" + object + "\", " + more +
               "}";
    };
    write("tutorial.json", level("Level_T", R"("isTutorialLevel": true, )" + rest));
    write("nameless.json", level("", R"("isTutorialLevel": false, )" + rest));
    // Has no isTutorialLevel at all: a missing flag is an error and is not read as false.
    write("untagged.json", level("Level_U", rest));
    // Sound by itself, but it uses the same level object as tutorial.json, so it is refused only
    // when both are in one order.
    write("twin.json", level("Level_T", R"("isTutorialLevel": false, )" + rest));
    const std::pair<const char*, std::string> fields[] = {
        {"pinless.json",
         R"("pins": [], "goal": {"kind": "money", "target": 5, "perPass": 1}, "starSeconds": [1, 2])"},
        {"flat_pin.json",
         R"("pins": [[1]], "goal": {"kind": "money", "target": 5, "perPass": 1}, "starSeconds": [1, 2])"},
        {"far_pin.json",
         R"("pins": [[0, 1.5], [9, 0]], "goal": {"kind": "money", "target": 5, "perPass": 1}, "starSeconds": [1, 2])"},
        {"goalless.json", R"("pins": [[0, 1.5]], "starSeconds": [1, 2])"},
        {"odd_goal.json",
         R"("pins": [[0, 1.5]], "goal": {"kind": "fame", "target": 5, "perPass": 1}, "starSeconds": [1, 2])"},
        {"no_target.json",
         R"("pins": [[0, 1.5]], "goal": {"kind": "money", "target": 0}, "starSeconds": [1, 2])"},
        {"one_star.json",
         R"("pins": [[0, 1.5]], "goal": {"kind": "money", "target": 5, "perPass": 1}, "starSeconds": [1])"},
        {"stars_reversed.json",
         R"("pins": [[0, 1.5]], "goal": {"kind": "money", "target": 5, "perPass": 1}, "starSeconds": [9, 2])"},
    };
    for (const auto& [name, more] : fields)
        write(name, level(std::string("Level_") + name, R"("isTutorialLevel": false, )" + more));
    // The caller decides what is on the board. The text it returns ends the error for that pin: in
    // far_pin.json the second pin has x = 9, above 5, which gives \"pins[1]: off the board\".
    const auto offBoard = [](Vec2 p) { return p.x > 5.0f ? std::string("off the board") : ""; };
    // Each order is paired with a part of the error it must give. Where a sound level comes first,
    // the index or file in the message has to point at the second entry. Paths that leave the
    // folder, through parent steps or from the root, get their own message and not the one for a
    // missing file.
    const std::pair<std::string, std::string> cases[] = {
        {R"(["tutorial.json"])",
         "levelOrder: expected at least one level that is not a tutorial level"},
        {R"(["tutorial.json", "nameless.json"])",
         "nameless.json: levelObject: expected a name, found an empty string"},
        {R"(["untagged.json"])", "untagged.json: isTutorialLevel: missing"},
        {R"(["tutorial.json", "gone.json"])",
         "order.json: levelOrder[1]: no content file is named \"gone.json\""},
        {R"(["tutorial.json", "../../../../etc/hostname"])",
         "order.json: levelOrder[1]: expected a path inside the content folder, found "
         "\"../../../../etc/hostname\""},
        {R"(["/etc/hostname"])",
         "order.json: levelOrder[0]: expected a path inside the content folder, found "
         "\"/etc/hostname\""},
        {R"(["tutorial.json", "twin.json"])",
         "twin.json: levelObject: \"Level_T\" is the level object of tutorial.json too"},
        {R"(["pinless.json"])", "pinless.json: pins: expected at least 1 entry"},
        {R"(["flat_pin.json"])", "flat_pin.json: pins[0]: expected at least 2 entries"},
        {R"(["far_pin.json"])", "far_pin.json: pins[1]: off the board"},
        {R"(["goalless.json"])", "goalless.json: goal: missing"},
        {R"(["odd_goal.json"])",
         "odd_goal.json: goal.kind: expected one of itemRank, ropeStep, money, itemsBought"},
        {R"(["no_target.json"])", "no_target.json: goal.target: expected 1 or more"},
        {R"(["one_star.json"])", "one_star.json: starSeconds: expected at least 2 entries"},
        {R"(["stars_reversed.json"])",
         "stars_reversed.json: starSeconds: expected the seconds for three stars"},
    };
    for (const auto& [list, message] : cases) {
        // The same order file is written over for each case, while the level files stay as they
        // are.
        write("order.json", R"({"levelOrder": )" + list + "}");
        try {
            LevelOrder::Load("order.json", offBoard);
            ADD_FAILURE() << list;
        } catch (const ContentError& error) {
            const std::string what = error.what();
            // A search and not a comparison, because some of the expected texts leave out the file
            // name at the front.
            EXPECT_NE(what.find(message), std::string::npos) << what;
        }
    }
    Content::SetFolder(previous);
}

}  // namespace
}  // namespace rr::game
