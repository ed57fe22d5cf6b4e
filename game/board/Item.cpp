/*
 * Carries one board item through its life: bound to a slot and a record, dragged along a pointer
 * ray, and on release sent on to a snap, swap, merge or return. The slot reference, the record and
 * the controller's saved list change as a snap or swap starts, while the text, resting look and
 * solid collider wait for the move to end. A merge changes nothing until arrival, because its
 * target may have changed by then. The item keeps its own slot during a drag, so it can go home at
 * any point.
 */
#include "game/board/Item.h"

#include <string>
#include <utility>

#include "engine/app/Engine.h"
#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MaterialTweens.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UI.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/WorldText.h"
#include "game/board/ItemController.h"
#include "game/board/Slot.h"
#include "game/board/SlotController.h"
#include "game/economy/PriceText.h"
#include "game/economy/ProgressionData.h"
#include "game/input/PointerHit.h"

namespace rr::game {
namespace {

// How far the drag ray reaches for the "Input" surface.
constexpr float kRayDistance = 300.0f;
// The drag look and the pop change in this time, and so do their reverses.
constexpr float kLookDuration = 0.1f;

}  // namespace

// Lifecycle

void Item::Initialize(Slot& slot, std::shared_ptr<game::ItemData> itemData) {
    // The controller must be found before SetText, which reads the value through it. The saved
    // list is not rebuilt here: the restore loops over that list while calling this, and a rebuild
    // would clear it mid-loop.
    _itemData = std::move(itemData);
    _currentSlot = slot;
    slot.SetItem(this);
    transform().SetPosition(_itemData->Position());
    _itemController = GetComponentInParent<ItemController>();
    _itemController->AddItem(*this);
    _slotController = _itemController->SlotController();
    SetText();
    _collider = GetComponent<Collider>();
    _initialScale = _meshHolder->LocalScale();
    _rayLayerMask = Layers::GetMask({"Input"});
}

Vec3 Item::Position() const {
    return transform().Position();
}

float Item::GetValue() const {
    return _itemController->ProgressionData().ItemValue(_itemData->Type, _itemData->Rank);
}

// Dragging

std::optional<Vec3> Item::GetTargetPosition() const {
    return PointerHit(kRayDistance, _rayLayerMask);
}

void Item::OnPointerPress() {
    // The offset keeps the item from jumping to the pointer: grabbed 0.2 off its centre, it stays
    // 0.2 off throughout the drag.
    if (const auto target = GetTargetPosition())
        _inputOffset = Position() - *target;
    _collider->isTrigger = true;
    AnimateAlpha(_dragColorAlpha);
    AnimateScale(_initialScale * _dragScaleFactor);
    _itemController->onItemPickedUp.Invoke();
    _isDragging = true;
}

void Item::OnFrame() {
    if (!_isDragging)
        return;
    // When the ray hits nothing, the item waits at its last position.
    if (const auto target = GetTargetPosition())
        transform().SetPosition(*target + _inputOffset);
}

void Item::OnPointerRelease() {
    _isDragging = false;
    Slot* slot = _slotController->GetClosestSlot(Position()).Get();
    // A drop exactly at the threshold still counts. The distance is measured from the item's
    // dragged position, height included.
    if (!slot || slot == _currentSlot.Get() ||
        glm::distance(slot->Position(), Position()) > _distanceThreshold) {
        ReturnToSlot();
        return;
    }
    Item* other = slot->Item().Get();
    if (!other) {
        SnapToSlot(*slot);
    } else if (other == this) {
        ReturnToSlot();
    } else if (other->_itemData->Type == _itemData->Type &&
               other->_itemData->Rank == _itemData->Rank) {
        MoveForMerging(*other);
    } else {
        Swap(*other);
    }
}

void Item::OnPointerCancel() {
    _isDragging = false;
    ReturnToSlot();
}

// Moves

void Item::MoveTo(Vec3 end, std::function<void()> arrived) {
    // Speed-based, so the time follows the distance: 6 units at speed 3 take 2 seconds.
    Tweens::Move(transform(), end, _speed)
        .SetSpeedBased()
        .SetEase(Ease::Linear)
        .OnComplete(std::move(arrived));
}

void Item::Rest() {
    AnimateAlpha(1.0f);
    AnimateScale(_initialScale);
    _collider->isTrigger = false;
}

void Item::SnapToSlot(Slot& slot) {
    // The old slot is emptied while `_currentSlot` still points to it. The record gets its new
    // position before the list is rebuilt, so the saved data doesn't wait for the move.
    _currentSlot->SetItem(nullptr);
    _currentSlot = slot;
    slot.SetItem(this);
    _itemData->SetPosition(slot.Position());
    _itemController->UpdateItemDatas();
    MoveTo(slot.Position(), [this] {
        SetText();
        Rest();
    });
}

void Item::ReturnToSlot() {
    MoveTo(_currentSlot->Position(), [this] { Rest(); });
}

void Item::Swap(Item& other) {
    // The first SwapWith overwrites the other item's record position and slot, so both are taken
    // beforehand. Without the copy, this item would be sent back to its own place.
    const game::ItemData copy = *other._itemData;
    Slot& otherSlot = *other._currentSlot;
    other.SwapWith(*_itemData, *_currentSlot);
    SwapWith(copy, otherSlot);
    _itemController->UpdateItemDatas();
}

void Item::SwapWith(const game::ItemData& itemData, Slot& slot) {
    // Only the position is taken from `itemData`; type and rank stay with the item. The slot left
    // behind is not cleared, since Swap puts the other item there.
    _itemData->SetPosition(itemData.Position());
    _currentSlot = slot;
    slot.SetItem(this);
    MoveTo(_itemData->Position(), [this] {
        SetText();
        Rest();
    });
}

void Item::MoveForMerging(Item& target) {
    Ref<Item> merged = target;
    _isMerging = true;
    MoveTo(target.Position(), [this, merged] {
        _isMerging = false;
        // While this one was on its way, the target may have merged into a third item (or into
        // this one in this very frame), be on its own way to merge, or have grown a rank from
        // another item that arrived first. Then this one is no longer its equal: it goes home,
        // so that no item is lost and no rank is made from nothing.
        if (!merged || merged->gameObject().IsDestroyPending() || merged->_isMerging ||
            merged->_itemData->Type != _itemData->Type ||
            merged->_itemData->Rank != _itemData->Rank) {
            ReturnToSlot();
            return;
        }
        // The target gains its rank first, then this item goes: two of rank 2 leave one of rank 3.
        merged->MergeWithItem(*_itemData);
        SelfDestroy();
    });
}

// Merging

void Item::MergeWithItem(const game::ItemData&) {
    ++_itemData->Rank;
    SetText();
    _itemController->UpdateItemDatas();
    _currentSlot->OnItemChanged.Invoke(Ref<Item>(this));
    _itemController->onItemMerged.Invoke();
}

void Item::SelfDestroy() {
    _currentSlot->SetItem(nullptr);
    // The item must leave the controller's list before the rebuild, or its record would be saved
    // again.
    _itemController->RemoveItem(*this);
    _itemController->UpdateItemDatas();
    gameObject().SetActive(false);
    Destroy(gameObject());
}

// Look

void Item::SetText() {
    if (!_valueText)
        return;
    const char* sign = _itemData->Type == ItemType::Adder ? "+" : "x";
    _valueText->text = sign + PriceText::GetText(GetValue());
}

void Item::AnimateAlpha(float alpha) {
    // A quick press and release can overlap within the look's duration, so the running fade is
    // stopped before the next one starts.
    _fadeTween.Kill();
    auto* renderer = _meshHolder->gameObject().GetComponent<MeshRenderer>();
    _fadeTween = Tweens::FadeMaterial(*renderer, alpha, kLookDuration).SetEase(Ease::Linear);
}

void Item::AnimateScale(Vec3 scale) {
    _scaleTween.Kill();
    _scaleTween = Tweens::ScaleTo(*_meshHolder, scale, kLookDuration).SetEase(Ease::Linear);
}

void Item::AnimatePopUp() {
    _popUpTween.Kill();
    // Two yoyo loops take 0.1 seconds up and 0.1 back. A pop begun midway through another would
    // return to the scale it started from, so the end sets the initial scale outright.
    _popUpTween = Tweens::ScaleTo(*_meshHolder, _initialScale * _dragScaleFactor, kLookDuration)
                      .SetEase(Ease::Linear)
                      .SetLoops(2, LoopType::Yoyo)
                      .OnComplete([this] { _meshHolder->SetLocalScale(_initialScale); });
}

void Item::Trigger(int priceChange) {
    World& world = Engine::Current().world();
    const Vec3 at = Position();

    GameObject& ring = world.Instantiate(placeHolder, at, EulerDegrees({-90.0f, 0.0f, 0.0f}));
    Tweens::ScaleTo(ring.transform(), Vec3(4.0f), 0.6f).OnComplete([&ring] { Destroy(ring); });
    if (auto* renderer = ring.GetComponent<MeshRenderer>())
        Tweens::FadeMaterial(*renderer, 0.0f, 0.6f);

    GameObject& label =
        world.Instantiate(textHolder, at + Vec3(0.0f, 0.4f, -1.0f), kIdentityRotation);
    auto* text = label.GetComponent<WorldText>();
    if (text)
        text->text = "+" + std::to_string(priceChange);
    const Vec3 start = label.transform().Position();
    Tweens::Move(label.transform(), start + Vec3(0.0f, _priceChangeRise, 0.0f), 1.0f)
        .OnComplete([&label] { Destroy(label); });
    // The fade waits half a second and lasts half a second, ending with the one-second rise that
    // destroys the label.
    if (text)
        Tweens::Fade(*text, 0.0f, 0.5f).SetDelay(0.5f);
}

}  // namespace rr::game
