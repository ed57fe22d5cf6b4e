/*
 * Applies the frame settings once, on the first frame; changing targetFPS afterwards does nothing
 * by itself.
 */
#include "game/core/FPSController.h"

#include "engine/app/Application.h"
#include "engine/app/Engine.h"

namespace rr::game {

void FPSController::OnFirstFrame() {
    Engine::Current().application().SetTargetFrameRate(targetFPS);
    Engine::Current().application().SetVSyncCount(0);
}

}  // namespace rr::game
