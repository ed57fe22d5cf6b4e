#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/camera/Camera.h"
#include "engine/input/Pointers.h"
#include "engine/physics/PointerRouter.h"

namespace rr {
namespace {

std::vector<std::string> trace;

struct PointerRecorder : Component {
    void OnPointerPress() override { trace.push_back("press " + gameObject().Name()); }
    void OnPointerRelease() override { trace.push_back("release " + gameObject().Name()); }
};

using Trace = std::vector<std::string>;

// The game's view: the camera in front of the board looking along +z, an item on the board,
// a pin beside it and the "Input" surface behind both.
struct PointerRoutingTest : test::PhysicsFixture {
    Camera& camera = Object({0, 0, -10}, "camera").AddComponent<Camera>();
    Collider& item = Named(Box({0, 0, 0}, {1, 1, 1}), "item");
    Collider& pin = Named(Capsule({3, 0, 0}, 0.3f, 1.0f, CapsuleCollider::Axis::Z), "pin");
    Collider& surface = Named(Box({0, 0, 2}, {40, 40, 0.1f}), "surface");

    PointerRoutingTest() { trace.clear(); }

    Collider& Named(Collider& collider, const char* name) {
        collider.gameObject().SetName(name);
        collider.gameObject().AddComponent<PointerRecorder>();
        return collider;
    }
    Vec2 ScreenOf(const Collider& c) const {
        return Vec2(camera.WorldToScreenPoint(c.WorldCenter()));
    }
};

TEST_F(PointerRoutingTest, APressGoesToTheNearestColliderAndItsReleaseToTheSameObject) {
    platform.TouchDown(0, ScreenOf(item));
    platform.RunFrames(1);
    EXPECT_EQ(trace, Trace{"press item"});
    EXPECT_EQ(engine.pointerRouter().Pressed(), &item.gameObject());

    // Dragged over the pin and let go there: the item hears the release.
    platform.MoveFinger(0, ScreenOf(item), ScreenOf(pin), 5);
    platform.TouchUp(0, ScreenOf(pin));
    platform.RunFrames(1);
    EXPECT_EQ(trace, (Trace{"press item", "release item"}));
    EXPECT_EQ(engine.pointerRouter().Pressed(), nullptr);

    // Beside every item the surface behind them takes the press; triggers take presses too.
    pin.isTrigger = true;
    platform.Drag(0, ScreenOf(pin), ScreenOf(pin), 0);
    platform.Drag(0, {100, 100}, {100, 100}, 0);
    EXPECT_EQ(trace, (Trace{"press item", "release item", "press pin", "release pin",
                            "press surface", "release surface"}));
}

TEST_F(PointerRoutingTest, AColliderOfHigherPressPriorityBehindAnotherTakesThePress) {
    // A handle on the board behind the item, smaller than it.
    Collider& handle = Named(Box({0, 0, 0.8f}, {0.5f, 0.5f, 0.5f}), "handle");
    handle.pressPriority = 1;
    platform.Drag(0, ScreenOf(item), ScreenOf(item), 0);
    // Beside the handle the item in front is pressed; of equal priorities the nearest wins.
    const Vec2 corner = Vec2(camera.WorldToScreenPoint({0.45f, 0.45f, -0.5f}));
    platform.Drag(0, corner, corner, 0);
    item.pressPriority = 1;
    platform.Drag(0, ScreenOf(item), ScreenOf(item), 0);
    EXPECT_EQ(trace, (Trace{"press handle", "release handle", "press item", "release item",
                            "press item", "release item"}));
}

TEST_F(PointerRoutingTest, PressesOverTheUIAreLeftToTheUI) {
    const Vec2 itemPoint = ScreenOf(item);
    engine.pointers().isOverUI = [itemPoint](Vec2 p) { return glm::distance(p, itemPoint) < 50; };
    platform.Drag(0, itemPoint, ScreenOf(pin), 3);
    EXPECT_EQ(trace, Trace{});

    // A press beside the UI works, and a release over it still reaches the pressed object.
    platform.Drag(0, ScreenOf(pin), itemPoint, 3);
    EXPECT_EQ(trace, (Trace{"press pin", "release pin"}));
}

TEST_F(PointerRoutingTest, TheMouseButtonPressesAndReleasesLikeAFinger) {
    platform.MouseDown(ScreenOf(pin));
    platform.RunFrames(1);
    platform.MouseMove(ScreenOf(item));
    platform.RunFrames(1);
    platform.MouseUp(ScreenOf(item));
    platform.RunFrames(1);
    EXPECT_EQ(trace, (Trace{"press pin", "release pin"}));
}

TEST_F(PointerRoutingTest, OnePointerIsFollowedAtATime) {
    platform.TouchDown(4, ScreenOf(item));
    platform.RunFrames(1);
    platform.TouchDown(5, ScreenOf(pin));  // a second finger while the first is held
    platform.MouseDown(ScreenOf(pin));
    platform.RunFrames(1);
    platform.TouchUp(5, ScreenOf(pin));
    platform.MouseUp(ScreenOf(pin));
    platform.RunFrames(1);
    EXPECT_EQ(trace, Trace{"press item"});

    platform.TouchCancel(4, ScreenOf(item));  // a cancelled touch ends the press too
    platform.RunFrames(1);
    EXPECT_EQ(trace, (Trace{"press item", "release item"}));
}

struct CancelRecorder : PointerRecorder {
    void OnPointerCancel() override { trace.push_back("cancel " + gameObject().Name()); }
};

TEST_F(PointerRoutingTest, ACancelledTouchIsNoReleaseToAnObjectThatUndoesItsPress) {
    item.gameObject().AddComponent<CancelRecorder>();
    platform.TouchDown(0, ScreenOf(item));
    platform.RunFrames(1);
    platform.TouchCancel(0, ScreenOf(pin));
    platform.RunFrames(1);
    // The plain recorder ends its press as on a release; the other one hears the cancel.
    EXPECT_EQ(trace, (Trace{"press item", "press item", "release item", "cancel item"}));
    EXPECT_EQ(engine.pointerRouter().Pressed(), nullptr);
    // The next touch presses again, and its lift is a release.
    platform.Drag(0, ScreenOf(pin), ScreenOf(pin), 0);
    EXPECT_EQ(trace.back(), "release pin");
}

TEST_F(PointerRoutingTest, APressedObjectMayGoAwayAndWithoutACameraNothingIsPressed) {
    platform.TouchDown(0, ScreenOf(item));
    platform.RunFrames(1);
    Component::Destroy(item.gameObject());
    platform.RunFrames(1);
    platform.TouchUp(0, {0, 0});
    platform.RunFrames(1);
    EXPECT_EQ(trace, Trace{"press item"});

    camera.SetEnabled(false);
    platform.Drag(0, {540, 960}, {540, 960}, 0);
    EXPECT_EQ(trace, Trace{"press item"});
}

}  // namespace
}  // namespace rr
