#pragma once
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "game/core/LevelData.h"

namespace rr::game {

/// The order the levels are played in.
struct LevelOrder {
    /// Loads a content file listing level files by their content paths, and every level it
    /// lists (each file once, however often it is listed). At least one of them must be a
    /// level that is not part of the tutorial, or the game could not go on past the end of the
    /// list, and no two files may name the same level object. Throws ContentError naming the
    /// file (the order's or a level's) and the field.
    static LevelOrder Load(std::string_view file = "levels/level_order.json",
                           const LevelData::PinCheck& pinCheck = {});
    /// Checks and reads an already parsed order; its level files are loaded from the content.
    static LevelOrder Parse(const nlohmann::json& json, std::string_view file,
                            const LevelData::PinCheck& pinCheck = {});

    std::vector<LevelData> levelOrder;
};

}  // namespace rr::game
