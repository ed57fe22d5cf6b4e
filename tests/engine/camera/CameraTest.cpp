#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/Engine.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/World.h"

namespace rr {
namespace {

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct CameraTest : ::testing::Test {
    Engine engine;
    HeadlessPlatform platform{engine};  // 1080 x 1920
    Scene& scene = engine.world().CreateScene("T");

    Camera& MakeCamera(Vec3 position, Quat rotation = kIdentityRotation) {
        GameObject& object = scene.CreateObject("camera");
        object.transform().SetPosition(position);
        object.transform().SetRotation(rotation);
        return object.AddComponent<Camera>();
    }
};

TEST_F(CameraTest, ProjectsWithXRightYUpAndDepthAlongForward) {
    // At negative z looking along +z, as the game's camera sits in front of the board.
    Camera& camera = MakeCamera({0, 0, -10});
    ExpectNear(camera.WorldToScreenPoint({0, 0, 0}), {540, 960, 10}, 1e-3f);
    ExpectNear(camera.WorldToScreenPoint({0, 0, 5}), {540, 960, 15}, 1e-3f);

    const Vec3 rightUp = camera.WorldToScreenPoint({1, 2, 0});
    EXPECT_GT(rightUp.x, 540.0f);
    EXPECT_GT(rightUp.y, 960.0f);

    // The top edge of the view at depth 10 is 10 * tan(30 degrees) above the axis.
    const float top = 10.0f * std::tan(glm::radians(30.0f));
    ExpectNear(camera.WorldToScreenPoint({0, top, 0}), {540, 1920, 10}, 1e-2f);
    const float right = top * 1080.0f / 1920.0f;
    ExpectNear(camera.WorldToScreenPoint({right, 0, 0}), {1080, 960, 10}, 1e-2f);

    EXPECT_LT(camera.WorldToScreenPoint({0, 0, -20}).z, 0.0f);  // behind the camera
}

TEST_F(CameraTest, ScreenPointsGoBackToTheWorldPointsTheyCameFrom) {
    struct Case {
        Vec3 position;
        Vec3 eulerDegrees;
        Vec3 world;
    };
    const Case cases[] = {
        {{0, 0, -10}, {0, 0, 0}, {1.5f, -2.0f, 0.0f}},
        {{0, 8, -12}, {30, 0, 0}, {-3.0f, 0.5f, 4.0f}},  // looking down at the board
        {{5, 1, -6}, {10, -25, 5}, {2.0f, 2.0f, 1.0f}},  // turned and rolled
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.eulerDegrees.x);
        Camera& camera = MakeCamera(c.position, EulerDegrees(c.eulerDegrees));
        const Vec3 screen = camera.WorldToScreenPoint(c.world);
        ExpectNear(camera.ScreenToWorldPoint(screen), c.world, 1e-3f);

        // The ray through that screen point passes through the world point.
        const Ray ray = camera.ScreenPointToRay(Vec2(screen));
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        const float along = glm::dot(c.world - ray.origin, ray.direction);
        EXPECT_GT(along, 0.0f);
        ExpectNear(ray.GetPoint(along), c.world, 1e-3f);
        // It starts on the near plane.
        EXPECT_NEAR(camera.WorldToScreenPoint(ray.origin).z, camera.nearClipPlane, 1e-4f);
    }
}

TEST_F(CameraTest, MatricesAreLeftHandedAndFollowTheScreenSize) {
    Camera& camera = MakeCamera({0, 0, -10});
    const Vec4 view = camera.ViewMatrix() * Vec4(0, 0, 0, 1);
    EXPECT_NEAR(view.z, 10.0f, 1e-5f);  // in front of the camera means positive depth
    const Vec4 clip = camera.ProjectionMatrix() * view;
    EXPECT_NEAR(clip.w, 10.0f, 1e-5f);

    platform.SetScreenSize(800, 400);
    EXPECT_EQ(camera.PixelSize(), Vec2(800, 400));
    EXPECT_FLOAT_EQ(camera.Aspect(), 2.0f);
    ExpectNear(camera.WorldToScreenPoint({0, 0, 0}), {400, 200, 10}, 1e-3f);

    Engine::Current().screen().SetSize(0, -5);  // a minimised window still has a pixel
    EXPECT_EQ(Engine::Current().screen().Size(), Vec2(1, 1));
}

TEST_F(CameraTest, MainIsTheFirstActiveEnabledMainCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& first = MakeCamera({0, 0, -10});
    Camera& second = MakeCamera({0, 0, -20});
    Camera& overlay = MakeCamera({0, 0, -30});
    overlay.isMain = false;
    EXPECT_EQ(Camera::Main(), &first);
    first.gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), &second);
    second.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    first.gameObject().SetActive(true);
    EXPECT_EQ(Camera::Main(), &first);
}

}  // namespace
}  // namespace rr
