/*
 * Looks the held pointer up by source and finger in each frame's pointers, and lets go once its
 * phase is over.
 */
#include "engine/input/HeldPointer.h"

namespace rr {

std::optional<Pointer> HeldPointer::Follow(const Pointers& pointers) {
    if (!_held)
        return std::nullopt;
    Pointer now = *_held;
    if (const Pointer* seen = pointers.Find(*_held))
        now = *seen;
    else
        now.phase = TouchPhase::Canceled;
    if (now.IsOver())
        _held.reset();
    else
        _held = now;
    return now;
}

}  // namespace rr
