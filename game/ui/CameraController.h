#pragma once
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/signal/Signal.h"
#include "game/core/Singleton.h"

namespace rr {
class CameraBrain;
class VirtualCamera;
}  // namespace rr

namespace rr::game {

/// Which of the scene's views is asked for.
enum class CameraStatus : int { Camera1 = 0, Camera2 = 1, Camera3 = 2, None = 3 };

/// Which virtual camera serves a status.
struct VirtualCameras {
    CameraStatus status = CameraStatus::Camera1;
    Ref<VirtualCamera> camera;
};

/// Switches the view between the scene's virtual cameras: the cameras of the status asked for
/// get the high priority, all others the low one, and the brain on the main camera blends to
/// the winner. Once that blend has ended, onCameraBlendComplete is raised for the listeners
/// added before it, and then dropped. A change that starts no blend waits for the next one.
class CameraController : public Singleton<CameraController> {
public:
    /// Priority of the selected cameras, and of all others.
    static constexpr int activeValue = 10;
    static constexpr int passiveValue = 1;

    /// Authored: the cameras of each status.
    std::vector<VirtualCameras> virtualCameras;
    /// A blend caused by SetCameraStatus has ended; its listeners hear it once.
    Signal<> onCameraBlendComplete;

    void OnCreate() override;
    /// Selects Camera1, then takes the brain of the main camera.
    void OnFirstFrame() override;

    /// After `delay` game seconds, selects the cameras of `status`; every call runs on its own.
    void SetCameraStatus(CameraStatus status, float delay);
    /// Selects the cameras of `status` now, unless they are the ones asked for last: a selection
    /// that changes nothing starts no blend, and its routine would wait for the next one.
    void ChangeCameraStatus(CameraStatus status);

private:
    Routine _SetCameraStatus(CameraStatus status, float delay);
    bool IsBlending() const;

    Ref<CameraBrain> brain;
    // The first frame asks for the board's cameras.
    CameraStatus _asked = CameraStatus::Camera1;
};

}  // namespace rr::game
