/*
 * Turns a factor into its rounded, unsigned distance from 1.
 */
#include "game/upgrades/EffectText.h"

#include <cmath>

namespace rr::game {

std::string EffectText::Percent(float factor) {
    // Dropping the sign makes 1.25 and 0.75 both "25 %"; callers add the direction.
    const double share = std::fabs(static_cast<double>(factor) - 1.0) * 100.0;
    return std::to_string(static_cast<long long>(std::llround(share))) + " %";
}

}  // namespace rr::game
