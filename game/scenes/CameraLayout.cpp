#include "game/scenes/CameraLayout.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/GameController.h"
#include "game/core/LevelController.h"
#include "game/ui/CameraController.h"

namespace rr::game {
namespace {

constexpr float kBlendTime = 1.2f;
// The level-end view: back and up from the board's, a little wider.
constexpr float kEndPullBack = 2.5f;
constexpr float kEndRise = 0.6f;
constexpr float kEndWidening = 6.0f;

// Turns to the level-end camera when the level is won or lost, and back when the next loads.
// A selection that changes nothing makes no blend, and its routine would wait for the next one,
// so a level loaded without a win or a loss in between (a restart, the debug keys) selects
// nothing.
class LevelEndCameras : public Component {
public:
    void OnFirstFrame() override {
        if (const Ref<GameController> game = GameController::Request()) {
            game->onComplete.AddListener(*this, [this] { Select(CameraStatus::Camera2); });
            game->onFail.AddListener(*this, [this] { Select(CameraStatus::Camera2); });
        }
        if (const Ref<LevelController> levels = LevelController::Request())
            levels->onLevelLoaded.AddListener(*this, [this] { Select(CameraStatus::Camera1); });
    }

private:
    void Select(CameraStatus status) {
        if (status == _selected)
            return;
        if (const Ref<CameraController> cameras = CameraController::Request()) {
            cameras->SetCameraStatus(status, 0.0f);
            _selected = status;
        }
    }

    // The camera controller starts on the board camera.
    CameraStatus _selected = CameraStatus::Camera1;
};

VirtualCamera& MakeCamera(Scene& scene, const char* name, Vec3 position, Quat rotation,
                          float fieldOfView) {
    GameObject& object = scene.CreateObject(name);
    object.transform().SetPosition(position);
    object.transform().SetRotation(rotation);
    auto& camera = object.AddComponent<VirtualCamera>();
    camera.fieldOfView = fieldOfView;
    return camera;
}

}  // namespace

CameraController& BuildCameras(Scene& scene, Camera& main) {
    main.gameObject().AddComponent<CameraBrain>().blendTime = kBlendTime;
    const Transform& pose = main.transform();
    VirtualCamera& board =
        MakeCamera(scene, "Board Camera", pose.Position(), pose.Rotation(), main.fieldOfView);
    VirtualCamera& end =
        MakeCamera(scene, "Level End Camera",
                   pose.Position() - pose.Forward() * kEndPullBack + pose.Up() * kEndRise,
                   pose.Rotation(), main.fieldOfView + kEndWidening);
    auto& cameras = scene.CreateObject("CameraController").AddComponent<CameraController>();
    cameras.virtualCameras = {{CameraStatus::Camera1, &board}, {CameraStatus::Camera2, &end}};
    scene.CreateObject("LevelEndCameras").AddComponent<LevelEndCameras>();
    return cameras;
}

}  // namespace rr::game
