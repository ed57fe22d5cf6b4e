#pragma once
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace rr::game {

class Slot;

/// The registry of the board's slots: where a dropped or restored item belongs, and which empty
/// slot receives a bought one. It checks neither duplicates nor occupancy; the item logic does.
class SlotController : public Component {
public:
    /// Appends a slot; no duplicate check.
    void AddSlot(Slot& slot);
    /// Removes the first registration of a slot.
    void RemoveSlot(Slot& slot);

    /// The registered slot nearest to a world point, occupied or not; the earliest registered
    /// wins a tie. Empty when no slot is registered.
    Ref<Slot> GetClosestSlot(Vec3 position) const;
    /// A random registered slot without an item, one draw of the shared generator per empty
    /// slot. Empty when no slot is empty.
    Ref<Slot> GetRandomEmptySlot() const;

    /// Shows or hides every registered slot's object; they stay registered either way.
    void Activate(bool active);

    /// The registered slots in registration order (destroyed ones read as empty).
    const std::vector<Ref<Slot>>& Slots() const { return _slots; }

private:
    std::vector<Ref<Slot>> _slots;
};

}  // namespace rr::game
