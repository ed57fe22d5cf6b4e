#pragma once

namespace rr {
class Camera;
class Scene;
}  // namespace rr

namespace rr::game {

class CameraController;

/// Puts the view under the camera controller: a brain on the main camera, the board camera where
/// the main camera was authored, and a wider one a step back for the level-end screens, which
/// the view blends to on a win or a loss and back from on the next level load.
CameraController& BuildCameras(Scene& scene, Camera& main);

}  // namespace rr::game
