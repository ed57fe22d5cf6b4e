#include "game/scenes/GameScene.h"

#include <utility>

#include "engine/app/Engine.h"
#include "engine/content/JsonField.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/board/ItemController.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/FPSController.h"
#include "game/core/GameController.h"
#include "game/core/LevelController.h"
#include "game/economy/ProgressionData.h"
#include "game/rope/Anchor.h"
#include "game/rope/DressController.h"
#include "game/rope/HandGuide.h"
#include "game/rope/Rope.h"
#include "game/scenes/BoardLayout.h"
#include "game/scenes/CameraLayout.h"
#include "game/scenes/DebugLayout.h"
#include "game/scenes/DressLayout.h"
#include "game/scenes/FeedbackLayout.h"
#include "game/scenes/GoalLayout.h"
#include "game/scenes/ItemLayout.h"
#include "game/scenes/Levels.h"
#include "game/scenes/RopeLayout.h"
#include "game/scenes/SceneWiring.h"
#include "game/scenes/ScreenLayout.h"
#include "game/scenes/SettingsLayout.h"
#include "game/scenes/UpgradeLayout.h"
#include "game/ui/Tutorial.h"

namespace rr::game {
namespace {

// A step may run off the main thread: it fills its part of the content and reads nothing else
// but the content files and the templates, which stay as they are once the scenes are
// registered.

JsonField::NameCheck IsTemplate(const Templates& templates) {
    return [&templates](const std::string& name) { return templates.Find(name) != nullptr; };
}

void ReadMoneyPerLevel(GameSceneContent& content) {
    content.moneyPerLevel = MoneyPerLevel::Load("money_per_level.json");
}

void ReadLevelOrder(GameSceneContent& content) {
    content.levelOrder = LevelOrder::Load("levels/level_order.json", PinProblem);
}

void ReadProgression(GameSceneContent& content, const Templates& templates) {
    content.progression = std::make_shared<const ProgressionData>(
        ProgressionData::Load("progression.json", IsTemplate(templates)));
}

// What the tutorial hand shows, and when.
void BuildHandGuide(Scene& scene, const Screens& screens, ItemController& items,
                    const RopeLine& rope, const DressLine& dresses) {
    auto& guide = scene.CreateObject("HandGuide").AddComponent<HandGuide>();
    guide._tutorial = screens.tutorial;
    guide._itemController = items;
    guide._anchor = rope.anchor;
    guide._dressController = dresses.dresses;
}

void ReadUpgrades(GameSceneContent& content) {
    content.upgrades = UpgradeLadders::Load("upgrades.json");
}

}  // namespace

std::vector<SceneLoader::PreloadStep> GameScenePreload(std::shared_ptr<GameSceneContent> content,
                                                       const Templates& templates) {
    return {
        [content] { ReadMoneyPerLevel(*content); },
        [content] { ReadLevelOrder(*content); },
        [content, &templates] { ReadProgression(*content, templates); },
        [content] { ReadUpgrades(*content); },
    };
}

void BuildGameScene(Scene& scene, GameSceneContent& content) {
    Templates& templates = Engine::Current().templates();
    if (!content.moneyPerLevel)
        ReadMoneyPerLevel(content);
    if (!content.levelOrder)
        ReadLevelOrder(content);
    if (!content.progression)
        ReadProgression(content, templates);
    if (!content.upgrades)
        ReadUpgrades(content);

    // First, to hear every message of the scene's creation.
    OnScreenConsole* console = BuildConsole(scene);
    // Before the game controller: its first frame starts the session, and the bridge must be
    // listening by then to report the first level's start.
    scene.CreateObject("AnalyticsBridge").AddComponent<AnalyticsBridge>();
    auto& game = scene.CreateObject("GameController").AddComponent<GameController>();
    game.moneyPerLevel = *content.moneyPerLevel;

    // Each level's content is built from its own file, so a new level needs no code.
    RegisterLevelTemplates(templates, *content.levelOrder);
    auto& levels = scene.CreateObject("LevelController").AddComponent<LevelController>();
    levels.levelOrder = *content.levelOrder;
    levels.useLevelOrder = true;
    levels.loadingType = LevelController::LoadType::StartOver;

    scene.CreateObject("FPSController").AddComponent<FPSController>();
    const Board board = BuildBoard(scene);
    CameraController& cameras = BuildCameras(scene, board.camera);
    const Screens screens = BuildScreens(scene);
    BuildGoal(scene, screens);
    ItemController& items = BuildItems(scene, board, screens, content.progression);
    const RopeLine rope = BuildRope(scene, items);
    rope.rope._refusal = items._refusal;
    const DressLine dresses = BuildDresses(scene, rope, screens, items);
    BuildHandGuide(scene, screens, items, rope, dresses);
    const FeedbackCues cues = BuildFeedback(scene);
    DropdownController& settings = BuildSettings(scene, screens.inGameUI);
    UpgradeController& upgrades =
        BuildUpgrades(scene, screens, *content.upgrades, dresses, *items._refusal);
    BuildDebugTools(scene, console);
    // Last: what one part of the scene hears of another.
    WireScene(scene, {game, levels, cameras, items, rope, dresses, cues, settings, upgrades});
}

}  // namespace rr::game
