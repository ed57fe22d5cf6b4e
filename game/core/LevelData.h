#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/JsonField.h"
#include "engine/math/Math.h"
#include "game/core/LevelGoal.h"

namespace rr::game {

/// One level of the game: the content its template is built from (the pins the rope winds
/// round), what it asks of the player, how its stars are earned and whether it belongs to the
/// tutorial.
struct LevelData {
    /// Why a pin cannot stand at a point of the board (an empty string when it can).
    using PinCheck = std::function<std::string(Vec2)>;

    /// Loads and checks a content file ("levels/meadow.json"); throws ContentError naming the
    /// file and the field. Every pin must pass `pinCheck` (when it is given).
    static LevelData Load(std::string_view file, const PinCheck& pinCheck = {});
    /// Checks and reads an already parsed asset; `file` is the name the errors show.
    static LevelData Parse(const nlohmann::json& json, std::string_view file,
                           const PinCheck& pinCheck = {});

    /// Stars for a level won this many seconds after it was loaded: 3 within the first of
    /// `starSeconds`, 2 within the second, else 1.
    int StarsFor(float seconds) const;

    /// An authored label.
    std::string levelName;
    /// An authored number.
    int levelIndex = 0;
    /// The name of the level's content template, whose root carries a LevelObject; never empty
    /// in a loaded asset.
    std::string levelObject;
    /// Played once at the start; dropped once the player's index passes the end of the list.
    bool isTutorialLevel = false;
    /// Where the level's pins stand on the board (x, y in the board's plane).
    std::vector<Vec2> pins;
    /// What wins the level.
    LevelGoal goal;
    /// Seconds for three stars and for two, the first no longer than the second.
    std::vector<float> starSeconds{60.0f, 180.0f};

    friend bool operator==(const LevelData&, const LevelData&) = default;
};

}  // namespace rr::game
