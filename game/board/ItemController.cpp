#include "game/board/ItemController.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/app/Engine.h"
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
#include "game/ui/PurchaseRefusal.h"
#include "game/ui/Tutorial.h"
#include "game/ui/UIController.h"

namespace rr::game {
namespace {

// What a purchase costs on a full board: the price times the lowest rank. It stops at the
// largest int rather than wrapping to a negative amount that every purse could afford.
int FullBoardPrice(int price, int lowestRank) {
    // Multiplied in 64 bits, so the product cannot overflow before it is capped. With a 32-bit
    // int, a price of 1,000,000,000 at rank 3 gives 3,000,000,000, which is cut to 2,147,483,647.
    const std::int64_t product = std::int64_t{price} * lowestRank;
    return static_cast<int>(std::min<std::int64_t>(product, std::numeric_limits<int>::max()));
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

    // The hand guide shows each step's hint from here on.
    if (!_gameData->HasTutorialShown && _tutorialIndex == -1)
        _tutorialIndex = 0;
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
    const auto found = std::find(_items.begin(), _items.end(), &item);
    if (found != _items.end())
        _items.erase(found);
    // Any merge of the merge step ends the tutorial: a board that held items before it began
    // keeps more than one.
    if (!_gameData->HasTutorialShown && _tutorialIndex == 3) {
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

bool ItemController::HasEmptySlot() const {
    const std::vector<Ref<Slot>>& slots = _slotController->Slots();
    return std::any_of(slots.begin(), slots.end(),
                       [](const Ref<Slot>& slot) { return slot && !slot->Item(); });
}

void ItemController::BuyItem() {
    // Twelve different items fill the board with nothing to merge and nothing to sell: the
    // purchase then merges straight into the lowest item, at the full board's price the label
    // shows, so the board always has a way on.
    if (!HasEmptySlot() && MergePair().empty()) {
        if (Item* worst = GetWorstItem()) {
            BuyIntoFullBoard(*worst);
            return;
        }
    }
    if (_gameData->money < Price()) {
        if (_refusal)
            _refusal->Refuse(*_buyButton,
                             "Need $" + PriceText::GetText(Price() - _gameData->money));
        return;
    }
    Slot* slot = _slotController->GetRandomEmptySlot().Get();
    if (!slot) {
        if (_refusal)
            _refusal->Refuse(*_buyButton, "Merge to make room");
        return;
    }
    GameObject& object = Engine::Current().world().Instantiate(_itemTemplate, slot->Position(),
                                                               kIdentityRotation, &transform());
    const ItemType type = _progressionData->NextItemType(_gameData->ItemTypeIndex);
    auto record = std::make_shared<ItemData>(type, 1, slot->Position());
    object.GetComponent<Item>()->Initialize(*slot, record);
    _gameData->ItemDatas.push_back(record);
    _gameController->SpendMoney(Price());
    AfterPurchase();
}

void ItemController::BuyIntoFullBoard(Item& worst) {
    const int price = FullBoardPrice(Price(), worst.ItemData()->Rank);
    if (_gameData->money < price) {
        if (_refusal)
            _refusal->Refuse(*_buyButton, "Need $" + PriceText::GetText(price - _gameData->money));
        return;
    }
    _gameController->SpendMoney(price);
    // The bought item is the lowest one's equal and joins it at once: it never needs a slot.
    worst.MergeWithItem(*worst.ItemData());
    worst.AnimatePopUp();
    AfterPurchase();
}

std::vector<Item*> ItemController::MergePair() const {
    // The newest item first, so that the hand drags the one just bought onto an earlier one.
    std::vector<Item*> live;
    for (const Ref<Item>& item : _items) {
        if (item && !item->gameObject().IsDestroyPending())
            live.push_back(item.Get());
    }
    for (std::size_t later = live.size(); later-- > 1;) {
        const ItemData& a = *live[later]->ItemData();
        for (std::size_t earlier = 0; earlier < later; ++earlier) {
            const ItemData& b = *live[earlier]->ItemData();
            if (a.Type == b.Type && a.Rank == b.Rank)
                return {live[later], live[earlier]};
        }
    }
    return {};
}

void ItemController::AfterPurchase() {
    ++_gameData->ItemPriceIndex;
    ++_gameData->ItemTypeIndex;
    SetBuyButtonText();
    SetButtonColor();
    HideTutorial();

    // Each purchase of the buy and the tap steps leads on, whatever the board held before the
    // tutorial began.
    if (!_gameData->HasTutorialShown && _tutorialIndex == 0)
        _tutorialIndex = 1;
    if (!_gameData->HasTutorialShown && _tutorialIndex == 2)
        _tutorialIndex = 3;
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
}

}  // namespace rr::game
