#pragma once
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/upgrades/Upgrade.h"

namespace rr::game {

class DressController;

/// Dresses start dearer: the tier's value is the starting price of every dress made from then
/// on and of those waiting in the queue.
class DressPriceUpgrade : public Upgrade<int> {
public:
    explicit DressPriceUpgrade(std::vector<UpgradeTier<int>> tiers);

    /// "Dresses start at $5".
    std::string Effect(const int& value) const override;

    // Authored.

    Ref<DressController> _dressController;

protected:
    void Apply() override;
};

}  // namespace rr::game
