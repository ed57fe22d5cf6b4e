#pragma once
#include "engine/scene/Component.h"

namespace rr::game {

/// Marks the root of a level's content template; it does nothing itself.
class LevelObject : public Component {};

}  // namespace rr::game
