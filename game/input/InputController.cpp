#include "game/input/InputController.h"

#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/UI.h"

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
    const Input& input = Engine::Current().input();
    if (input.TouchCount() == 0)
        return;
    const Touch& first = input.GetTouch(0);
    // Only the beginning is tested: a touch that began on the UI is read as usual afterwards.
    if (first.phase == TouchPhase::Began && UI::IsPointerOverUI(first.position))
        return;
    if (input.TouchCount() != 1)
        return;

    const Vec3 position = ScreenPoint(first.position);
    switch (first.phase) {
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
    const Input& input = Engine::Current().input();
    const Vec3 position = ScreenPoint(input.MousePosition());
    if (input.GetMouseButtonDown(0) && UI::IsPointerOverUI(input.MousePosition()))
        return;

    if (input.GetMouseButtonDown(0)) {
        onTouchStarted.Invoke(position);
    } else if (input.GetMouseButton(0)) {
        if (glm::distance(position, previousMousePosition) < kStationaryDistance)
            onTouchStationary.Invoke(position);
        else
            onTouchMove.Invoke(position);
    } else if (input.GetMouseButtonUp(0)) {
        onTouchEnded.Invoke(position);
    }
    previousMousePosition = position;
}

}  // namespace rr::game
