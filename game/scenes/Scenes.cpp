/*
 * Registers the boot and game scenes, each under its build index. Fonts, models and templates are
 * set up first, then one content object is shared between the game scene's preload and its
 * builder.
 */
#include "game/scenes/Scenes.h"

#include <memory>

#include "engine/app/Engine.h"
#include "engine/app/SceneLoader.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/Templates.h"
#include "game/scenes/BootScene.h"
#include "game/scenes/DressModels.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/Models.h"

namespace rr::game {

void RegisterScenes(Engine& engine) {
    engine.renderer().SetFontFile(kFontFile);
    RegisterModels(engine.renderer().meshes());
    RegisterDressModels(engine.templates());
    engine.scenes().Register(kBootSceneBuildIndex, "Boot", BuildBootScene);
    // Read ahead by the loader; whatever it has not read, the builder reads itself.
    auto content = std::make_shared<GameSceneContent>();
    // Capturing the shared pointer by value keeps the content alive after this function returns,
    // for as long as the builder stays registered.
    engine.scenes().Register(kGameSceneBuildIndex, "Game",
                             [content](Scene& scene) { BuildGameScene(scene, *content); });
    engine.sceneLoader().RegisterPreload(kGameSceneBuildIndex,
                                         GameScenePreload(content, engine.templates()));
}

}  // namespace rr::game
