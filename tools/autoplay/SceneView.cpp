/*
 * Takes a snapshot of the running scene as plain values, plus references to the colliders a finger
 * presses. Read first makes sure the scene's parts are found, then hands one View to the board,
 * pin, rope and upgrade readers, which each fill in their own fields, and sets `ready` last.
 * PressPoint and ScreenOf work apart from the snapshot: they use the main camera as it stands at
 * the call to turn board points into places to touch.
 */
#include "tools/autoplay/SceneView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/app/Engine.h"
#include "engine/camera/Camera.h"
#include "engine/math/Trig.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PointerRouter.h"
#include "engine/physics/SphereCollider.h"
#include "engine/rope/SimulatedRope.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/board/Item.h"
#include "game/board/ItemController.h"
#include "game/board/Slot.h"
#include "game/board/SlotController.h"
#include "game/core/GameController.h"
#include "game/core/LevelController.h"
#include "game/economy/ProgressionData.h"
#include "game/rope/Anchor.h"
#include "game/rope/Rope.h"
#include "game/ui/UIButtonController.h"
#include "game/ui/UIController.h"
#include "game/upgrades/UpgradeController.h"
#include "game/upgrades/UpgradeUI.h"

namespace rr::autoplay {
namespace {

// An item this near its slot, and not moving, counts as resting there.
constexpr float kRestingDistance = 1e-3f;

Rect ScreenRectOf(const Ref<Button>& button) {
    if (!button)
        return {};
    // A button without a RectTransform gives a default Rect, just as a null button does, so Read
    // can pass its buttons in unchecked.
    const auto* rect = button->gameObject().GetComponent<RectTransform>();
    return rect ? rect->ScreenRect() : Rect{};
}

void ReadBoard(const game::ItemController& controller, View& view) {
    const auto& slots = controller.SlotController()->Slots();
    for (const Ref<game::Slot>& slot : slots) {
        // The two lists grow together, so slots[i] and slotTaken[i] speak of the same slot.
        view.slots.push_back(slot->Position());
        view.slotTaken.push_back(static_cast<bool>(slot->Item()));
    }
    const game::ProgressionData& progression = controller.ProgressionData();
    for (const Ref<game::Item>& item : controller.Items()) {
        // Skipped entries close up, so an index into View::items need not match one in the
        // controller's list.
        if (!item)
            continue;
        ItemView seen;
        seen.type = item->ItemData()->Type;
        seen.rank = item->ItemData()->Rank;
        seen.value = progression.ItemValue(seen.type, seen.rank);
        seen.position = item->Position();
        if (auto* box = item->gameObject().GetComponent<Collider>()) {
            const Bounds bounds = box->WorldBounds();
            // Half the width along x alone: a box from 1.0 to 1.8 gives 0.4. An item without a
            // collider keeps 0 and a null reference, for which PressPoint finds no point.
            seen.halfSize = 0.5f * (bounds.max.x - bounds.min.x);
            seen.collider = box;
        }
        const Ref<game::Slot> slot = item->CurrentSlot();
        for (std::size_t i = 0; i < slots.size(); ++i) {
            // Turns the slot reference into its index in View::slots; an item without a slot
            // matches none and stays at -1.
            if (slots[i] == slot)
                seen.slot = static_cast<int>(i);
        }
        // Item and slot must name each other, so an item whose slot holds another one is not at
        // rest. The null check comes first because the later terms read through the slot.
        seen.resting = slot && !item->IsDragging() && slot->Item() == item &&
                       glm::distance(seen.position, slot->Position()) < kRestingDistance;
        view.items.push_back(seen);
    }
}

void ReadPins(const Scene& scene, View& view) {
    const int pinLayer = Layers::NameToLayer("Pin");
    for (const auto& object : scene.Objects()) {
        if (object->Layer() != pinLayer || !object->ActiveInHierarchy())
            continue;
        const auto* collider = object->GetComponent<Collider>();
        if (!collider)
            continue;
        const Bounds bounds = collider->WorldBounds();
        // The centre comes from the transform and the radius from the collider's width in x, so
        // this expects a round collider centred on its object.
        view.pins.push_back({object->transform().Position(), 0.5f * (bounds.max.x - bounds.min.x)});
    }
}

void ReadRope(const game::Rope& rope, const game::Anchor& anchor, View& view) {
    const auto* simulated = rope.gameObject().GetComponent<SimulatedRope>();
    // Without a simulated rope the particle list stays empty and ropeStart stays at the origin,
    // while the lengths below still come from the game's rope.
    if (simulated) {
        const auto positions = simulated->Positions();
        view.rope.assign(positions.begin(), positions.end());
        view.ropeStart = simulated->def.start;
    }
    view.ropeLength = rope.Length();
    view.ropeMaxLength = rope.MaxLength();
    view.anchor = anchor.transform().Position();
    view.anchorAttached = anchor.IsAttached();
    view.snapDistance = anchor._snapDistance;
    if (anchor._target)
        view.target = anchor._target->Position();
    if (auto* ball = anchor.gameObject().GetComponent<Collider>()) {
        const Bounds bounds = ball->WorldBounds();
        view.anchorRadius = 0.5f * (bounds.max.x - bounds.min.x);
        view.anchorCollider = ball;
    }
}

Rect ScreenRectOf(const Scene& scene, const std::string& name) {
    const GameObject* object = scene.Find(name);
    const auto* rect = object ? object->GetComponent<RectTransform>() : nullptr;
    return rect ? rect->ScreenRect() : Rect{};
}

// The price as the card shows it: "$250", empty at the top.
int CardPrice(const Text* text) {
    // A missing text, a label without a leading "$" and a lone "$" all read as 0.
    if (!text || text->text.size() < 2 || text->text[0] != '$')
        return 0;
    // atoi starts after the sign and stops at the first character that is not a digit, so "$250"
    // gives 250.
    return std::atoi(text->text.c_str() + 1);
}

void ReadUpgrades(World& world, const game::UpgradeController& upgrades,
                  const game::GameData& record, View& view) {
    for (Component* component : world.ComponentsOfType<game::UpgradeUI>()) {
        const auto& ui = static_cast<const game::UpgradeUI&>(*component);
        if (!ui.gameObject().ActiveInHierarchy() || !ui.BuyButton())
            continue;
        UpgradeCardView card;
        card.name = ui.gameObject().Name();
        card.price = CardPrice(ui.MoneyText());
        // The label alone decides both flags; any label other than these two leaves both false.
        card.atMax = ui.BuyText() && ui.BuyText()->text == "MAX";
        card.available = ui.BuyText() && ui.BuyText()->text == "BUY";
        card.buyButton = ScreenRectOf(Ref<Button>(ui.BuyButton()));
        view.upgradeCards.push_back(card);
    }
    if (upgrades._upgradeMenu) {
        const float y = upgrades._upgradeMenu->AnchoredPosition().y;
        // A menu within half a unit of an end counts as being there: with an open position of 0, a
        // menu at 0.3 is open and one at 0.7 is not. Part way through a slide both flags are
        // false.
        view.menuOpen = std::abs(y - upgrades._openPosition) < 0.5f;
        view.menuClosed = std::abs(y - upgrades._closePosition) < 0.5f;
    }
    const Scene& scene = world.ActiveScene();
    // Looked up by object name on each read, so renaming the object in the scene leaves its
    // rectangle at the default.
    view.upgradesButton = ScreenRectOf(scene, "Upgrades Button");
    view.menuCloseButton = ScreenRectOf(scene, "Upgrade Menu Close Button");
    view.upgradeTiers.insert(record.UpgradeData.begin(), record.UpgradeData.end());
}

}  // namespace

int View::EmptySlotCount() const {
    return static_cast<int>(std::count(slotTaken.begin(), slotTaken.end(), false));
}

// Searches the world only for references that test false, so parts already held cost no search.
// The slot controller is required too because ReadBoard reads through it unchecked.
bool SceneView::Find() {
    World& world = _engine.world();
    if (!_items)
        _items = world.FindObjectOfType<game::ItemController>();
    if (!_rope)
        _rope = world.FindObjectOfType<game::Rope>();
    if (!_anchor)
        _anchor = world.FindObjectOfType<game::Anchor>();
    return _items && _rope && _anchor && _items->SlotController();
}

View SceneView::Read() {
    View view;
    const Ref<game::GameController> game = game::GameController::Instance();
    const Ref<game::UIController> ui = game::UIController::Instance();
    // Find stands last, so the world is not searched while the game, its UI or the camera is
    // missing. The View returned here has only default values.
    if (!game || !ui || !Camera::Main() || !Find())
        return view;
    World& world = _engine.world();
    game::ItemController* items = _items.Get();
    game::Rope* rope = _rope.Get();
    game::Anchor* anchor = _anchor.Get();

    const game::GameData& record = game->GetGameData();
    view.money = record.money;
    view.level = record.level;
    ReadBoard(*items, view);
    ReadPins(world.ActiveScene(), view);
    ReadRope(*rope, *anchor, view);

    const game::ProgressionData& progression = items->ProgressionData();
    view.itemPrice = items->Price();
    view.itemsBought = record.ItemPriceIndex;
    view.ropeLengthIndex = record.RopeLengthIndex;
    view.lengthAtMax = !progression.CanBuyRopeLength(record.RopeLengthIndex);
    // The next price is asked for only while there is a next step to buy.
    view.lengthPrice = view.lengthAtMax ? 0 : progression.NextLengthPrice(record.RopeLengthIndex);
    view.buyButton = ScreenRectOf(ui->BuyButton);
    view.lengthButton = ScreenRectOf(ui->LengthButton);
    view.restartButton = ScreenRectOf(ui->restartButton);
    if (const Ref<game::UIButtonController> buttons = game::UIButtonController::Instance()) {
        const Ref<Button>& next = buttons->continueButton;
        // The win is read off the continue button, not worked out from the goal, so it turns true
        // only once that button can be used.
        view.won = next && next->IsActiveAndEnabled();
        view.continueButton = ScreenRectOf(next);
    }
    if (ui->moneyText)
        view.moneyText = ui->moneyText->PlainText();
    // Without level data goalKind stays empty, which tells "no goal known" apart from a target of
    // 0.
    if (const Ref<game::LevelController> levels = game::LevelController::Instance();
        levels && levels->CurrentLevelData()) {
        const game::LevelGoal& goal = levels->CurrentLevelData()->goal;
        view.goalKind = goal.kind;
        view.goalTarget = goal.TargetOn(levels->PassOf(record.level));
    }
    if (const Ref<game::UpgradeController> upgrades = game::UpgradeController::Instance())
        ReadUpgrades(world, *upgrades, record, view);
    view.ready = true;
    return view;
}

std::optional<Vec3> SceneView::PressPoint(const Ref<Collider>& target, Vec3 centre, float radius) {
    const Camera* camera = Camera::Main();
    if (!camera || !target)
        return std::nullopt;
    // The centre first, then rings outwards, as a finger moves off whatever is in the way.
    constexpr int kAround = 8;
    // Shares of the radius: with a radius of 0.4 the rings lie 0.2 and 0.32 from the centre, short
    // of the edge.
    for (const float share : {0.0f, 0.5f, 0.8f}) {
        // At share 0 every angle gives the centre again, so it is tried once; a fully hidden
        // target costs 1 + 8 + 8 = 17 rays.
        for (int k = 0; k < (share == 0.0f ? 1 : kAround); ++k) {
            const float angle = 6.2831853f * static_cast<float>(k) / kAround;
            const Vec3 at =
                centre + share * radius * Vec3(math::Cos(angle), math::Sin(angle), 0.0f);
            const Vec2 screen = ScreenOf(at);
            // The game's own rule for which collider a press goes to.
            if (PointerRouter::PressTarget(camera->ScreenPointToRay(screen),
                                           camera->farClipPlane) == target.Get())
                return at;
        }
    }
    return std::nullopt;
}

// Needs a main camera and does not check for one; PressPoint does so before it calls this.
Vec2 SceneView::ScreenOf(Vec3 world) {
    const Vec3 screen = Camera::Main()->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

}  // namespace rr::autoplay
