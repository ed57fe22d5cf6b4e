#pragma once
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/upgrades/Upgrade.h"

namespace rr::game {

class DressController;

/// Dresses walk faster and come as much more often: the tier's value is the pace of the dress
/// line (1 the authored one), so the line keeps its spacing and more dresses pay each minute.
class DressSpeedUpgrade : public Upgrade<float> {
public:
    explicit DressSpeedUpgrade(std::vector<UpgradeTier<float>> tiers);

    /// "Dresses walk 10 % faster".
    std::string Effect(const float& value) const override;

    // Authored.

    Ref<DressController> _dressController;

protected:
    void Apply() override;
};

}  // namespace rr::game
