#include "game/core/LevelOrder.h"

#include <algorithm>
#include <string>

#include "engine/content/Content.h"
#include "engine/content/JsonField.h"

namespace rr::game {

LevelOrder LevelOrder::Load(std::string_view file) {
    return Parse(Content::ReadJson(file), file);
}

LevelOrder LevelOrder::Parse(const nlohmann::json& json, std::string_view file) {
    const JsonField root(std::string(file), json);
    const JsonField list = root["levelOrder"];
    LevelOrder order;
    order.levelOrder =
        list.Array(1, [](const JsonField& entry) { return LevelData::Load(entry.Name()); });
    const bool playable =
        std::any_of(order.levelOrder.begin(), order.levelOrder.end(),
                    [](const LevelData& level) { return !level.isTutorialLevel; });
    if (!playable)
        list.Fail("expected at least one level that is not a tutorial level");
    return order;
}

}  // namespace rr::game
