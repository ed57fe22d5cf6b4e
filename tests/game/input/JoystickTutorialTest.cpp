/*
 * Runs a moving marker through one figure of eight and compares its offset from the start at five
 * moments.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "engine/app/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/World.h"
#include "game/input/JoystickTutorial.h"

namespace rr::game {
namespace {

TEST(JoystickTutorial, TracesAFigureEightAroundItsStartAcrossTheScreenShare) {
    Engine engine;
    HeadlessPlatform platform{engine, 1000, 2000};
    GameObject& marker = engine.world().CreateScene("Tutorial").CreateObject("Marker");
    marker.transform().SetPosition({5, 6, 7});
    auto& path = marker.AddComponent<JoystickTutorial>();
    path.speed = std::numbers::pi_v<float> / 2.0f;  // the whole figure takes 8 s
    path.xScale = 2.0f;                             // 20 pixels to each side
    path.yScale = 3.0f;                             // 60 pixels up and down

    struct Case {
        float time;
        Vec3 offset;
    };
    // The values fit x = 20 sin(speed t / 2) and y = -60 sin(speed t): at 1 s the angles are pi/4
    // and pi/2. The scales act as percentages of the 1000 by 2000 screen, 2 of the width and 3 of
    // the height.
    const Case cases[] = {
        {1.0f, {20.0f * std::numbers::sqrt2_v<float> / 2.0f, -60.0f, 0.0f}},
        {2.0f, {20.0f, 0.0f, 0.0f}},
        {4.0f, {0.0f, 0.0f, 0.0f}},  // the crossing, every 2 pi / speed
        {6.0f, {-20.0f, 0.0f, 0.0f}},
        {8.0f, {0.0f, 0.0f, 0.0f}},  // the whole figure, every 4 pi / speed
    };
    float now = 0.0f;
    for (const Case& c : cases) {
        // Times must rise and be multiples of 0.25 s, which a float holds exactly, so the cast
        // loses nothing: 4, 4, 8, 8 and 8 frames.
        platform.RunFrames(static_cast<int>((c.time - now) / 0.25f), 0.25f);
        now = c.time;
        const Vec3 offset = marker.transform().Position() - Vec3(5, 6, 7);
        EXPECT_NEAR(offset.x, c.offset.x, 1e-3f) << "at " << c.time << " s";
        EXPECT_NEAR(offset.y, c.offset.y, 1e-3f) << "at " << c.time << " s";
        EXPECT_FLOAT_EQ(offset.z, 0.0f);
    }
}

}  // namespace
}  // namespace rr::game
