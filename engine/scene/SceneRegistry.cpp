/*
 * Keeps names and builders in a map keyed by build index; looking up an unknown index adds no
 * entry.
 */
#include "engine/scene/SceneRegistry.h"

#include <utility>

namespace rr {

void SceneRegistry::Register(int buildIndex, std::string name, Builder builder) {
    _scenes[buildIndex] = {std::move(name), std::move(builder)};
}

const std::string& SceneRegistry::Name(int buildIndex) const {
    // Static, because the returned reference has to outlive the call.
    static const std::string none;
    auto it = _scenes.find(buildIndex);
    return it == _scenes.end() ? none : it->second.name;
}

const SceneRegistry::Builder* SceneRegistry::Find(int buildIndex) const {
    auto it = _scenes.find(buildIndex);
    return it == _scenes.end() ? nullptr : &it->second.builder;
}

}  // namespace rr
