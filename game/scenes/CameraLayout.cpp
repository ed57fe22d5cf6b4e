/*
 * Turns the main camera's authored pose and field of view into two fixed virtual cameras,
 * registered by status with the controller; the main camera must therefore be posed before this
 * runs.
 */
#include "game/scenes/CameraLayout.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/ui/CameraController.h"

namespace rr::game {
namespace {

constexpr float kBlendTime = 1.2f;
// The level-end view: back and up from the board's, a little wider.
constexpr float kEndPullBack = 2.5f;
constexpr float kEndRise = 0.6f;
constexpr float kEndWidening = 6.0f;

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
    // A reference to the live transform, not a snapshot: moving the main camera before both views
    // are made would set them apart.
    const Transform& pose = main.transform();
    VirtualCamera& board =
        MakeCamera(scene, "Board Camera", pose.Position(), pose.Rotation(), main.fieldOfView);
    // The offsets follow the camera's own axes, so a tilted camera backs off along its line of
    // sight; a field of view of 50 becomes 56.
    VirtualCamera& end =
        MakeCamera(scene, "Level End Camera",
                   pose.Position() - pose.Forward() * kEndPullBack + pose.Up() * kEndRise,
                   pose.Rotation(), main.fieldOfView + kEndWidening);
    auto& cameras = scene.CreateObject("CameraController").AddComponent<CameraController>();
    cameras.virtualCameras = {{CameraStatus::Camera1, &board}, {CameraStatus::Camera2, &end}};
    return cameras;
}

}  // namespace rr::game
