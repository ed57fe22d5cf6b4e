#include "engine/scene/Templates.h"

#include <utility>

namespace rr {

void Templates::Register(Template t) {
    std::string name = t.name;
    templates_[name] = std::move(t);
}

const Template* Templates::Find(const std::string& name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : &it->second;
}

}  // namespace rr
