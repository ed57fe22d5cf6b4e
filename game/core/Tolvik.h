#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace rr::game {

/// Small shared helpers of the game.
class Tolvik : public Component {
public:
    /// The transform of the list nearest to the origin in world space; on equal distances the
    /// earlier one. nullptr for an empty list.
    static Transform* GetClosestTransform(const std::vector<Transform*>& transforms,
                                          const Transform& origin);
};

}  // namespace rr::game
