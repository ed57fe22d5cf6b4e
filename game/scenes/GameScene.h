#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/app/SceneLoader.h"
#include "game/core/LevelOrder.h"
#include "game/core/MoneyPerLevel.h"
#include "game/economy/ProgressionData.h"
#include "game/upgrades/UpgradeLadders.h"

namespace rr {
class Scene;
class Templates;
}  // namespace rr

namespace rr::game {

/// The data assets of the game scene, read before it is built.
struct GameSceneContent {
    std::optional<MoneyPerLevel> moneyPerLevel;
    std::optional<LevelOrder> levelOrder;
    std::shared_ptr<const ProgressionData> progression;
    std::optional<UpgradeLadders> upgrades;
};

/// The steps that read the game scene's content for the scene loader, one per asset, checking
/// the template names it holds against `templates`; they may run on a background thread and
/// fill nothing but `content`.
std::vector<SceneLoader::PreloadStep> GameScenePreload(std::shared_ptr<GameSceneContent> content,
                                                       const Templates& templates);

/// Builds the game scene's session core: the game, level and frame rate controllers and the
/// analytics bridge. Content that was not read ahead is read now (a test's scene, say).
void BuildGameScene(Scene& scene, GameSceneContent& content);

}  // namespace rr::game
