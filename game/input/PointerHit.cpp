#include "game/input/PointerHit.h"

#include "engine/app/Engine.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/input/Pointers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PointerRouter.h"

namespace rr::game {

std::optional<Vec3> PointerHit(float maxDistance, LayerMask layerMask) {
    // The finger that pressed the dragged item or the anchor, not whichever came down first.
    Engine& engine = Engine::Current();
    const Pointer* held = engine.pointerRouter().Held();
    const Pointer* pointer = held ? held : engine.pointers().Primary();
    if (!pointer || pointer->overUI)
        return std::nullopt;
    const Camera* camera = Camera::Main();
    if (!camera)
        return std::nullopt;
    // A desktop reports the mouse beyond its window while the button is held: what is dragged
    // goes no further than the screen's edge.
    const Vec2 point = glm::clamp(pointer->position, Vec2(0.0f), engine.screen().Size());
    const auto hit = Physics::Raycast(camera->ScreenPointToRay(point), maxDistance, layerMask);
    if (!hit)
        return std::nullopt;
    return hit->point;
}

}  // namespace rr::game
