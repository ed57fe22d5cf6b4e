/*
 * Builds the playing order from a JSON list of level files. Each entry passes the path checks
 * before its file is opened, and is then served from a map of the levels already read, so a repeat
 * costs no second load. The check on the list as a whole comes last, once its levels are known.
 */
#include "game/core/LevelOrder.h"

#include <algorithm>
#include <map>
#include <string>

#include "engine/content/Content.h"
#include "engine/content/ContentError.h"
#include "engine/content/JsonField.h"

namespace rr::game {

LevelOrder LevelOrder::Load(std::string_view file, const LevelData::PinCheck& pinCheck) {
    return Parse(Content::ReadJson(file), file, pinCheck);
}

LevelOrder LevelOrder::Parse(const nlohmann::json& json, std::string_view file,
                             const LevelData::PinCheck& pinCheck) {
    const JsonField root(std::string(file), json);
    const JsonField list = root["levelOrder"];
    std::map<std::string, LevelData> read;
    // Each level's content is built from its own file under its level object's name.
    std::map<std::string, std::string> fileOfObject;
    LevelOrder order;
    order.levelOrder = list.Array(1, [&](const JsonField& entry) {
        // A level file named here is opened as it stands: it must stay inside the content.
        const std::string name = entry.Name();
        if (!Content::StaysInside(name))
            entry.Fail("expected a path inside the content folder, found \"" + name + "\"");
        if (!Content::IsFile(name))
            entry.Fail("no content file is named \"" + name + "\"");
        auto known = read.find(name);
        // For a list of a, b, a the third entry finds a in the map: three levels in the order from
        // two loads.
        if (known == read.end()) {
            known = read.emplace(name, LevelData::Load(name, pinCheck)).first;
            // Done only on a file's first read, so a file listed twice does not clash with itself.
            const auto [other, fresh] = fileOfObject.emplace(known->second.levelObject, name);
            if (!fresh)
                throw ContentError(name + ": levelObject: \"" + known->second.levelObject +
                                   "\" is the level object of " + other->second + " too");
        }
        // Returned by value: each entry of the order is its own copy, apart from the map.
        return known->second;
    });
    const bool playable =
        std::any_of(order.levelOrder.begin(), order.levelOrder.end(),
                    [](const LevelData& level) { return !level.isTutorialLevel; });
    if (!playable)
        list.Fail("expected at least one level that is not a tutorial level");
    return order;
}

}  // namespace rr::game
