/*
 * Reads one level's record from JSON: Load gets the document and Parse takes it field by field,
 * with the file name handed to the root field.
 */
#include "game/core/LevelData.h"

#include "engine/content/Content.h"

namespace rr::game {

LevelData LevelData::Load(std::string_view file, const JsonField::NameCheck& isTemplate) {
    return Parse(Content::ReadJson(file), file, isTemplate);
}

LevelData LevelData::Parse(const nlohmann::json& json, std::string_view file,
                           const JsonField::NameCheck& isTemplate) {
    const JsonField root(std::string(file), json);
    LevelData level;
    level.levelName = root["levelName"].String();
    level.levelIndex = root["levelIndex"].Int();
    const JsonField object = root["levelObject"];
    // Without a check, the name is taken without testing that such a template exists.
    level.levelObject = isTemplate ? object.Name(isTemplate, "template") : object.Name();
    level.isTutorialLevel = root["isTutorialLevel"].Bool();
    return level;
}

}  // namespace rr::game
