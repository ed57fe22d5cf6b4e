#include "game/scenes/BoardLayout.h"

#include <cmath>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/math/Trig.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Environment.h"
#include "engine/render/MeshRenderer.h"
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

// The pegboard behind the slots, the rope's start and the anchor's target, and the dress queue
// along its top, with room above the queue for the dresses' prices.
constexpr Vec3 kBoardCentre{0.0f, 0.9f, 0.25f};
constexpr Vec2 kBoardSize{4.8f, 7.6f};
// The board's face, where the blob shadows fall; the marks on it lie just in front.
constexpr float kBoardFront = kBoardCentre.z - 0.05f;
// The camera looks down at the board from in front and above, so the pins and items stand out of
// it, at the board's middle. Its view leaves room above the board for the money counter and the
// level's goal under it on every phone, and for the shop below.
constexpr float kLookAtY = kBoardCentre.y;
constexpr float kCameraTilt = 25.0f;
constexpr float kCameraDistance = 15.5f;
constexpr float kFieldOfView = 41.0f;
// Beside the board's top edge, the nearest to the camera, on the narrowest screen.
constexpr float kSideMargin = 0.05f;

Camera& BuildCamera(Scene& scene) {
    GameObject& object = scene.CreateObject("Main Camera");
    const Quat tilt = EulerDegrees({kCameraTilt, 0.0f, 0.0f});
    const Vec3 lookAt{kBoardCentre.x, kLookAtY, 0.0f};
    object.transform().SetRotation(tilt);
    object.transform().SetPosition(lookAt - tilt * Vec3(0.0f, 0.0f, kCameraDistance));
    auto& camera = object.AddComponent<Camera>();
    // A mild perspective; on a tall, narrow phone the view widens so the board's width fits, at
    // its top edge, which is the nearest to the camera and so the widest on the screen.
    camera.fieldOfView = kFieldOfView;
    const float top = kBoardCentre.y + 0.5f * kBoardSize.y - kLookAtY;
    const float topDepth = kCameraDistance - top * math::Sin(glm::radians(kCameraTilt));
    camera.minHorizontalFieldOfView =
        2.0f * glm::degrees(math::Atan(0.5f * kBoardSize.x / topDepth + kSideMargin / topDepth));
    return camera;
}

// The light, the backdrop and the board: warm white with a faint pattern of dots, and a soft
// mark under every slot so the player sees where an item can go.
void BuildPegboard(Scene& scene, const SlotController& slots) {
    auto& environment = scene.CreateObject("Environment").AddComponent<Environment>();
    environment.lighting.shadowPlaneZ = kBoardFront;

    GameObject& board = scene.CreateObject("Pegboard");
    board.transform().SetPosition(kBoardCentre);
    board.transform().SetLocalScale({kBoardSize.x, kBoardSize.y, 1.0f});
    auto& slab = board.AddComponent<MeshRenderer>();
    slab.mesh = Mesh::Model("board");
    slab.material.color = {1.0f, 0.992f, 0.976f, 1.0f};
    slab.material.gloss = 0.1f;

    GameObject& dots = scene.CreateObject("Pegboard Dots");
    dots.transform().SetPosition({kBoardCentre.x, kBoardCentre.y, kBoardFront - 0.0008f});
    auto& dotRenderer = dots.AddComponent<MeshRenderer>();
    dotRenderer.mesh = Mesh::Model("board_dots");
    dotRenderer.material.color = {0.93f, 0.87f, 0.89f, 1.0f};
    dotRenderer.material.gloss = 0.0f;

    for (const Transform* slot : slots.transform().Children()) {
        GameObject& mark = scene.CreateObject(slot->gameObject().Name() + " Mark");
        mark.transform().SetPosition(
            {slot->Position().x, slot->Position().y, kBoardFront - 0.0015f});
        auto& renderer = mark.AddComponent<MeshRenderer>();
        renderer.mesh = Mesh::Model("slot");
        renderer.material.color = {0.97f, 0.92f, 0.94f, 1.0f};
        renderer.material.gloss = 0.0f;
    }
}

GameObject& BuildInputSurface(Scene& scene) {
    GameObject& surface = scene.CreateObject("Input Surface");
    surface.SetLayer(kInputLayer);
    // Over the pegboard and no further, so that a dragged item or the anchor stays on the board
    // when the finger (or the mouse, out of the window) goes beyond it. A trigger, so that it
    // catches the drag ray without stopping the rope or the dresses.
    surface.transform().SetPosition({kBoardCentre.x, kBoardCentre.y, 0.0f});
    auto& collider = surface.AddComponent<BoxCollider>();
    collider.isTrigger = true;
    collider.size = {kBoardSize.x, kBoardSize.y, 0.001f};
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
    Layers::SetName(kDressLayer, "Dress");
    // A dress changes its price at items and nowhere else: the crowd on the rope, the pins and
    // the drag surface are no business of its trigger.
    for (const int layer : {kDressLayer, kPinLayer, kInputLayer})
        Layers::IgnoreCollision(kDressLayer, layer);
    // The drag surface is for the pointer's rays alone.
    for (int layer = 0; layer < Layers::kCount; ++layer)
        Layers::IgnoreCollision(kInputLayer, layer);
    Camera& camera = BuildCamera(scene);
    scene.CreateObject("InputController").AddComponent<InputController>();
    GameObject& surface = BuildInputSurface(scene);
    SlotController& slots = BuildSlots(scene);
    BuildPegboard(scene, slots);
    return Board{camera, slots, surface};
}

}  // namespace rr::game
