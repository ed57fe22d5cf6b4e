#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace rr::detail {

/// Calls fn on every active, enabled component of an object, over a snapshot: a hook may add or
/// destroy components, or deactivate the object, without upsetting the walk.
template <typename Fn>
void ForEachActiveComponent(GameObject& object, Fn&& fn) {
    std::vector<Ref<Component>> snapshot;
    for (const auto& c : object.Components())
        snapshot.emplace_back(c.get());
    for (auto& ref : snapshot) {
        if (Component* c = ref.Get(); c && c->IsActiveAndEnabled())
            fn(*c);
    }
}

}  // namespace rr::detail
