#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/content/JsonField.h"

namespace rr::game {

/// One level of the game: the template of its content and whether it belongs to the tutorial.
struct LevelData {
    /// Loads and checks a content file ("levels/meadow.json"); throws ContentError naming the
    /// file and the field. The level object must be a template that `isTemplate` knows (when
    /// it is given).
    static LevelData Load(std::string_view file, const JsonField::NameCheck& isTemplate = {});
    /// Checks and reads an already parsed asset; `file` is the name the errors show.
    static LevelData Parse(const nlohmann::json& json, std::string_view file,
                           const JsonField::NameCheck& isTemplate = {});

    /// An authored label.
    std::string levelName;
    /// An authored number.
    int levelIndex = 0;
    /// The name of the registered template of the level's content, whose root carries a
    /// LevelObject; never empty in a loaded asset.
    std::string levelObject;
    /// Played once at the start; dropped once the player's index passes the end of the list.
    bool isTutorialLevel = false;

    friend bool operator==(const LevelData&, const LevelData&) = default;
};

}  // namespace rr::game
