/*
 * Keeps the live items, the saved data and the buy button in step, and moves a new player's
 * tutorial forward. Items report through AddItem and RemoveItem, and UpdateItemDatas then rebuilds
 * the saved list from _items and reprices the button, so a removal has to come before the rebuild.
 * _tutorialIndex goes from -1 through 0, 1, 2 and 3, pushed on by purchases and by HideTutorial,
 * until a merge sets HasTutorialShown.
 */
#include "game/board/ItemController.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/app/Engine.h"
#include "engine/camera/Screen.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/Item.h"
#include "game/board/Slot.h"
#include "game/board/SlotController.h"
#include "game/core/GameController.h"
#include "game/economy/PriceText.h"
#include "game/economy/PurchaseTint.h"
#include "game/ui/Tutorial.h"
#include "game/ui/UIController.h"

namespace rr::game {
namespace {

// The tutorial hand's timings: a pulse's half period and one loop of each drag.
constexpr float kPulseDuration = 0.5f;
constexpr float kRopeHintDuration = 2.0f;
constexpr float kMergeHintDuration = 1.0f;

// What a purchase costs on a full board: the price times the lowest rank. It stops at the
// largest int rather than wrapping to a negative amount that every purse could afford.
int FullBoardPrice(int price, int lowestRank) {
    // Multiplied in 64 bits, so the product cannot overflow before it is capped. With a 32-bit
    // int, a price of 1,000,000,000 at rank 3 gives 3,000,000,000, which is cut to 2,147,483,647.
    const std::int64_t product = std::int64_t{price} * lowestRank;
    return static_cast<int>(std::min<std::int64_t>(product, std::numeric_limits<int>::max()));
}

// Under a screen canvas an element's position is in pixels.
Vec2 ScreenXY(const Component& element) {
    const Vec3 p = element.transform().Position();
    return {p.x, p.y};
}

}  // namespace

void ItemController::OnFirstFrame() {
    _uiController = UIController::Instance();
    _buyButtonText = _uiController->BuyButtonText;
    _buyButton = _uiController->BuyButton;
    _buyButton->onClick.AddListener(*this, [this] { BuyItem(); });

    _gameController = GameController::Instance();
    _gameData = &_gameController->GetGameData();

    StartRoutine(WaitAndSetBuyButtonText());
    StartRoutine(WaitAndSpawnItems());

    _gameController->onMoneyChanged.AddListener(*this, [this] { SetButtonColor(); });

    // Stored even when no tutorial is due, so OnFrame reacts only to later changes of size.
    _tutorialScreen = Engine::Current().screen().Size();
    if (!_gameData->HasTutorialShown && _tutorialIndex == -1) {
        _tutorialIndex = 0;
        ShowTutorialStep();
    }
}

void ItemController::OnFrame() {
    // The buttons and the board's picture move with the screen; a hint taken from the old
    // places would point at nothing.
    const Vec2 screen = Engine::Current().screen().Size();
    if (screen == _tutorialScreen)
        return;
    _tutorialScreen = screen;
    if (_tutorial && _tutorial->IsShowing()) {
        // Hides the hand directly, because HideTutorial would also move step 1 on to step 2. The
        // index stays, so the same hint returns.
        _tutorial->Hide();
        ShowTutorialStep();
    }
}

// Restoring the board: the items appear at the end of the first frame, the label that prices
// them at the end of the second.

Routine ItemController::WaitAndSpawnItems() {
    co_await EndOfFrame();
    // The records themselves become the items' records, so the saved list needs no rebuild.
    for (const std::shared_ptr<ItemData>& record : _gameData->ItemDatas) {
        // There is no distance limit, so a saved position that matches no slot exactly still finds
        // the nearest one.
        Slot* slot = _slotController->GetClosestSlot(record->Position()).Get();
        if (!slot) {
            Log::Error("There is no slot on the board for the saved items");
            co_return;
        }
        GameObject& object = Engine::Current().world().Instantiate(_itemTemplate, slot->Position(),
                                                                   kIdentityRotation, &transform());
        // Initialize registers the item, so _items takes the order of the saved list. Nothing
        // called in this loop may reach UpdateItemDatas, which clears the list being walked.
        object.GetComponent<Item>()->Initialize(*slot, record);
    }
}

Routine ItemController::WaitAndSetBuyButtonText() {
    // The second wait lets WaitAndSpawnItems fill the slots first. Priced any earlier, a saved
    // full board would count as empty and the label would lack the rank factor.
    co_await EndOfFrame();
    co_await EndOfFrame();
    SetBuyButtonText();
    SetButtonColor();
}

// The live items

void ItemController::AddItem(Item& item) {
    _items.emplace_back(item);
}

void ItemController::RemoveItem(Item& item) {
    // Erasing keeps the order of the rest, which the saved list and the hints' use of the first
    // two items rely on. An item that is not registered is ignored.
    const auto found = std::find(_items.begin(), _items.end(), &item);
    if (found != _items.end())
        _items.erase(found);
    if (_items.size() == 1 && !_gameData->HasTutorialShown && _tutorialIndex == 3) {
        // Must run before the flag is set, since HideTutorial hides the hand only while
        // HasTutorialShown is false.
        HideTutorial();
        _gameData->HasTutorialShown = true;
    }
}

void ItemController::UpdateItemDatas() {
    // Clearing drops only the list's share in each record; the live items hold their own, so the
    // same objects go back in.
    _gameData->ItemDatas.clear();
    for (const Ref<Item>& item : _items) {
        if (item)
            _gameData->ItemDatas.push_back(item->ItemData());
    }
    // A move or merge can change both whether the board is full and which rank is lowest, and the
    // label depends on both.
    SetBuyButtonText();
}

Item* ItemController::GetWorstItem() const {
    Item* worst = nullptr;
    for (const Ref<Item>& item : _items) {
        // The strict comparison keeps the first of equals: with ranks 2, 1, 1 the second item is
        // returned. Empty references are skipped, and with no live item the result is null.
        if (item && (!worst || item->ItemData()->Rank < worst->ItemData()->Rank))
            worst = item.Get();
    }
    return worst;
}

Item* ItemController::GetWorstItemWithType(ItemType type) const {
    Item* worst = nullptr;
    for (const Ref<Item>& item : _items) {
        if (item && item->ItemData()->Type == type &&
            (!worst || item->ItemData()->Rank < worst->ItemData()->Rank))
            worst = item.Get();
    }
    return worst;
}

// Buying

int ItemController::Price() const {
    return _progressionData->NextItemPrice(_gameData->ItemPriceIndex);
}

bool ItemController::IsBoardFull() const {
    return !_slotController->GetRandomEmptySlot();
}

void ItemController::BuyItem() {
    if (_gameData->money < Price())
        return;
    Slot* slot = _slotController->GetRandomEmptySlot().Get();
    if (!slot)
        return;
    GameObject& object = Engine::Current().world().Instantiate(_itemTemplate, slot->Position(),
                                                               kIdentityRotation, &transform());
    const ItemType type = _progressionData->NextItemType(_gameData->ItemTypeIndex);
    auto record = std::make_shared<ItemData>(type, 1, slot->Position());
    object.GetComponent<Item>()->Initialize(*slot, record);
    // Initialize has already added the item to the end of _items, so appending its record keeps
    // both lists in the same order without a rebuild.
    _gameData->ItemDatas.push_back(record);
    // Charged before ItemPriceIndex rises, so the player pays the price that was checked above and
    // not that of the next item.
    _gameController->SpendMoney(Price());
    ++_gameData->ItemPriceIndex;
    ++_gameData->ItemTypeIndex;
    SetBuyButtonText();
    SetButtonColor();
    // Has to come before the steps below. Called after step 1 is shown, it would hide the new rope
    // hint and skip straight to the tap hint.
    HideTutorial();

    const std::size_t records = _gameData->ItemDatas.size();
    if (!_gameData->HasTutorialShown && records == 1 && _tutorialIndex == 0) {
        _tutorialIndex = 1;
        ShowTutorialStep();
    }
    // A second purchase made during the rope hint passes through two steps in one call:
    // HideTutorial takes 1 to 2, and two records then take 2 to 3.
    if (!_gameData->HasTutorialShown && records == 2 && _tutorialIndex == 2) {
        _tutorialIndex = 3;
        ShowTutorialStep();
    }
}

void ItemController::AddMoney() {
    _gameController->AddMoney(10000);
}

// The buy button

void ItemController::SetBuyButtonText() {
    int amount = Price();
    // With a price of 50 and a lowest rank of 3, a full board shows 150. If no live item is found,
    // the plain price stays.
    if (IsBoardFull()) {
        if (const Item* worst = GetWorstItem())
            amount = FullBoardPrice(Price(), worst->ItemData()->Rank);
    }
    _buyButtonText->text = "$" + PriceText::GetText(amount);
    SetButtonColor();
}

void ItemController::SetButtonColor() {
    bool affordable = _gameData->money >= Price();
    if (IsBoardFull()) {
        // On a full board the money has to cover the larger amount too: 100 is enough for a price
        // of 50, but not for 150 at lowest rank 3, so the button gets the unaffordable tint.
        if (const Item* worst = GetWorstItem()) {
            if (_gameData->money < FullBoardPrice(Price(), worst->ItemData()->Rank))
                affordable = false;
        }
    }
    _buyButton->Graphic()->color = PurchaseTint(affordable);
}

// The tutorial

void ItemController::HideTutorial() {
    if (!_gameData->HasTutorialShown)
        _tutorial->Hide();
    // Only the rope hint has a follow-up here; the steps after buying and tapping are set in
    // BuyItem.
    if (_tutorialIndex == 1)
        ShowTapTutorial();
}

void ItemController::ShowTapTutorial() {
    _tutorialIndex = 2;
    ShowTutorialStep();
}

void ItemController::ShowTutorialStep() {
    // Step 0 is the buy hint, 1 the rope, 2 the tap and 3 the merge; other values show nothing.
    // Positions are read at the call, which is why OnFrame can repeat a step after a resize.
    switch (_tutorialIndex) {
        case 0:
            _tutorial->ShowAtUI(ScreenXY(*_buyButton), kPulseDuration);
            break;
        case 1:
            // The rope hint passes through the first item's position, so without an item it is
            // left out.
            if (!_items.empty())
                _tutorial->Show(_anchor->Position(), _items[0]->Position(), _ropeEnd->Position(),
                                kRopeHintDuration);
            break;
        case 2:
            _tutorial->ShowAtUI(ScreenXY(*_tapTutorialPoint), kPulseDuration);
            break;
        case 3:
            // Runs from the second registered item to the first, so both must exist before they
            // are indexed.
            if (_items.size() >= 2)
                _tutorial->Show(_items[1]->Position(), _items[0]->Position(), kMergeHintDuration);
            break;
        default:
            break;
    }
}

}  // namespace rr::game
