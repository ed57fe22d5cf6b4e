#pragma once
#include "engine/scene/Component.h"

namespace rr::game {

/// The console's "REPLAY" button: hands the session recorded so far to the player as one small
/// file (the page downloads it), to be played again by the replay tool or kept as a test.
class ReplaySaver : public Component {
public:
    void Save();
};

}  // namespace rr::game
