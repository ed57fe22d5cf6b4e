/*
 * Drives the camera controller over two virtual cameras and a brain, in a bare scene without the
 * game. A status change raises the chosen camera's priority to 10 and lowers the others to 1; the
 * brain then blends to the highest, and the controller signals when the blend has ended. The tests
 * step the clock to just before and just after a delay or a blend ends, and count the signals in a
 * shared counter.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/Engine.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/log/Log.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "game/ui/CameraController.h"

namespace rr::game {
namespace {

// The board camera and the level-end camera, a brain that blends in one second, and the
// controller over them.
struct CameraControllerTest : ::testing::Test {
    CameraControllerTest() {
        GameObject& main = scene.CreateObject("Main Camera");
        main.AddComponent<Camera>();
        brain = &main.AddComponent<CameraBrain>();
        brain->blendTime = 1.0f;
        board = &MakeCamera("Board Camera", {0, 1, -8});
        end = &MakeCamera("End Camera", {0, 3, -12});
    }

    VirtualCamera& MakeCamera(const char* name, Vec3 position) {
        GameObject& object = scene.CreateObject(name);
        object.transform().SetPosition(position);
        return object.AddComponent<VirtualCamera>();
    }
    // The list is filled in the same Build call that adds the component, and the counting listener
    // is added before a frame runs, so even a signal from the first selection would be counted.
    CameraController& Controller(std::vector<VirtualCameras> cameras) {
        CameraController* made = nullptr;
        engine.world().Build([&] {
            made = &scene.CreateObject("CameraController").AddComponent<CameraController>();
            made->virtualCameras = std::move(cameras);
        });
        made->onCameraBlendComplete.AddListener([this] { ++completions; });
        return *made;
    }
    CameraController& BoardAndEnd() {
        return Controller({{CameraStatus::Camera1, board}, {CameraStatus::Camera2, end}});
    }
    // A frame is 0.02 s. The added half rounds to the nearest frame, so a quotient a hair below a
    // whole number does not lose one: 1.46 s gives 73 frames.
    void Seconds(float seconds) { platform.RunFrames(static_cast<int>(seconds / 0.02f + 0.5f)); }

    // The order matters: the platform and the scene are made from the engine, so it must be
    // declared first, and it is destroyed last.
    Engine engine;
    HeadlessPlatform platform{engine};
    Scene& scene = engine.world().CreateScene("Game");
    CameraBrain* brain = nullptr;
    VirtualCamera* board = nullptr;
    VirtualCamera* end = nullptr;
    int completions = 0;
};

TEST_F(CameraControllerTest, ADelayedChangeWaitsThenSignalsOnceTheBlendHasEnded) {
    CameraController& cameras = BoardAndEnd();
    Seconds(0.1f);
    EXPECT_EQ(board->priority, 10);
    EXPECT_EQ(end->priority, 1);
    EXPECT_EQ(brain->ActiveCamera(), board);
    EXPECT_EQ(completions, 0);  // selecting the first camera was a cut, not a blend

    cameras.SetCameraStatus(CameraStatus::Camera2, 1.5f);
    // 1.46 s is just short of the 1.5 s delay, and the next 0.06 s pass it. The one-second blend
    // then still runs after 0.9 s and is over after 0.2 s more.
    Seconds(1.46f);
    EXPECT_EQ(end->priority, 1);
    Seconds(0.06f);
    EXPECT_EQ(end->priority, 10);
    EXPECT_EQ(board->priority, 1);
    Seconds(0.9f);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_EQ(completions, 0);
    Seconds(0.2f);
    EXPECT_FALSE(brain->IsBlending());
    // The first frame's routine waited for this blend too; the listener is heard once.
    EXPECT_EQ(completions, 1);
    // The signal drops its listeners once they are called, which is why the blend below leaves the
    // counter at 1.
    EXPECT_EQ(cameras.onCameraBlendComplete.ListenerCount(), 0u);

    cameras.SetCameraStatus(CameraStatus::Camera1, 0.0f);  // a listener must come back for more
    Seconds(2.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(brain->ActiveCamera(), board);
}

TEST_F(CameraControllerTest, SelectingTheCameraAlreadyShownBlendsNothingAndSignalsNothing) {
    CameraController& cameras = BoardAndEnd();
    Seconds(0.1f);
    // The board camera is already on view, so the brain starts no blend and there is no end to
    // signal, however long the wait.
    cameras.SetCameraStatus(CameraStatus::Camera1, 0.0f);
    Seconds(3.0f);
    EXPECT_EQ(completions, 0);

    // Both waiting routines finish with the next real blend; each listener hears it once.
    cameras.onCameraBlendComplete.AddListener([this] { ++completions; });
    cameras.SetCameraStatus(CameraStatus::Camera2, 0.0f);
    Seconds(1.2f);
    // Two listeners, the fixture's and the one added above, heard one signal each; a repeat from
    // the second routine would have made it more.
    EXPECT_EQ(completions, 2);
}

TEST_F(CameraControllerTest, TheLastEntryOfACameraWinsAndAStatusWithoutCamerasLowersAll) {
    // Entries are applied in list order, so for a camera listed twice the later one decides. The
    // null entry must be passed over without a crash.
    CameraController& cameras = Controller({{CameraStatus::Camera1, board},
                                            {CameraStatus::Camera2, end},
                                            {CameraStatus::Camera3, board},
                                            {CameraStatus::Camera1, nullptr}});
    Seconds(0.1f);
    EXPECT_EQ(board->priority, 1);  // Camera1 first, then its Camera3 entry
    cameras.SetCameraStatus(CameraStatus::Camera3, 0.0f);
    Seconds(0.1f);
    // The Camera1 entry lowers the board camera first, then its Camera3 entry raises it to 10.
    EXPECT_EQ(board->priority, 10);
    EXPECT_EQ(end->priority, 1);
    // No entry matches this status, so the cameras in the list all drop to 1.
    cameras.SetCameraStatus(CameraStatus::None, 0.0f);
    Seconds(0.1f);
    EXPECT_EQ(board->priority, 1);
    EXPECT_EQ(end->priority, 1);
}

TEST_F(CameraControllerTest, NoCamerasChangeNoPriority) {
    // A value the controller never assigns, so any write to it would show.
    board->priority = 7;
    CameraController& cameras = Controller({});
    cameras.SetCameraStatus(CameraStatus::Camera2, 0.0f);
    Seconds(0.5f);
    EXPECT_EQ(board->priority, 7);
    // The fixture sets no priority on this camera, so 10 is what a new one starts with.
    EXPECT_EQ(end->priority, 10);
}

}  // namespace
}  // namespace rr::game
