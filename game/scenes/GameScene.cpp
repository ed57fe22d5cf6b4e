#include "game/scenes/GameScene.h"

#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/FPSController.h"
#include "game/core/GameController.h"
#include "game/core/LevelController.h"
#include "game/economy/ProgressionData.h"
#include "game/scenes/BoardLayout.h"
#include "game/scenes/CameraLayout.h"
#include "game/scenes/DebugLayout.h"
#include "game/scenes/DressLayout.h"
#include "game/scenes/FeedbackLayout.h"
#include "game/scenes/ItemLayout.h"
#include "game/scenes/RopeLayout.h"
#include "game/scenes/ScreenLayout.h"
#include "game/scenes/UpgradeLayout.h"

namespace rr::game {
namespace {

void ReadMoneyPerLevel(GameSceneContent& content) {
    content.moneyPerLevel = MoneyPerLevel::Load("money_per_level.json");
}

void ReadLevelOrder(GameSceneContent& content) {
    content.levelOrder = LevelOrder::Load("levels/level_order.json");
}

}  // namespace

std::vector<SceneLoader::PreloadStep> GameScenePreload(std::shared_ptr<GameSceneContent> content) {
    return {
        [content] { ReadMoneyPerLevel(*content); },
        [content] { ReadLevelOrder(*content); },
    };
}

void BuildGameScene(Scene& scene, GameSceneContent& content) {
    if (!content.moneyPerLevel)
        ReadMoneyPerLevel(content);
    if (!content.levelOrder)
        ReadLevelOrder(content);

    // First, to hear every message of the scene's creation.
    OnScreenConsole* console = BuildConsole(scene);
    auto& game = scene.CreateObject("GameController").AddComponent<GameController>();
    game.moneyPerLevel = *content.moneyPerLevel;

    auto& levels = scene.CreateObject("LevelController").AddComponent<LevelController>();
    levels.levelOrder = *content.levelOrder;
    levels.useLevelOrder = true;
    levels.loadingType = LevelController::LoadType::StartOver;

    scene.CreateObject("AnalyticsBridge").AddComponent<AnalyticsBridge>();
    scene.CreateObject("FPSController").AddComponent<FPSController>();
    const Board board = BuildBoard(scene);
    BuildCameras(scene, board.camera);
    const Screens screens = BuildScreens(scene);
    ItemController& items = BuildItems(
        scene, board, screens, std::make_shared<const ProgressionData>(ProgressionData::Load()));
    const RopeLine rope = BuildRope(scene, items);
    BuildDresses(scene, rope, screens, items);
    BuildFeedback(scene, screens.inGameUI, items, rope.anchor);
    BuildUpgrades(scene, screens);
    BuildDebugTools(scene, console);
}

}  // namespace rr::game
