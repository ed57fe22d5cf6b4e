#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "game/upgrades/UpgradeTier.h"

namespace rr::game {

/// The ladders of the upgrades that change play, read from a content file ("upgrades.json"):
/// one member per upgrade, named as the player record keeps it ("DressSpeedUpgrade"), holding
/// its tiers in order, each a "price" and a "value".
struct UpgradeLadders {
    /// Loads and checks a content file: every upgrade there, each with at least two tiers, no
    /// price below 0, every value in its upgrade's range. Throws ContentError naming the file
    /// and the field.
    static UpgradeLadders Load(std::string_view file = "upgrades.json");
    /// Checks and reads an already parsed asset; `file` is the name the errors show.
    static UpgradeLadders Parse(const nlohmann::json& json, std::string_view file);

    /// The pace of the dress line (DressSpeedUpgrade).
    std::vector<UpgradeTier<float>> dressSpeed;
    /// The starting price of a dress (DressPriceUpgrade).
    std::vector<UpgradeTier<int>> dressPrice;
    /// What a payment is multiplied by (CoinValueUpgrade).
    std::vector<UpgradeTier<float>> coinValue;

    /// Every ladder's prices, tier by tier, by the upgrade's name in the player record.
    std::map<std::string, std::vector<int>> Prices() const;
};

}  // namespace rr::game
