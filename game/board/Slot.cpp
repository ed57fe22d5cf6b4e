/*
 * Joins a SlotController on creation, then tracks one item reference and signals each real change
 * of it. Without a controller the slot logs an error and stays unregistered.
 */
#include "game/board/Slot.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/board/SlotController.h"

namespace rr::game {

void Slot::OnCreate() {
    _slotController = GetComponentInParent<SlotController>();
    if (!_slotController) {
        Log::Error("Slot " + gameObject().Name() + " has no SlotController on itself or above it");
        return;
    }
    _slotController->AddSlot(*this);
}

Vec3 Slot::Position() const {
    return transform().Position();
}

void Slot::SetItem(Ref<game::Item> item) {
    if (item == _item.Get())
        return;
    // Stored before the signal, so a listener that calls Item() sees the new item.
    _item = item;
    OnItemChanged.Invoke(_item);
}

}  // namespace rr::game
