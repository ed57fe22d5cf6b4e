#include <gtest/gtest.h>

#include <optional>

#include "engine/app/Engine.h"
#include "engine/input/HeldPointer.h"
#include "engine/input/Pointers.h"
#include "engine/platform/headless/HeadlessPlatform.h"

namespace rr {
namespace {

using P = TouchPhase;

// A bar of UI along the top of a 1080 x 1920 screen, from y = 1800 up.
struct PointersTest : ::testing::Test {
    Engine engine;
    HeadlessPlatform platform{engine};
    Pointers& pointers = engine.pointers();

    PointersTest() {
        pointers.isOverUI = [](Vec2 p) { return p.y >= 1800.0f && p.y <= 1920.0f; };
    }

    const Pointer& Finger(int finger) {
        const Pointer* p = pointers.Find({PointerSource::Touch, finger});
        EXPECT_NE(p, nullptr) << "finger " << finger;
        return p ? *p : none;
    }

    Pointer none;
};

TEST_F(PointersTest, AFingerKeepsWhetherItBeganOverTheUIWhileItsPlaceIsTestedEveryFrame) {
    platform.TouchDown(1, {500, 1850});
    platform.RunFrames(1);
    EXPECT_EQ(Finger(1).phase, P::Began);
    EXPECT_TRUE(Finger(1).beganOverUI);
    EXPECT_TRUE(Finger(1).overUI);
    EXPECT_EQ(pointers.Press(), pointers.Primary());

    // Slid onto the board while a second finger lands there: that one is the frame's press.
    platform.TouchMove(1, {500, 1000});
    platform.TouchDown(2, {300, 400});
    platform.RunFrames(1);
    EXPECT_EQ(Finger(1).phase, P::Moved);
    EXPECT_TRUE(Finger(1).beganOverUI);
    EXPECT_FALSE(Finger(1).overUI);
    EXPECT_FALSE(Finger(2).beganOverUI);
    EXPECT_EQ(pointers.Primary()->finger, 1);
    ASSERT_NE(pointers.Press(), nullptr);
    EXPECT_EQ(pointers.Press()->finger, 2);
    EXPECT_EQ(pointers.TouchCount(), 2);

    // The second finger slides up under the bar: over the UI now, but it began beside it.
    platform.TouchMove(2, {300, 1900});
    platform.TouchUp(1, {500, 1000});
    platform.RunFrames(1);
    EXPECT_EQ(Finger(1).phase, P::Ended);
    EXPECT_TRUE(Finger(2).overUI);
    EXPECT_FALSE(Finger(2).beganOverUI);
    EXPECT_EQ(pointers.Press(), nullptr);
}

TEST_F(PointersTest, TheMouseIsAPointerFromItsPressToItsReleaseAndAfterTheFingers) {
    platform.MouseMove({40, 50});
    platform.RunFrames(1);
    EXPECT_EQ(pointers.Mouse(), nullptr);
    EXPECT_EQ(pointers.Primary(), nullptr);
    EXPECT_EQ(pointers.MousePosition(), Vec2(40, 50));

    platform.MouseDown({40, 50});
    platform.TouchDown(0, {600, 700});
    platform.RunFrames(1);
    ASSERT_NE(pointers.Mouse(), nullptr);
    EXPECT_EQ(pointers.Mouse()->phase, P::Began);
    EXPECT_EQ(pointers.Press()->source, PointerSource::Touch);  // fingers come first
    EXPECT_EQ(pointers.TouchCount(), 1);

    platform.RunFrames(1);
    EXPECT_EQ(pointers.Mouse()->phase, P::Stationary);
    // Dragged beyond the window's top: the bar at the screen's edge lies under it.
    platform.MouseMove({500, 2400});
    platform.RunFrames(1);
    EXPECT_EQ(pointers.Mouse()->phase, P::Moved);
    EXPECT_EQ(pointers.Mouse()->position, Vec2(500, 2400));
    EXPECT_TRUE(pointers.Mouse()->overUI);
    EXPECT_FALSE(pointers.Mouse()->beganOverUI);

    platform.MouseUp({500, 1000});
    platform.RunFrames(1);
    EXPECT_EQ(pointers.Mouse()->phase, P::Ended);
    EXPECT_EQ(pointers.Mouse()->position, Vec2(500, 1000));
    platform.RunFrames(1);
    EXPECT_EQ(pointers.Mouse(), nullptr);
}

TEST_F(PointersTest, AHeldPointerFollowsItsOwnFingerToItsEndWhateverTheOthersDo) {
    HeldPointer held;
    EXPECT_EQ(held.Follow(pointers), std::nullopt);
    platform.TouchDown(5, {100, 100});
    platform.RunFrames(1);
    held.Take(*pointers.Press());
    ASSERT_NE(held.Get(), nullptr);

    platform.TouchDown(6, {900, 900});
    platform.TouchMove(5, {150, 100});
    platform.RunFrames(1);
    EXPECT_EQ(held.Follow(pointers)->position, Vec2(150, 100));
    platform.TouchUp(6, {900, 900});
    platform.RunFrames(1);
    EXPECT_EQ(held.Follow(pointers)->phase, P::Stationary);

    platform.TouchUp(5, {160, 100});
    platform.RunFrames(1);
    const std::optional<Pointer> last = held.Follow(pointers);
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->phase, P::Ended);
    EXPECT_EQ(last->position, Vec2(160, 100));
    EXPECT_EQ(held.Get(), nullptr);  // let go in its last frame
    EXPECT_EQ(held.Follow(pointers), std::nullopt);

    // A finger gone without being seen to lift was taken away: cancelled where it was last.
    held.Take({PointerSource::Touch, 9, P::Moved, {70, 80}});
    const std::optional<Pointer> gone = held.Follow(pointers);
    ASSERT_TRUE(gone.has_value());
    EXPECT_EQ(gone->phase, P::Canceled);
    EXPECT_EQ(gone->position, Vec2(70, 80));
    EXPECT_EQ(held.Get(), nullptr);
}

}  // namespace
}  // namespace rr
