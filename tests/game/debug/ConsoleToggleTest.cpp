/*
 * Checks that a touch of three or more fingers flips a panel's active state once, and that two
 * fingers do nothing. The fixture builds a hidden panel with its toggle, then feeds touches
 * through the headless platform and runs frames so the toggle sees them.
 */
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "game/debug/ConsoleToggle.h"

namespace rr::game {
namespace {

struct ConsoleToggleTest : ::testing::Test {
    ConsoleToggleTest() {
        engine.world().Build([&] {
            panel = &scene.CreateObject("Panel");
            panel->SetActive(false);
            scene.CreateObject("Toggle").AddComponent<ConsoleToggle>().panel = panel;
        });
        // A first frame runs before any touch, so the toggle is already in play when fingers land.
        platform.RunFrames(1);
    }
    void Down(int fingers) {
        for (int i = 0; i < fingers; ++i)
            platform.TouchDown(i, {100.0f + 50.0f * i, 300.0f});
        platform.RunFrames(2);
    }
    void Up(int fingers) {
        for (int i = 0; i < fingers; ++i)
            platform.TouchUp(i, {100.0f + 50.0f * i, 300.0f});
        platform.RunFrames(2);
    }

    Engine engine;
    HeadlessPlatform platform{engine};
    Scene& scene = engine.world().CreateScene("Debug");
    GameObject* panel = nullptr;
};

TEST_F(ConsoleToggleTest, ThreeFingersToggleOncePerTouchAndTwoNever) {
    Down(2);
    Up(2);
    EXPECT_FALSE(panel->ActiveSelf());

    Down(3);
    EXPECT_TRUE(panel->ActiveSelf());
    platform.RunFrames(5);  // fingers resting do not toggle again
    EXPECT_TRUE(panel->ActiveSelf());
    Up(3);
    EXPECT_TRUE(panel->ActiveSelf());

    // Four fingers landing together still count as one toggle, so the open panel closes.
    Down(4);
    EXPECT_FALSE(panel->ActiveSelf());
    Up(4);
}

}  // namespace
}  // namespace rr::game
