#include "game/scenes/BoardLayout.h"

#include <string>

#include "engine/camera/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/board/Slot.h"
#include "game/board/SlotController.h"
#include "game/input/InputController.h"

namespace rr::game {
namespace {

constexpr int kColumns = 4;
constexpr int kRows = 3;
// One world unit between slot centres; the pins of the levels sit between them.
constexpr float kSlotSpacing = 1.0f;
constexpr float kBottomRowY = 0.0f;

Camera& BuildCamera(Scene& scene) {
    GameObject& object = scene.CreateObject("Main Camera");
    object.transform().SetPosition({0.0f, 1.0f, -8.0f});
    return object.AddComponent<Camera>();
}

GameObject& BuildInputSurface(Scene& scene) {
    GameObject& surface = scene.CreateObject("Input Surface");
    surface.SetLayer(kInputLayer);
    // A trigger, so that it catches the drag ray without stopping the rope or the dresses.
    auto& collider = surface.AddComponent<BoxCollider>();
    collider.isTrigger = true;
    collider.size = {40.0f, 40.0f, 0.01f};
    return surface;
}

SlotController& BuildSlots(Scene& scene) {
    GameObject& board = scene.CreateObject("Board");
    auto& slots = board.AddComponent<SlotController>();
    const float left = -0.5f * kSlotSpacing * static_cast<float>(kColumns - 1);
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const int number = row * kColumns + column + 1;
            GameObject& slot = scene.CreateObject("Slot " + std::to_string(number), &board);
            slot.transform().SetLocalPosition({left + kSlotSpacing * static_cast<float>(column),
                                               kBottomRowY + kSlotSpacing * static_cast<float>(row),
                                               0.0f});
            slot.AddComponent<Slot>();
        }
    }
    return slots;
}

}  // namespace

Board BuildBoard(Scene& scene) {
    Layers::SetName(kInputLayer, "Input");
    Layers::SetName(kPinLayer, "Pin");
    Camera& camera = BuildCamera(scene);
    scene.CreateObject("InputController").AddComponent<InputController>();
    GameObject& surface = BuildInputSurface(scene);
    return Board{camera, BuildSlots(scene), surface};
}

}  // namespace rr::game
