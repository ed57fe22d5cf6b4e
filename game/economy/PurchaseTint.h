#pragma once
#include "engine/math/Math.h"

namespace rr::game {

/// The tint of a purchase button: white when the player can afford it, grey otherwise. The
/// button stays clickable either way; the purchase tests the money again.
inline Color PurchaseTint(bool affordable) {
    return affordable ? Color{1.0f, 1.0f, 1.0f, 1.0f} : Color{0.45f, 0.52f, 0.63f, 1.0f};
}

}  // namespace rr::game
