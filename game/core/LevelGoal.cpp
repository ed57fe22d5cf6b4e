/*
 * Reads a level's winning condition from JSON and measures the player record against it. Parse
 * matches the kind by name and refuses numbers below 1. Progress picks the record value that the
 * kind looks at and caps it at the pass's target, which IsReached then compares it with.
 */
#include "game/core/LevelGoal.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "game/core/GameData.h"

namespace rr::game {
namespace {

// A new kind needs an entry here, its name in Parse's error text and a case in Progress.
constexpr std::array<std::pair<std::string_view, LevelGoal::Kind>, 4> kKinds = {{
    {"itemRank", LevelGoal::Kind::ItemRank},
    {"ropeStep", LevelGoal::Kind::RopeStep},
    {"money", LevelGoal::Kind::Money},
    {"itemsBought", LevelGoal::Kind::ItemsBought},
}};

int HighestRank(const GameData& record) {
    int rank = 0;
    // Empty entries are skipped, so a record without items gives rank 0.
    for (const auto& item : record.ItemDatas) {
        if (item)
            rank = std::max(rank, item->Rank);
    }
    return rank;
}

}  // namespace

LevelGoal LevelGoal::Parse(const JsonField& field) {
    LevelGoal goal;
    const JsonField kind = field["kind"];
    const std::string name = kind.Name();
    const auto known = std::find_if(kKinds.begin(), kKinds.end(),
                                    [&name](const auto& entry) { return entry.first == name; });
    if (known == kKinds.end())
        kind.Fail("expected one of itemRank, ropeStep, money, itemsBought, found \"" + name + "\"");
    goal.kind = known->second;
    const JsonField target = field["target"];
    goal.target = target.Int();
    if (goal.target < 1)
        target.Fail("expected 1 or more");
    const JsonField perPass = field["perPass"];
    goal.perPass = perPass.Int();
    if (goal.perPass < 1)
        perPass.Fail("expected 1 or more");
    return goal;
}

int LevelGoal::Progress(const GameData& record, int pass) const {
    int value = 0;
    switch (kind) {
        case Kind::ItemRank:
            value = HighestRank(record);
            break;
        case Kind::RopeStep:
            value = record.RopeLengthIndex;
            break;
        case Kind::Money:
            value = record.money;
            break;
        case Kind::ItemsBought:
            value = record.ItemPriceIndex;
            break;
    }
    // With target 3 and perPass 1, pass 2 asks for 5: a value of 7 comes back as 5, which still
    // counts as reached, and a negative value comes back as 0.
    return std::clamp(value, 0, TargetOn(pass));
}

}  // namespace rr::game
