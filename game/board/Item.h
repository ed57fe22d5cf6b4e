#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "engine/math/Math.h"
#include "engine/physics/Layers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "engine/tween/Tween.h"
#include "game/core/ItemData.h"

namespace rr {
class Collider;
class WorldText;
}  // namespace rr

namespace rr::game {

class ItemController;
class Slot;
class SlotController;

/// One merge piece on the board. It sits in a slot, shows its value, and the player drags it:
/// on release it snaps into an empty slot, swaps with another item, merges into an equal one
/// (same type and rank) or goes back to its own slot. Dresses passing through it change their
/// price by its value.
class Item : public Component {
public:
    /// Binds the item to its slot and its record, and registers it with the item controller
    /// above it. The record stays shared with the saved item list.
    void Initialize(Slot& slot, std::shared_ptr<game::ItemData> itemData);

    /// The slot the item belongs to.
    Ref<Slot> CurrentSlot() const { return _currentSlot; }
    /// The item's persisted record, the same object the saved item list holds.
    const std::shared_ptr<game::ItemData>& ItemData() const { return _itemData; }
    /// True from pointer press to pointer release.
    bool IsDragging() const { return _isDragging; }
    /// The item's world position.
    Vec3 Position() const;

    /// The value of its type and rank; ranks past the value table keep its last value.
    float GetValue() const;

    /// The price-change effect: an expanding, fading copy of the place holder and a rising "+"
    /// text of the change.
    void Trigger(int priceChange);
    /// A short pop of the mesh, there and back.
    void AnimatePopUp();

    /// An equal item arrived on this one: the rank rises by one.
    void MergeWithItem(const game::ItemData& itemData);
    /// Moves into `slot`, taking its resting position from `itemData`.
    void SwapWith(const game::ItemData& itemData, Slot& slot);

    void OnFrame() override;
    void OnPointerPress() override;
    void OnPointerRelease() override;
    /// The system took the finger away: not a drop, so the item goes home.
    void OnPointerCancel() override;

    // Authored on the item template.

    /// Copied by Trigger as the expanding, fading copy.
    Template placeHolder;
    /// Copied by Trigger to show the price change; its root carries a world text.
    Template textHolder;
    /// Shows the item's value; without it no value text is written.
    Ref<WorldText> _valueText;
    /// The child holding the mesh, scaled and faded by the drag and pop animations.
    Ref<Transform> _meshHolder;
    /// Speed of every move (snap, swap, return, merge), in world units per second.
    float _speed = 0.0f;
    /// Largest distance between the released item and the closest slot that accepts the drop.
    float _distanceThreshold = 0.0f;
    /// Material alpha of the mesh while dragged.
    float _dragColorAlpha = 0.0f;
    /// Factor on the initial mesh scale while dragged, and at the peak of the pop.
    float _dragScaleFactor = 0.0f;
    /// How far the price-change text rises while it fades, in world units.
    float _priceChangeRise = 5.0f;

private:
    std::optional<Vec3> GetTargetPosition() const;
    void MoveForMerging(Item& target);
    void SnapToSlot(Slot& slot);
    void Swap(Item& other);
    void ReturnToSlot();
    void SetText();
    void AnimateAlpha(float alpha);
    void AnimateScale(Vec3 scale);
    void SelfDestroy();
    /// Moves the item to `end` at `_speed`, then runs `arrived`.
    void MoveTo(Vec3 end, std::function<void()> arrived);
    /// The resting look and a solid collider, at the end of a snap, swap or return.
    void Rest();

    Ref<Slot> _currentSlot;
    std::shared_ptr<game::ItemData> _itemData;
    bool _isDragging = false;
    // On its way onto an equal item, to merge into it there.
    bool _isMerging = false;
    Ref<ItemController> _itemController;
    Ref<SlotController> _slotController;
    Ref<Collider> _collider;
    LayerMask _rayLayerMask = 0;
    Vec3 _inputOffset{0.0f};
    Vec3 _initialScale{1.0f};
    Tween _fadeTween;
    Tween _scaleTween;
    Tween _popUpTween;
};

}  // namespace rr::game
