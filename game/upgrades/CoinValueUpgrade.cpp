/*
 * Passes the reached tier's payment factor to the money particles and words it as a percentage.
 */
#include "game/upgrades/CoinValueUpgrade.h"

#include <utility>

#include "game/ui/MoneyParticleController.h"
#include "game/upgrades/EffectText.h"

namespace rr::game {

CoinValueUpgrade::CoinValueUpgrade(std::vector<UpgradeTier<float>> tiers)
    : Upgrade(std::type_identity<CoinValueUpgrade>{}) {
    Tiers = std::move(tiers);
}

std::string CoinValueUpgrade::Effect(const float& value) const {
    // Tests the rounded text, not the value: 1.004 rounds to "0 %" and gets this sentence instead
    // of "0 % more".
    if (EffectText::Percent(value) == "0 %")
        return "Coins pay a dress's price";
    return "Coins pay " + EffectText::Percent(value) + (value > 1.0f ? " more" : " less");
}

void CoinValueUpgrade::Apply() {
    if (_moneyParticles)
        _moneyParticles->coinValue = CurrentTier().Value;
}

}  // namespace rr::game
