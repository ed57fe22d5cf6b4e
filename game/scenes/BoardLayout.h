#pragma once

namespace rr {
class Camera;
class GameObject;
class Scene;
}  // namespace rr

namespace rr::game {

class SlotController;

/// The scene's named layers: the surface the drag ray hits, the pins the rope wraps, and the
/// dresses, whose triggers meet only the items.
inline constexpr int kInputLayer = 8;
inline constexpr int kPinLayer = 9;
inline constexpr int kDressLayer = 10;

/// What the board layout made, for the layouts that wire to it.
struct Board {
    Camera& camera;
    /// "Board": the slot registry, with its twelve slots as children.
    SlotController& slots;
    /// "Input Surface": the trigger in the board's plane on the "Input" layer.
    GameObject& inputSurface;
};

/// Names the scene's layers and builds the main camera, the input controller, and the board:
/// twelve slots in four columns and three rows in the plane z = 0, facing the camera, over a
/// surface on the "Input" layer.
Board BuildBoard(Scene& scene);

}  // namespace rr::game
