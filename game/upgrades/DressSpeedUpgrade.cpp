/*
 * Passes the reached tier's pace factor to the dress controller and words it as a change from the
 * usual pace.
 */
#include "game/upgrades/DressSpeedUpgrade.h"

#include <utility>

#include "game/rope/DressController.h"
#include "game/upgrades/EffectText.h"

namespace rr::game {

DressSpeedUpgrade::DressSpeedUpgrade(std::vector<UpgradeTier<float>> tiers)
    : Upgrade(std::type_identity<DressSpeedUpgrade>{}) {
    Tiers = std::move(tiers);
}

std::string DressSpeedUpgrade::Effect(const float& value) const {
    if (EffectText::Percent(value) == "0 %")
        return "Dresses walk at their usual pace";
    // The percentage carries no sign, so comparing with 1 picks the word: 0.75 gives "25 %
    // slower".
    return "Dresses walk " + EffectText::Percent(value) + (value > 1.0f ? " faster" : " slower");
}

void DressSpeedUpgrade::Apply() {
    if (_dressController)
        _dressController->SetPaceFactor(CurrentTier().Value);
}

}  // namespace rr::game
