#include "engine/scene/SceneRegistry.h"

#include <utility>

namespace rr {

void SceneRegistry::Register(int buildIndex, std::string name, Builder builder) {
    scenes_[buildIndex] = {std::move(name), std::move(builder)};
}

const std::string& SceneRegistry::Name(int buildIndex) const {
    static const std::string none;
    auto it = scenes_.find(buildIndex);
    return it == scenes_.end() ? none : it->second.name;
}

const SceneRegistry::Builder* SceneRegistry::Find(int buildIndex) const {
    auto it = scenes_.find(buildIndex);
    return it == scenes_.end() ? nullptr : &it->second.builder;
}

}  // namespace rr
