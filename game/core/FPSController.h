#pragma once
#include "game/core/Singleton.h"

namespace rr::game {

/// Sets the frame rate the game runs at, free of the display's refresh.
class FPSController : public Singleton<FPSController> {
public:
    /// Asks for `targetFPS` frames per second with vertical sync off.
    void OnFirstFrame() override;

    int targetFPS = 60;
};

}  // namespace rr::game
