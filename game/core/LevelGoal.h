#pragma once
#include "engine/content/JsonField.h"

namespace rr::game {

struct GameData;

/// What a level asks of the player before it is won: a condition on what the player record
/// already keeps, so that its progress stands across a reload without a saved field of its own.
struct LevelGoal {
    enum class Kind {
        /// An item of `target` rank or higher on the board.
        ItemRank,
        /// The rope bought `target` steps longer.
        RopeStep,
        /// `target` money held.
        Money,
        /// `target` items bought since the game began.
        ItemsBought,
    };

    /// Reads {"kind": "itemRank", "target": 3}; throws ContentError naming the file and field.
    static LevelGoal Parse(const JsonField& field);

    /// How far the record has come, up to `target`.
    int Progress(const GameData& record) const;
    bool IsReached(const GameData& record) const { return Progress(record) >= target; }

    Kind kind = Kind::ItemRank;
    int target = 1;

    friend bool operator==(const LevelGoal&, const LevelGoal&) = default;
};

}  // namespace rr::game
