/*
 * Runs whole engine frames of 0.02 s and checks which virtual camera the brain follows and where
 * that puts the real one. The tests change priorities between frames, and the brain acts on them
 * in the next frame. Its first choice is a cut; a later change of camera is a blend that starts
 * from the current view, unless the blend time is zero.
 */
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace rr {
namespace {

// The order of the members matters, as each is built from those above it: the platform and the
// scene need the engine, and the camera and its brain need their object. They are destroyed in
// reverse, so the engine goes last.
struct CameraBrainTest : ::testing::Test {
    Engine engine;
    HeadlessPlatform platform{engine};
    Scene& scene = engine.world().CreateScene("T");
    GameObject& main = scene.CreateObject("Main Camera");
    Camera& camera = main.AddComponent<Camera>();
    CameraBrain& brain = main.AddComponent<CameraBrain>();

    VirtualCamera& MakeCamera(Vec3 position, int priority, float fieldOfView = 40.0f) {
        GameObject& object = scene.CreateObject("virtual camera");
        object.transform().SetPosition(position);
        auto& virtualCamera = object.AddComponent<VirtualCamera>();
        virtualCamera.priority = priority;
        virtualCamera.fieldOfView = fieldOfView;
        return virtualCamera;
    }
    Vec3 Position() const { return main.transform().Position(); }
    void Frames(int count) { platform.RunFrames(count, 0.02f); }
};

TEST_F(CameraBrainTest, CutsToTheHighestPriorityCameraAtFirst) {
    MakeCamera({0, 0, -5}, 1);
    // Made second, so that priority and not age has to pick it. Its field of view must reach the
    // real camera along with its position.
    VirtualCamera& top = MakeCamera({0, 3, -9}, 10, 35.0f);
    Frames(1);
    EXPECT_EQ(brain.ActiveCamera(), &top);
    EXPECT_FALSE(brain.IsBlending());
    EXPECT_EQ(Position(), Vec3(0, 3, -9));
    EXPECT_EQ(camera.fieldOfView, 35.0f);
}

TEST_F(CameraBrainTest, BlendsForItsBlendTimeEasingInAndOut) {
    brain.blendTime = 1.0f;
    VirtualCamera& board = MakeCamera({0, 0, -10}, 10, 40.0f);
    VirtualCamera& end = MakeCamera({4, 0, -10}, 1, 60.0f);
    Frames(1);
    end.priority = 20;
    Frames(1);  // the blend starts where the camera stands
    EXPECT_TRUE(brain.IsBlending());
    EXPECT_EQ(brain.ActiveCamera(), &end);
    EXPECT_EQ(Position(), Vec3(0, 0, -10));

    Frames(10);  // a fifth of the way in time, less in distance: it starts slowly
    EXPECT_GT(Position().x, 0.0f);
    // At an even pace, 0.2 s of a one second blend would have covered 0.8 of the 4 units.
    EXPECT_LT(Position().x, 0.2f * 4.0f);
    Frames(15);  // half way in time is half way
    EXPECT_NEAR(Position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(camera.fieldOfView, 50.0f, 1e-3f);

    // Brings the blend to 49 steps of 0.02 s, or 0.98 s, one step short of its end.
    Frames(24);
    EXPECT_TRUE(brain.IsBlending());
    Frames(1);  // a whole second after it began
    EXPECT_FALSE(brain.IsBlending());
    // Compared exactly: the finished blend must land on the target's own values, not close to
    // them.
    EXPECT_EQ(Position(), Vec3(4, 0, -10));
    EXPECT_EQ(camera.fieldOfView, 60.0f);

    board.priority = 30;  // and back
    Frames(1);
    EXPECT_TRUE(brain.IsBlending());
}

TEST_F(CameraBrainTest, ATurnMidBlendStartsFromWhereTheCameraIs) {
    VirtualCamera& a = MakeCamera({0, 0, -10}, 10);
    VirtualCamera& b = MakeCamera({4, 0, -10}, 1);
    Frames(1);
    b.priority = 20;
    // The first of these frames starts the blend, and the other 25 carry it on for 0.5 s.
    Frames(26);
    const Vec3 midway = Position();
    a.priority = 30;
    Frames(1);
    EXPECT_TRUE(brain.IsBlending());
    EXPECT_EQ(brain.ActiveCamera(), &a);
    EXPECT_EQ(Position(), midway);  // no jump
    // The blend time is left at its default here, so 60 frames, or 1.2 s, have to be enough for it
    // to finish.
    Frames(60);
    EXPECT_FALSE(brain.IsBlending());
    EXPECT_EQ(Position(), Vec3(0, 0, -10));
}

TEST_F(CameraBrainTest, KeepsItsCameraOnATieAndLeavesOneThatGoesAway) {
    VirtualCamera& first = MakeCamera({0, 0, -10}, 10);
    VirtualCamera& second = MakeCamera({4, 0, -10}, 10);
    Frames(1);
    EXPECT_EQ(brain.ActiveCamera(), &first);  // the earliest on a tie
    first.priority = 1;
    second.priority = 1;
    Frames(1);
    EXPECT_EQ(brain.ActiveCamera(), &first);
    EXPECT_FALSE(brain.IsBlending());

    // With the first camera inactive the second is the only candidate, and the brain blends over
    // to it. That one is then destroyed while the blend is running, which has to end the blend
    // too.
    first.gameObject().SetActive(false);
    Frames(1);
    EXPECT_EQ(brain.ActiveCamera(), &second);
    EXPECT_TRUE(brain.IsBlending());
    Component::Destroy(second.gameObject());
    Frames(2);
    EXPECT_EQ(brain.ActiveCamera(), nullptr);  // nothing left: the camera stays put
    EXPECT_FALSE(brain.IsBlending());
}

TEST_F(CameraBrainTest, ABlendTimeOfZeroCuts) {
    brain.blendTime = 0.0f;
    MakeCamera({0, 0, -10}, 10);
    VirtualCamera& other = MakeCamera({4, 0, -10}, 1);
    Frames(1);
    other.priority = 20;
    // A single frame both notices the new priority and puts the camera in its final place.
    Frames(1);
    EXPECT_FALSE(brain.IsBlending());
    EXPECT_EQ(Position(), Vec3(4, 0, -10));
}

}  // namespace
}  // namespace rr
