/*
 * Keeps the board's slots in registration order and answers queries by walking that list once.
 * Slots add themselves as they are created; the queries then ask each slot for its position or its
 * item at the moment of the call, so nothing here needs updating when items move.
 */
#include "game/board/SlotController.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Engine.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"
#include "game/board/Slot.h"

namespace rr::game {

void SlotController::AddSlot(Slot& slot) {
    _slots.emplace_back(slot);
}

void SlotController::RemoveSlot(Slot& slot) {
    auto found = std::find(_slots.begin(), _slots.end(), &slot);
    if (found != _slots.end())
        _slots.erase(found);
}

// A slot destroyed without unregistering is passed over by every query: it has no position.

Ref<Slot> SlotController::GetClosestSlot(Vec3 position) const {
    Ref<Slot> closest;
    float closestDistance = 0.0f;
    for (const Ref<Slot>& slot : _slots) {
        if (!slot)
            continue;
        const float distance = glm::distance(slot->Position(), position);
        // Strictly smaller: on equal distances the slot registered first stays.
        if (!closest || distance < closestDistance) {
            closest = slot;
            closestDistance = distance;
        }
    }
    return closest;
}

Ref<Slot> SlotController::GetRandomEmptySlot() const {
    Ref<Slot> chosen;
    float chosenKey = 0.0f;
    for (const Ref<Slot>& slot : _slots) {
        if (!slot || slot->Item())
            continue;
        // Each empty slot draws a key and the smallest key wins, which gives them equal chances
        // without first counting them. Keys 0.7, 0.2 and 0.5 choose the second slot.
        const float key = Engine::Current().random().Range(0.0f, 1.0f);
        if (!chosen || key < chosenKey) {
            chosen = slot;
            chosenKey = key;
        }
    }
    return chosen;
}

void SlotController::Activate(bool active) {
    for (const Ref<Slot>& slot : _slots) {
        if (slot)
            slot->gameObject().SetActive(active);
    }
}

}  // namespace rr::game
