/*
 * Keeps templates in a map keyed by their own name.
 */
#include "engine/scene/Templates.h"

#include <utility>

namespace rr {

void Templates::Register(Template t) {
    // Copied so that the key does not depend on t, which is moved into the map.
    std::string name = t.name;
    _templates[name] = std::move(t);
}

const Template* Templates::Find(const std::string& name) const {
    auto it = _templates.find(name);
    return it == _templates.end() ? nullptr : &it->second;
}

}  // namespace rr
