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

    /// Reads {"kind": "itemRank", "target": 3, "perPass": 1}; throws ContentError naming the
    /// file and the field.
    static LevelGoal Parse(const JsonField& field);

    /// What the goal asks on this pass through the level list (0: the first): every pass asks
    /// `perPass` more, so that a level played again is not won by what won it before.
    int TargetOn(int pass) const { return target + pass * perPass; }
    /// How far the record has come, up to the pass's target.
    int Progress(const GameData& record, int pass = 0) const;
    bool IsReached(const GameData& record, int pass = 0) const {
        return Progress(record, pass) >= TargetOn(pass);
    }

    Kind kind = Kind::ItemRank;
    int target = 1;
    int perPass = 1;

    friend bool operator==(const LevelGoal&, const LevelGoal&) = default;
};

}  // namespace rr::game
