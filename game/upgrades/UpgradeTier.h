#pragma once

namespace rr::game {

/// One step of an upgrade's ladder: what buying it costs and what it gives.
template <typename T>
struct UpgradeTier {
    int Price = 0;
    T Value{};
};

}  // namespace rr::game
