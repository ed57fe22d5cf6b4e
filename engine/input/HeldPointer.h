#pragma once
#include <optional>

#include "engine/input/Pointers.h"

namespace rr {

/// One pointer followed from the press it made to its end, whatever other fingers do: the press
/// the UI holds, or the one a collider holds.
class HeldPointer {
public:
    /// Follows `pointer` from this frame on.
    void Take(const Pointer& pointer) { _held = pointer; }

    /// The held pointer in this frame, none when none is held. In its last frame (lifted,
    /// released, cancelled) it is reported once more and let go; a finger gone unseen is
    /// reported as cancelled where it was last seen.
    std::optional<Pointer> Follow(const Pointers& pointers);

    /// The held pointer as last followed (nullptr when none is held).
    const Pointer* Get() const { return _held ? &*_held : nullptr; }

private:
    std::optional<Pointer> _held;
};

}  // namespace rr
