#pragma once
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

namespace rr::game {

/// The money table by level: one amount per level index, the last one for every later level.
struct MoneyPerLevel {
    /// Loads and checks a content file: at least one amount, none negative. Throws ContentError
    /// naming the file and the field.
    static MoneyPerLevel Load(std::string_view file = "money_per_level.json");
    /// Checks and reads an already parsed asset; `file` is the name the errors show.
    static MoneyPerLevel Parse(const nlohmann::json& json, std::string_view file);

    /// The amount of this level index; past the table's end its last entry (0 for no table).
    int GetLevelMoney(int LevelIndex) const;

    std::vector<int> money;
};

}  // namespace rr::game
