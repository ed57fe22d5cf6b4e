#pragma once
#include <memory>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "engine/signal/Signal.h"
#include "game/core/GameData.h"
#include "game/economy/ProgressionData.h"

namespace rr {
class Button;
class RectTransform;
class Text;
class Transform;
}  // namespace rr

namespace rr::game {

class GameController;
class Item;
class PurchaseRefusal;
class SlotController;
class Tutorial;
class UIController;

/// The board's economy and its first-time tutorial: restores the saved items into the slots when
/// the scene starts, sells new items through the buy button, keeps the saved item list equal to
/// the live items and the buy button's label and colour current, and keeps the step of the
/// first-time tutorial (buy, lay the rope, tap, merge) that the hand guide shows.
class ItemController : public Component {
public:
    /// Wires the buy button and the money signal, schedules the restore and the first label,
    /// and starts the tutorial for a new player.
    void OnFirstFrame() override;

    /// The board's slot registry and the economy tables, for the items.
    Ref<game::SlotController> SlotController() const { return _slotController; }
    const game::ProgressionData& ProgressionData() const { return *_progressionData; }

    /// Registers a live item (Item::Initialize calls it).
    void AddItem(Item& item);
    /// Forgets an item that merged into another; the merge that leaves one item ends the
    /// tutorial.
    void RemoveItem(Item& item);
    /// Rebuilds the saved item list from the live items, in registration order.
    void UpdateItemDatas();
    /// Hides the tutorial hand; the rope hint gives way to the tap hint.
    void HideTutorial();
    /// Step of the first-time tutorial: -1 not started, 0 buy, 1 lay the rope, 2 tap, 3 merge.
    /// It stays where it is once the record says the tutorial has been shown.
    int TutorialIndex() const { return _tutorialIndex; }
    /// Whether a slot is empty; unlike a purchase's slot choice it draws no random number.
    bool HasEmptySlot() const;
    /// Two live items that merge: the newest one and an earlier of its kind, else any such
    /// pair; empty when none do.
    std::vector<Item*> MergePair() const;

    /// Raised each time two items have merged into one of the next rank.
    Signal<> onItemMerged;
    /// Raised each time the player picks an item up; the scene has the rope settle its length
    /// again then.
    Signal<> onItemPickedUp;

    /// The live items in registration order.
    const std::vector<Ref<Item>>& Items() const { return _items; }
    /// Price of the next item.
    int Price() const;
    /// The buy button's click action: a rank-1 item of the next type in a random empty slot; on
    /// a full board with nothing to merge, a rank up for the lowest item.
    void BuyItem();
    /// Development action: adds 10000 money.
    void AddMoney();

    // Authored.

    Ref<game::SlotController> _slotController;
    /// Instantiated for every bought or restored item; its root carries an Item.
    Template _itemTemplate;
    Ref<Tutorial> _tutorial;
    /// The rope's draggable end: the rope hint starts at its position.
    Ref<Transform> _anchor;
    /// Where the rope hint ends.
    Ref<Transform> _ropeEnd;
    /// Where the tap hint pulses.
    Ref<RectTransform> _tapTutorialPoint;
    std::shared_ptr<const game::ProgressionData> _progressionData;
    /// Answers a press on the buy button that buys nothing; none: no answer.
    Ref<PurchaseRefusal> _refusal;

private:
    /// The label: the price, or on a full board the price times the lowest rank.
    void SetBuyButtonText();
    /// White when the label's amount is affordable, grey when not.
    void SetButtonColor();
    /// The lowest-ranked live item, the earliest registered among equals.
    Item* GetWorstItem() const;
    Item* GetWorstItemWithType(ItemType type) const;
    /// A purchase on a full board where no two items are equal: it raises the lowest item's
    /// rank by one for the full board's price.
    void BuyIntoFullBoard(Item& worst);
    /// What every purchase does after it is paid: the counters, the label, the tutorial.
    void AfterPurchase();
    void ShowTapTutorial();
    /// No slot is empty. Asking draws from the shared generator, like every empty-slot query.
    bool IsBoardFull() const;
    Routine WaitAndSetBuyButtonText();
    Routine WaitAndSpawnItems();

    std::vector<Ref<Item>> _items;
    Ref<GameController> _gameController;
    GameData* _gameData = nullptr;
    Ref<UIController> _uiController;
    Ref<Button> _buyButton;
    Ref<Text> _buyButtonText;
    int _tutorialIndex = -1;
};

}  // namespace rr::game
