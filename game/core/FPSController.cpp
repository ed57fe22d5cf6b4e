#include "game/core/FPSController.h"

#include "engine/app/Application.h"

namespace rr::game {

void FPSController::OnFirstFrame() {
    Application::SetTargetFrameRate(targetFPS);
    Application::SetVSyncCount(0);
}

}  // namespace rr::game
