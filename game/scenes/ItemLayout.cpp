#include "game/scenes/ItemLayout.h"

#include <utility>

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldText.h"
#include "game/board/Item.h"
#include "game/board/ItemController.h"
#include "game/board/ItemLook.h"
#include "game/board/SlotController.h"
#include "game/scenes/BoardLayout.h"
#include "game/scenes/ScreenLayout.h"
#include "game/ui/PurchaseRefusal.h"
#include "game/ui/Tutorial.h"

namespace rr::game {
namespace {

constexpr Color kPlum{0.353f, 0.176f, 0.290f, 1.0f};  // #5A2D4A: text on light

// The flat ring that grows and fades where a dress passed through the item. It lies in the
// board's floor plane; the effect turns it to face the camera.
Template PlaceHolderTemplate() {
    return Template{"Item Ring", [](GameObject& root) {
                        auto& ring = root.AddComponent<MeshRenderer>();
                        ring.mesh = Mesh::Model("ripple");
                        ring.material.color = {1.0f, 1.0f, 1.0f, 0.8f};
                    }};
}

// The rising "+" text of a price change.
Template TextHolderTemplate() {
    return Template{"Item Price Change", [](GameObject& root) {
                        auto& text = root.AddComponent<WorldText>();
                        text.fontSize = 0.45f;
                        text.color = {1.0f, 1.0f, 1.0f, 1.0f};
                        text.outlineColor = {0.18f, 0.62f, 0.42f, 1.0f};
                    }};
}

}  // namespace

Template ItemTemplate() {
    return Template{"Item", [](GameObject& root) {
                        Scene& scene = root.GetScene();
                        auto& item = root.AddComponent<Item>();
                        root.AddComponent<BoxCollider>().size = Vec3(kItemSize);

                        GameObject& mesh = scene.CreateObject("Mesh", &root);
                        mesh.transform().SetLocalScale(Vec3(0.7f));
                        auto& tile = mesh.AddComponent<MeshRenderer>();
                        tile.mesh = Mesh::Model(ItemModel(1));
                        tile.material.gloss = 0.55f;
                        tile.shadowRadius = 0.75f;

                        // On the tile's face, on the camera's side.
                        GameObject& value = scene.CreateObject("Value Text", &root);
                        value.transform().SetLocalPosition({0.0f, 0.0f, -0.19f});
                        auto& valueText = value.AddComponent<WorldText>();
                        valueText.fontSize = 0.3f;

                        auto& look = root.AddComponent<ItemLook>();
                        look.mesh = tile;
                        look.valueText = valueText;

                        item.placeHolder = PlaceHolderTemplate();
                        item.textHolder = TextHolderTemplate();
                        item._valueText = valueText;
                        item._meshHolder = mesh.transform();
                        item._speed = 10.0f;
                        item._distanceThreshold = 0.5f;
                        item._dragColorAlpha = 0.6f;
                        item._dragScaleFactor = 1.2f;
                        // About an item's height: the change fades beside its item, clear of
                        // the row above and far from the money counter.
                        item._priceChangeRise = kItemSize;
                    }};
}

ItemController& BuildItems(Scene& scene, const Board& board, const Screens& screens,
                           std::shared_ptr<const ProgressionData> progression) {
    auto& controller = scene.CreateObject("ItemController").AddComponent<ItemController>();
    controller._slotController = board.slots;
    controller._tutorial = screens.tutorial;
    controller._itemTemplate = ItemTemplate();
    controller._progressionData = std::move(progression);

    // The tap hint pulses over the middle of the board, where a tap speeds the dresses up.
    GameObject& point = scene.CreateObject("Tap Tutorial Point", &screens.inGameUI);
    auto& rect = point.AddComponent<RectTransform>();
    rect.SetAnchor({0.5f, 0.45f});
    rect.SetSizeDelta(Vec2(0.0f));
    rect.SetAnchoredPosition(Vec2(0.0f));
    controller._tapTutorialPoint = rect;

    // The words of a purchase refused, over everything of the in-game screen.
    GameObject& pop = scene.CreateObject("Refusal Pop", &screens.canvas.gameObject());
    auto& popRect = pop.AddComponent<RectTransform>();
    popRect.SetAnchor(Vec2(0.0f));
    popRect.SetSizeDelta({440.0f, 90.0f});
    auto& words = pop.AddComponent<Text>();
    words.fontSize = 60.0f;
    words.color = kPlum;
    words.outlineColor = {1.0f, 1.0f, 1.0f, 0.9f};
    pop.SetActive(false);
    auto& refusal = scene.CreateObject("PurchaseRefusal").AddComponent<PurchaseRefusal>();
    refusal._pop = words;
    controller._refusal = refusal;
    return controller;
}

}  // namespace rr::game
