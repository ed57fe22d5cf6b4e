#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/signal/Signal.h"

namespace rr::game {

class Item;
class SlotController;

/// One place of the board that holds at most one item. It records only which item it holds;
/// the item keeps the reverse link and the item logic keeps both consistent.
class Slot : public Component {
public:
    /// Joins the nearest slot controller on this object or an ancestor.
    void OnCreate() override;

    /// The slot's world position; items snap to it.
    Vec3 Position() const;

    /// The held item (empty when the slot is empty; a destroyed item counts as none).
    Ref<game::Item> Item() const { return _item; }
    /// Holds another item (none clears the slot); raises OnItemChanged only on a real change.
    void SetItem(Ref<game::Item> item);

    /// The registry this slot joined on creation (empty when it found none).
    Ref<SlotController> Controller() const { return _slotController; }

    /// Raised with the slot's item whenever the held item is replaced or cleared, and by a merge.
    Signal<Ref<game::Item>> OnItemChanged;

private:
    Ref<SlotController> _slotController;
    Ref<game::Item> _item;
};

}  // namespace rr::game
