/*
 * Switches views by writing priorities to the virtual cameras and leaving the blending to the
 * brain, which is watched from a coroutine. SetCameraStatus starts a new routine at each call and
 * ChangeCameraStatus filters repeats first. The routines share one signal, so the first to see a
 * blend end calls its listeners and empties it for the others.
 */
#include "game/ui/CameraController.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/log/Log.h"
#include "game/core/Signals.h"

namespace rr::game {

void CameraController::OnCreate() {
    Singleton::OnCreate();
    ClearOnCreate(onCameraBlendComplete, "CameraController.onCameraBlendComplete");
}

void CameraController::OnFirstFrame() {
    SetCameraStatus(CameraStatus::Camera1, 0.0f);
    if (Camera* main = Camera::Main())
        brain = main->GetComponent<CameraBrain>();
    if (!brain)
        Log::Error("There is no camera brain on the main camera");
}

void CameraController::SetCameraStatus(CameraStatus status, float delay) {
    // Recorded before the delay runs out, so ChangeCameraStatus already ignores a status whose
    // selection is still pending.
    _asked = status;
    StartRoutine(_SetCameraStatus(status, delay));
}

void CameraController::ChangeCameraStatus(CameraStatus status) {
    if (status != _asked)
        SetCameraStatus(status, 0.0f);
}

Routine CameraController::_SetCameraStatus(CameraStatus status, float delay) {
    co_await WaitSeconds(delay);
    for (const VirtualCameras& entry : virtualCameras) {
        if (entry.camera)
            entry.camera->priority = entry.status == status ? activeValue : passiveValue;
    }
    // A change the brain cuts to, or none at all, waits here for the next blend.
    while (!IsBlending())
        co_await NextFrame();
    while (IsBlending())
        co_await NextFrame();
    onCameraBlendComplete.Invoke();
    onCameraBlendComplete.RemoveAllListeners();
}

bool CameraController::IsBlending() const {
    // Without a brain this stays false, and a waiting routine never reaches the signal.
    return brain && brain->IsBlending();
}

}  // namespace rr::game
