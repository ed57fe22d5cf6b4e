#pragma once
#include "engine/scene/Component.h"

namespace rr::game {

/// A place for a movement scheme of the player's object; it has none yet.
class MovementController : public Component {
public:
    void OnFirstFrame() override {}
    void OnFrame() override {}
};

}  // namespace rr::game
