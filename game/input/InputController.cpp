#include "game/input/InputController.h"

#include "engine/app/Engine.h"
#include "engine/input/Pointers.h"

namespace rr::game {
namespace {

constexpr float kStationaryDistance = 0.001f;

Vec3 ScreenPoint(Vec2 position) {
    return {position.x, position.y, 0.0f};
}

}  // namespace

void InputController::OnFrame() {
    // A phone reports no mouse and a desktop no touches, so each platform is heard through its
    // own reader.
    GetTouchInput();
    GetMouseInput();
}

void InputController::GetTouchInput() {
    const Pointers& pointers = Engine::Current().pointers();
    const Pointer* first = pointers.Primary();
    if (!first || first->source != PointerSource::Touch)
        return;
    // Only the beginning is tested: a touch that began on the UI is read as usual afterwards.
    if (first->phase == TouchPhase::Began && first->beganOverUI)
        return;
    if (pointers.TouchCount() != 1)
        return;

    const Vec3 position = ScreenPoint(first->position);
    switch (first->phase) {
        case TouchPhase::Began:
            onTouchStarted.Invoke(position);
            break;
        case TouchPhase::Moved:
            onTouchMove.Invoke(position);
            break;
        case TouchPhase::Stationary:
            onTouchStationary.Invoke(position);
            break;
        case TouchPhase::Ended:
            onTouchEnded.Invoke(position);
            break;
        case TouchPhase::Canceled:
            break;
    }
}

void InputController::GetMouseInput() {
    const Pointers& pointers = Engine::Current().pointers();
    const Pointer* mouse = pointers.Mouse();
    if (mouse && mouse->phase == TouchPhase::Began && mouse->beganOverUI)
        return;

    const Vec3 position = ScreenPoint(pointers.MousePosition());
    if (mouse && mouse->phase == TouchPhase::Began) {
        onTouchStarted.Invoke(position);
    } else if (mouse && mouse->phase == TouchPhase::Ended) {
        onTouchEnded.Invoke(position);
    } else if (mouse) {
        // Held: its own threshold against the last reading, not the pointer's frame-to-frame
        // phase, since a press on the UI leaves the last reading where it was.
        if (glm::distance(position, previousMousePosition) < kStationaryDistance)
            onTouchStationary.Invoke(position);
        else
            onTouchMove.Invoke(position);
    }
    previousMousePosition = position;
}

}  // namespace rr::game
