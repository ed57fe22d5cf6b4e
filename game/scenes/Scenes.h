#pragma once
#include "game/core/LoadingScene.h"

namespace rr {
class Engine;
}

namespace rr::game {

/// The build indices of the game's scenes: the application opens the boot scene.
constexpr int kBootSceneBuildIndex = 0;
constexpr int kGameSceneBuildIndex = LoadingScene::kGameSceneBuildIndex;

/// Registers the boot and game scenes with the engine's world (the game scene's content to be
/// read ahead by the scene loader).
void RegisterScenes(Engine& engine);

}  // namespace rr::game
