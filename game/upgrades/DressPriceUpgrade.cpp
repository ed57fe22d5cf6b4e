/*
 * Passes the reached tier's starting price to the dress controller and words it for the panel.
 */
#include "game/upgrades/DressPriceUpgrade.h"

#include <utility>

#include "game/economy/PriceText.h"
#include "game/rope/DressController.h"

namespace rr::game {

DressPriceUpgrade::DressPriceUpgrade(std::vector<UpgradeTier<int>> tiers)
    : Upgrade(std::type_identity<DressPriceUpgrade>{}) {
    // `Tiers` is a member of the base, so it cannot be set in the initializer list.
    Tiers = std::move(tiers);
}

std::string DressPriceUpgrade::Effect(const int& value) const {
    return "Dresses start at $" + PriceText::GetText(value);
}

void DressPriceUpgrade::Apply() {
    if (_dressController)
        _dressController->SetDressPrice(CurrentTier().Value);
}

}  // namespace rr::game
