/*
 * Recomputes the marker's place each frame from the level time and its first-frame position, so no
 * drift builds up and any other move is overwritten.
 */
#include "game/input/JoystickTutorial.h"

#include "engine/app/Engine.h"
#include "engine/camera/Screen.h"
#include "engine/math/Trig.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace rr::game {

void JoystickTutorial::OnFirstFrame() {
    startPos = transform().Position();
}

void JoystickTutorial::OnFrame() {
    const auto t = static_cast<float>(Engine::Current().time().TimeSinceLevelLoad());
    const auto width = static_cast<float>(Engine::Current().screen().Width());
    const auto height = static_cast<float>(Engine::Current().screen().Height());
    const Vec3 x = Vec3(1, 0, 0) * (math::Sin(t * 0.5f * speed) * xScale * width / 100.0f);
    // The negative divisor flips y: yScale 10 on a height of 2000 gives -200 at the sine's peak.
    const Vec3 y = Vec3(0, 1, 0) * (math::Sin(t * speed) * yScale * height / -100.0f);
    transform().SetPosition(startPos + x + y);
}

}  // namespace rr::game
