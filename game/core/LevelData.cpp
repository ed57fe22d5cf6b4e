#include "game/core/LevelData.h"

#include "engine/content/Content.h"
#include "engine/content/JsonField.h"

namespace rr::game {

LevelData LevelData::Load(std::string_view file) {
    return Parse(Content::ReadJson(file), file);
}

LevelData LevelData::Parse(const nlohmann::json& json, std::string_view file) {
    const JsonField root(std::string(file), json);
    LevelData level;
    level.levelName = root["levelName"].String();
    level.levelIndex = root["levelIndex"].Int();
    level.levelObject = root["levelObject"].Name();
    level.isTutorialLevel = root["isTutorialLevel"].Bool();
    return level;
}

}  // namespace rr::game
