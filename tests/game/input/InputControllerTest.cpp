/*
 * Feeds touches and mouse input through a headless platform and compares the signals an input
 * controller raises with an expected list. The fixture adds one listener per signal, and all four
 * append to the same list, so the order across signals is checked as well as the positions. Input
 * given between frames is seen at the next RunFrames, so the way calls are grouped around it
 * decides which phase is reported.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/input/InputController.h"

namespace rr::game {
namespace {

struct Heard {
    std::string signal;
    Vec3 position;
    // Positions are compared exactly, with no tolerance, so expected values must be the same float
    // literals that went in.
    bool operator==(const Heard&) const = default;
};

void PrintTo(const Heard& h, std::ostream* os) {
    *os << h.signal << "(" << h.position.x << ", " << h.position.y << ", " << h.position.z << ")";
}

// An input controller alone in a scene, with every signal written down.
struct InputControllerTest : ::testing::Test {
    Engine engine;
    HeadlessPlatform platform{engine};
    InputController* input = nullptr;
    std::vector<Heard> heard;

    InputControllerTest() {
        Scene& scene = engine.world().CreateScene("Input");
        input = &scene.CreateObject("InputController").AddComponent<InputController>();
        Listen(input->onTouchStarted, "started");
        Listen(input->onTouchMove, "move");
        Listen(input->onTouchStationary, "stationary");
        Listen(input->onTouchEnded, "ended");
        // A bar of UI along the top of the screen, 120 pixels high.
        GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& bar = scene.CreateObject("Bar", &canvas);
        auto& rect = bar.AddComponent<RectTransform>();
        // Anchor and pivot are both the middle of the top edge, so the bar hangs down from it; the
        // tests use y = 1850 as a point on it.
        rect.SetAnchor({0.5f, 1.0f});
        rect.SetPivot({0.5f, 1.0f});
        rect.SetSizeDelta({1080.0f, 120.0f});
        rect.SetAnchoredPosition({0.0f, 0.0f});
        bar.AddComponent<Image>();
        // One frame without input before the test's own. It must leave the list empty, since tests
        // compare the list as a whole.
        platform.RunFrames(1);
    }

    void Listen(Vec3Signal& signal, std::string name) {
        signal.AddListener([this, name](Vec3 p) { heard.push_back({name, p}); });
    }
};

TEST_F(InputControllerTest, OneFingerRaisesEachPhaseAtItsScreenPointWithZeroDepth) {
    platform.TouchDown(0, {100, 200});
    platform.RunFrames(2);
    platform.TouchMove(0, {120, 240});
    platform.RunFrames(1);
    platform.TouchUp(0, {120, 240});
    platform.RunFrames(2);

    const std::vector<Heard> expected = {{"started", {100, 200, 0}},
                                         {"stationary", {100, 200, 0}},
                                         {"move", {120, 240, 0}},
                                         {"ended", {120, 240, 0}}};
    EXPECT_EQ(heard, expected);
}

// Both fingers come down before the same frame and lift before the same frame, so the controller
// never meets one finger alone.
TEST_F(InputControllerTest, TwoFingersAreIgnoredInEveryPhase) {
    platform.TouchDown(0, {100, 200});
    platform.TouchDown(1, {300, 400});
    platform.RunFrames(2);
    platform.TouchMove(0, {110, 200});
    platform.TouchMove(1, {310, 400});
    platform.RunFrames(1);
    platform.TouchUp(0, {110, 200});
    platform.TouchUp(1, {310, 400});
    platform.RunFrames(1);

    EXPECT_TRUE(heard.empty());
}

// A listener must therefore cope with a move that no start came before.
TEST_F(InputControllerTest, ATouchThatBeginsOnTheUIRaisesNoStartButItsMovesAreRead) {
    platform.TouchDown(0, {500, 1850});
    platform.RunFrames(1);
    EXPECT_TRUE(heard.empty());

    platform.TouchMove(0, {500, 1000});
    platform.RunFrames(1);
    const std::vector<Heard> expected = {{"move", {500, 1000, 0}}};
    EXPECT_EQ(heard, expected);
}

TEST_F(InputControllerTest, ACancelledTouchRaisesNothing) {
    platform.TouchDown(0, {100, 200});
    platform.RunFrames(1);
    heard.clear();
    platform.TouchCancel(0, {100, 200});
    platform.RunFrames(2);
    EXPECT_TRUE(heard.empty());
}

TEST_F(InputControllerTest, MouseClickGivesStartedStationaryWhileHeldAndEnded) {
    platform.MouseDown({40, 50});
    platform.RunFrames(3);
    // Less than a thousandth of a pixel is holding still; a hundredth is a move.
    platform.MouseMove({40.0005f, 50});
    platform.RunFrames(1);
    platform.MouseMove({40.0105f, 50});
    platform.RunFrames(1);
    platform.MouseUp({40.0105f, 50});
    platform.RunFrames(2);

    // The frame at 40.0005 is still stationary but carries the new position, not the one pressed
    // at; the step of 0.01 after it counts as a move. The second frame after the release adds
    // nothing.
    const std::vector<Heard> expected = {
        {"started", {40, 50, 0}},    {"stationary", {40, 50, 0}},
        {"stationary", {40, 50, 0}}, {"stationary", {40.0005f, 50, 0}},
        {"move", {40.0105f, 50, 0}}, {"ended", {40.0105f, 50, 0}},
    };
    EXPECT_EQ(heard, expected);
}

TEST_F(InputControllerTest, AMousePressOnTheUIIsLeftToTheUIAndKeepsThePreviousPosition) {
    platform.MouseMove({10, 10});
    platform.RunFrames(1);
    platform.MouseDown({500, 1850});
    platform.RunFrames(1);
    EXPECT_TRUE(heard.empty());
    // The press left the stored position at (10, 10), so the next frame finds a jump to (500,
    // 1850) and reports a move although the mouse stayed still.
    EXPECT_EQ(input->previousMousePosition, Vec3(10, 10, 0));

    // Held on, the button is read as usual: it moved since the last stored position.
    platform.RunFrames(1);
    const std::vector<Heard> expected = {{"move", {500, 1850, 0}}};
    EXPECT_EQ(heard, expected);
}

}  // namespace
}  // namespace rr::game
