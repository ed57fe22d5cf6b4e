/*
 * Sends raw events to a headless platform and checks what Input reports once a frame has run. The
 * common rule is that a finger, a button or a key shows one change per frame: events that would
 * hide an earlier change wait for a later frame, so quick taps and clicks stay visible. Moves of a
 * held finger are merged instead. A touch that ended or was cancelled is reported for one frame
 * and then leaves the list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/World.h"

namespace rr {
namespace {

struct InputTest : ::testing::Test {
    Engine engine;
    HeadlessPlatform platform{engine};
    Input& input = engine.input();

    // Gathers every entry of the finger, so comparing with a list of one phase also proves that
    // the finger is not listed twice. A finger that is absent gives an empty list.
    std::vector<TouchPhase> PhasesOf(int finger) const {
        std::vector<TouchPhase> phases;
        for (int i = 0; i < input.TouchCount(); ++i) {
            if (input.GetTouch(i).fingerId == finger)
                phases.push_back(input.GetTouch(i).phase);
        }
        return phases;
    }
};

using P = TouchPhase;
using Phases = std::vector<TouchPhase>;

TEST_F(InputTest, ATouchBeginsHoldsStillMovesAndEndsForOneFrame) {
    platform.TouchDown(3, {100, 200});
    platform.RunFrames(1);
    EXPECT_EQ(PhasesOf(3), Phases{P::Began});
    EXPECT_EQ(input.GetTouch(0).position, Vec2(100, 200));

    platform.RunFrames(1);
    EXPECT_EQ(PhasesOf(3), Phases{P::Stationary});
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(0, 0));

    platform.TouchMove(3, {110, 190});
    platform.TouchMove(3, {130, 180});
    platform.RunFrames(1);
    EXPECT_EQ(PhasesOf(3), Phases{P::Moved});
    EXPECT_EQ(input.GetTouch(0).position, Vec2(130, 180));
    // Both moves fall into one frame: the last position counts, and the delta is measured from the
    // previous frame's (100, 200), giving 30 and -20.
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(30, -20));

    platform.TouchMove(3, {130, 180});  // no movement: still stationary
    platform.RunFrames(1);
    EXPECT_EQ(PhasesOf(3), Phases{P::Stationary});

    // The finger lifts away from where it last moved to, and the ended touch must carry the new
    // position.
    platform.TouchUp(3, {140, 180});
    platform.RunFrames(1);
    EXPECT_EQ(PhasesOf(3), Phases{P::Ended});
    EXPECT_EQ(input.GetTouch(0).position, Vec2(140, 180));

    platform.RunFrames(1);
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(InputTest, ACancelledTouchIsReportedOnceThenGone) {
    platform.TouchDown(0, {5, 5});
    // Two frames, so that the touch is past its first phase when the cancel arrives.
    platform.RunFrames(2);
    platform.TouchCancel(0, {5, 5});
    platform.RunFrames(1);
    EXPECT_EQ(PhasesOf(0), Phases{P::Canceled});
    platform.RunFrames(1);
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(InputTest, ATapBetweenTwoFramesIsNotLost) {
    // Down, move and up all arrive before one frame: each frame still shows one change.
    platform.TouchDown(1, {10, 10});
    platform.TouchMove(1, {20, 10});
    platform.TouchUp(1, {20, 10});
    platform.RunFrames(1);
    EXPECT_EQ(PhasesOf(1), Phases{P::Began});
    // Still the point of the press: the move came after it and has to wait along with the release.
    EXPECT_EQ(input.GetTouch(0).position, Vec2(10, 10));
    platform.RunFrames(1);
    EXPECT_EQ(PhasesOf(1), Phases{P::Ended});
    EXPECT_EQ(input.GetTouch(0).position, Vec2(20, 10));
    // The move gets no frame of its own but is folded into the end, so the delta is 20 - 10 = 10.
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(10, 0));
    platform.RunFrames(1);
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(InputTest, FingersKeepTheOrderTheyWentDownInAndTheirOwnPhases) {
    platform.TouchDown(7, {1, 1});
    platform.RunFrames(1);
    platform.TouchDown(2, {2, 2});
    // Sent after the other finger's press, yet both show in the same frame, since one finger's
    // change does not hold back another's.
    platform.TouchMove(7, {3, 3});
    platform.RunFrames(1);
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 7);
    EXPECT_EQ(input.GetTouch(0).phase, P::Moved);
    EXPECT_EQ(input.GetTouch(1).fingerId, 2);
    EXPECT_EQ(input.GetTouch(1).phase, P::Began);
    // With two touches the valid indexes are 0 and 1; the count itself is already out of range.
    EXPECT_THROW(input.GetTouch(2), std::out_of_range);

    // The same finger can go down again once its last touch has been reported ended.
    platform.TouchUp(7, {3, 3});
    // The new press arrives in the same frame as the release, so it waits until the end has been
    // shown.
    platform.TouchDown(7, {9, 9});
    platform.RunFrames(1);
    EXPECT_EQ(PhasesOf(7), Phases{P::Ended});
    platform.RunFrames(1);
    EXPECT_EQ(PhasesOf(7), Phases{P::Began});
    EXPECT_EQ(input.GetTouch(1).fingerId, 7);  // behind finger 2 now
}

TEST_F(InputTest, StrayMovesAndEndsOfFingersThatAreNotDownAreDropped) {
    platform.TouchMove(4, {1, 1});
    platform.TouchUp(4, {1, 1});
    platform.TouchCancel(5, {1, 1});
    platform.RunFrames(1);
    EXPECT_EQ(input.TouchCount(), 0);
    // A real press afterwards must show as a plain beginning, with nothing left over from the
    // stray events.
    platform.TouchDown(4, {2, 2});
    platform.RunFrames(1);
    EXPECT_EQ(PhasesOf(4), Phases{P::Began});
}

TEST_F(InputTest, TheMouseButtonGoesDownIsHeldAndComesUp) {
    platform.MouseMove({50, 60});
    platform.MouseDown({50, 60});
    platform.RunFrames(1);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_FALSE(input.GetMouseButtonUp(0));
    EXPECT_EQ(input.MousePosition(), Vec2(50, 60));

    platform.MouseMove({70, 80});
    platform.RunFrames(1);
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_EQ(input.MousePosition(), Vec2(70, 80));

    platform.MouseUp({70, 80});
    platform.RunFrames(1);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetMouseButton(0));
    platform.RunFrames(1);
    EXPECT_FALSE(input.GetMouseButtonUp(0));

    // Button numbers outside the range answer false and do not throw.
    EXPECT_FALSE(input.GetMouseButton(-1));
    EXPECT_FALSE(input.GetMouseButtonDown(Input::kMouseButtons));
}

TEST_F(InputTest, AClickBetweenTwoFramesShowsItsPressThenItsRelease) {
    platform.MouseDown({10, 10});
    platform.MouseMove({30, 10});
    platform.MouseUp({30, 10});
    platform.RunFrames(1);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    // The pointer is held back with the release: it stays at the press in this frame and reaches
    // (30, 10) in the next, so code reacting to the press sees the place that was clicked.
    EXPECT_EQ(input.MousePosition(), Vec2(10, 10));
    platform.RunFrames(1);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_EQ(input.MousePosition(), Vec2(30, 10));
}

TEST_F(InputTest, KeysReadAsPressedOnlyInTheFrameTheyWentDown) {
    platform.KeyDown(Key::R);
    platform.RunFrames(1);
    EXPECT_TRUE(input.GetKeyDown(Key::R));
    EXPECT_FALSE(input.GetKeyDown(Key::A));

    platform.KeyDown(Key::R);  // the platform's key repeat while held
    platform.RunFrames(1);
    EXPECT_FALSE(input.GetKeyDown(Key::R));

    // Released and pressed again between two frames: pressed in this frame and the next.
    platform.KeyUp(Key::R);
    platform.KeyDown(Key::R);
    platform.KeyUp(Key::R);
    platform.KeyDown(Key::R);
    platform.RunFrames(1);
    // The four events contain two presses and a frame takes one of them, which leaves none for the
    // third frame.
    EXPECT_TRUE(input.GetKeyDown(Key::R));
    platform.RunFrames(1);
    EXPECT_TRUE(input.GetKeyDown(Key::R));
    platform.RunFrames(1);
    EXPECT_FALSE(input.GetKeyDown(Key::R));
}

TEST_F(InputTest, FrameHooksSeeTheFramesInput) {
    struct Reader : Component {
        std::vector<bool> seen;
        // Records what a component sees from inside the frame, where game code reads the input,
        // and not after the frame has finished.
        void OnFrame() override { seen.push_back(Engine::Current().input().GetKeyDown(Key::D)); }
    };
    auto& reader = engine.world().CreateScene("T").CreateObject("r").AddComponent<Reader>();
    platform.RunFrames(1);
    platform.KeyDown(Key::D);
    platform.RunFrames(2);
    // The key goes down after the first frame. The second entry is true only if the waiting events
    // are taken in before the hooks run; otherwise the press would show up late.
    EXPECT_EQ(reader.seen, (std::vector<bool>{false, true, false}));
}

}  // namespace
}  // namespace rr
