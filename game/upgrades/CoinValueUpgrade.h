#pragma once
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/upgrades/Upgrade.h"

namespace rr::game {

class MoneyParticleController;

/// Every payment is worth more: the tier's value multiplies what a dress pays at the end of the
/// rope (1 its price).
class CoinValueUpgrade : public Upgrade<float> {
public:
    explicit CoinValueUpgrade(std::vector<UpgradeTier<float>> tiers);

    /// "Coins pay 10 % more".
    std::string Effect(const float& value) const override;

    // Authored.

    Ref<MoneyParticleController> _moneyParticles;

protected:
    void Apply() override;
};

}  // namespace rr::game
