/*
 * Passes the number straight to the engine clock, with no range check here.
 */
#include "game/debug/TimeScaleTuner.h"

#include "engine/app/Engine.h"
#include "engine/time/Time.h"

namespace rr::game {

void TimeScaleTuner::SetValue(float value) {
    Engine::Current().time().SetTimeScale(value);
}

}  // namespace rr::game
