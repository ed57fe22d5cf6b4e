/*
 * Reads a table of money amounts from JSON and looks amounts up by level index, clamping the index
 * at both ends.
 */
#include "game/core/MoneyPerLevel.h"

#include <string>

#include "engine/content/Content.h"
#include "engine/content/JsonField.h"

namespace rr::game {

MoneyPerLevel MoneyPerLevel::Load(std::string_view file) {
    return Parse(Content::ReadJson(file), file);
}

MoneyPerLevel MoneyPerLevel::Parse(const nlohmann::json& json, std::string_view file) {
    const JsonField root(std::string(file), json);
    MoneyPerLevel table;
    table.money = root["money"].Array(1, [](const JsonField& field) {
        const int amount = field.Int();
        if (amount < 0)
            field.Fail("expected an amount of 0 or more");
        return amount;
    });
    return table;
}

int MoneyPerLevel::GetLevelMoney(int LevelIndex) const {
    // A table not filled by Parse can be empty, and back() below needs an entry.
    if (money.empty())
        return 0;
    // A level index below 0 never comes from the game; read it as the first level.
    if (LevelIndex < 0)
        LevelIndex = 0;
    const auto index = static_cast<std::size_t>(LevelIndex);
    // With 10, 20, 30 in the table, index 1 gives 20 and index 7 gives 30.
    return index < money.size() ? money[index] : money.back();
}

}  // namespace rr::game
