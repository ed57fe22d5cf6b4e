/*
 * Turns lists of pin positions into named level templates; objects are created only when a
 * template's builder runs on a root object.
 */
#include "game/scenes/Levels.h"

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/core/LevelObject.h"

namespace rr::game {
namespace {

// What a level holds for now: a floor and its pins. The board and the rope join later.
struct LevelLayout {
    std::string name;
    // Positions are local to the "Pins" object; an empty list still yields the floor and an empty
    // "Pins" parent.
    std::vector<Vec3> pins;
};

Template LevelTemplate(LevelLayout layout) {
    // The builder captures its own copy of the layout, because the parameter is gone once this
    // function returns.
    return Template{layout.name, [layout](GameObject& root) {
                        root.AddComponent<LevelObject>();
                        Scene& scene = root.GetScene();
                        scene.CreateObject("Floor", &root);
                        GameObject& pins = scene.CreateObject("Pins", &root);
                        for (std::size_t i = 0; i < layout.pins.size(); ++i) {
                            GameObject& pin =
                                scene.CreateObject("Pin " + std::to_string(i + 1), &pins);
                            pin.transform().SetLocalPosition(layout.pins[i]);
                        }
                    }};
}

}  // namespace

void RegisterLevelTemplates(Templates& templates) {
    // GameScene.cpp has level order names checked against the registered templates, so register
    // before that load and keep names in step with the order file.
    templates.Register(LevelTemplate({"Level_Tutorial", {{0.0f, 1.0f, 0.0f}}}));
    templates.Register(LevelTemplate({"Level_Catwalk", {{-1.0f, 1.5f, 0.0f}, {1.0f, 0.5f, 0.0f}}}));
    templates.Register(LevelTemplate(
        {"Level_Boulevard", {{-1.5f, 0.5f, 0.0f}, {0.0f, 1.5f, 0.0f}, {1.5f, 0.5f, 0.0f}}}));
    templates.Register(LevelTemplate(
        {"Level_Atelier",
         {{-1.5f, 1.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}, {0.5f, 1.5f, 0.0f}, {1.5f, 0.5f, 0.0f}}}));
}

}  // namespace rr::game
