/*
 * Checks which UI element a screen position hits and what a press, drag and release do to it. The
 * fixture builds a canvas of 1000 by 2000 pixels with helpers that place elements by their
 * bottom-left corner. Tests either ask the static UI queries about a point or drive a UIPointer
 * through Press, Drag and Release in that order, then look at click counters, the joystick reading
 * or the scrolled content. Hits depend on creation order, since an element or canvas created later
 * lies over an earlier one where they overlap.
 */
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIPointer.h"

namespace rr {
namespace {

class PointerTest : public ::testing::Test {
protected:
    PointerTest() : scene(engine.world().CreateScene("UI")) {
        canvasObject = &scene.CreateObject("canvas");
        canvasObject->AddComponent<Canvas>().SetPixelSize({1000, 2000});
    }

    // An element whose bottom-left corner is at `min`, under the canvas or a parent.
    GameObject& Element(Vec2 min, Vec2 size, GameObject* parent = nullptr) {
        GameObject& object = scene.CreateObject("element", parent ? parent : canvasObject);
        RectTransform& rect = object.AddComponent<RectTransform>();
        // With the pivot in the bottom-left corner, the transform position set below is that
        // corner itself, in screen pixels under this canvas and for nested elements as well.
        rect.SetPivot({0, 0});
        rect.SetSizeDelta(size);
        object.transform().SetPosition({min, 0});
        return object;
    }
    // The listener keeps a reference to the caller's counter, so the counter has to outlive any
    // click on the button.
    Button& ButtonElement(Vec2 min, Vec2 size, int& clicks, GameObject* parent = nullptr) {
        GameObject& object = Element(min, size, parent);
        object.AddComponent<Image>();
        Button& button = object.AddComponent<Button>();
        button.onClick.AddListener([&clicks] { ++clicks; });
        return button;
    }

    Engine engine;
    Scene& scene;
    GameObject* canvasObject;
};

TEST_F(PointerTest, FindsTheTopmostTarget) {
    int clicksA = 0;
    int clicksB = 0;
    Button& a = ButtonElement({100, 100}, {200, 200}, clicksA);
    Button& b = ButtonElement({200, 200}, {200, 200}, clicksB);  // later: over a
    // The first button covers 100 to 300 and the second 200 to 400 on both axes. The first point
    // lies in the first button alone, the next in both, the last in neither.
    EXPECT_EQ(UI::ButtonAt({150, 150}), &a);
    EXPECT_EQ(UI::ButtonAt({250, 250}), &b);
    EXPECT_EQ(UI::ButtonAt({50, 50}), nullptr);

    // A child image of a button clicks the button; an image without a button blocks it.
    GameObject& label = Element({120, 120}, {20, 20}, &a.gameObject());
    label.AddComponent<Image>();
    EXPECT_EQ(UI::ButtonAt({125, 125}), &a);
    GameObject& cover = Element({0, 0}, {140, 140});
    Image& coverImage = cover.AddComponent<Image>();
    // The cover has no button but still stops the pointer, so no button is found although the
    // pointer is over the UI.
    EXPECT_EQ(UI::ButtonAt({125, 125}), nullptr);
    EXPECT_TRUE(UI::IsPointerOverUI({125, 125}));

    // Transparent to the pointer: not a raycast target, inactive, or on an inactive canvas.
    coverImage.raycastTarget = false;
    EXPECT_EQ(UI::ButtonAt({125, 125}), &a);
    b.gameObject().SetActive(false);
    EXPECT_EQ(UI::ButtonAt({250, 250}), &a);
    // Switching off the canvas object is enough to take everything below it out of the hit test,
    // including the button that is itself still active.
    canvasObject->SetActive(false);
    EXPECT_FALSE(UI::IsPointerOverUI({150, 150}));
}

TEST_F(PointerTest, AnEnabledImageThatIsARaycastTargetAButtonOrAJoystickTakesThePointer) {
    struct Case {
        const char* name;
        void (*make)(GameObject&);
        bool takes;
    };
    // What takes the pointer is an enabled component, not the rectangle. A button that is not
    // interactable still takes it, so a press there does not fall through to what lies beneath,
    // whereas a disabled one lets it pass. The last case makes sure that two components that each
    // let the pointer pass do so together as well.
    const Case cases[] = {
        {"bare rectangle", [](GameObject&) {}, false},
        {"image", [](GameObject& o) { o.AddComponent<Image>(); }, true},
        {"image, no raycast target",
         [](GameObject& o) { o.AddComponent<Image>().raycastTarget = false; }, false},
        {"disabled image", [](GameObject& o) { o.AddComponent<Image>().SetEnabled(false); }, false},
        {"button alone", [](GameObject& o) { o.AddComponent<Button>(); }, true},
        {"button, not interactable",
         [](GameObject& o) { o.AddComponent<Button>().interactable = false; }, true},
        {"disabled button", [](GameObject& o) { o.AddComponent<Button>().SetEnabled(false); },
         false},
        {"joystick", [](GameObject& o) { o.AddComponent<FloatingJoystick>(); }, true},
        {"disabled joystick",
         [](GameObject& o) { o.AddComponent<FloatingJoystick>().SetEnabled(false); }, false},
        {"disabled button on a passive image",
         [](GameObject& o) {
             o.AddComponent<Image>().raycastTarget = false;
             o.AddComponent<Button>().SetEnabled(false);
         },
         false},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        c.make(Element({x, 0}, {50, 50}));
        // Elements are 50 wide and 100 apart, so the centre of one is never covered by another and
        // earlier cases cannot influence later ones.
        EXPECT_EQ(UI::IsPointerOverUI({x + 25.0f, 25.0f}), c.takes) << c.name;
        x += 100.0f;
    }
}

TEST_F(PointerTest, LaterCanvasesLieOverEarlierOnes) {
    int first = 0;
    int second = 0;
    ButtonElement({0, 0}, {100, 100}, first);
    GameObject& overlay = scene.CreateObject("overlay");
    overlay.AddComponent<Canvas>().SetPixelSize({1000, 2000});
    Button& top = ButtonElement({50, 50}, {100, 100}, second, &overlay);
    // The point lies inside both buttons; the canvas created later decides.
    EXPECT_EQ(UI::ButtonAt({75, 75}), &top);
}

TEST_F(PointerTest, ClicksOnlyWhenInteractableEnabledAndActive) {
    int clicks = 0;
    Button& button = ButtonElement({0, 0}, {100, 100}, clicks);
    // Click reports whether the click went through. Of the four calls just this one does, which
    // the count at the end confirms.
    EXPECT_TRUE(button.Click());
    button.interactable = false;
    EXPECT_FALSE(button.Click());
    button.interactable = true;
    button.SetEnabled(false);
    EXPECT_FALSE(button.Click());
    button.SetEnabled(true);
    button.gameObject().SetActive(false);
    EXPECT_FALSE(button.Click());
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, PressAndReleaseOnTheSameButtonClickIt) {
    int clicksA = 0;
    int clicksB = 0;
    ButtonElement({0, 0}, {100, 100}, clicksA);
    ButtonElement({200, 0}, {100, 100}, clicksB);
    UIPointer pointer;
    EXPECT_TRUE(pointer.Press({50, 50}));
    // The release point differs from the press point. Staying on the same button is what counts,
    // not staying still.
    pointer.Release({60, 60});
    EXPECT_EQ(clicksA, 1);
    pointer.Press({50, 50});  // slides off onto the other button
    pointer.Release({250, 50});
    EXPECT_FALSE(pointer.Press({500, 500}));  // over nothing
    // A release over a button clicks nothing when the press before it did not start there.
    pointer.Release({250, 50});
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 0);
}

TEST_F(PointerTest, ButtonGraphicIsItsTargetOrItsOwnImage) {
    int clicks = 0;
    Button& button = ButtonElement({0, 0}, {100, 100}, clicks);
    // With no target set, the image on the button's own object is used. The explicit target then
    // takes precedence, although that image still exists.
    EXPECT_EQ(button.Graphic(), button.GetComponent<Image>());
    Image& icon = Element({0, 0}, {10, 10}, &button.gameObject()).AddComponent<Image>();
    button.targetGraphic = icon;
    EXPECT_EQ(button.Graphic(), &icon);
}

// Adds a joystick to the pointer fixture: a touch area across the lower 800 pixels of the canvas,
// with a background element as its child.
class JoystickTest : public PointerTest {
protected:
    JoystickTest() {
        // Built as a scene is, so that the joystick comes to life with its base set.
        engine.world().Build([&] {
            GameObject& area = Element({0, 0}, {1000, 800});
            // Fully transparent, so the area shows nothing while presses on it still reach the
            // joystick.
            area.AddComponent<Image>().color.a = 0.0f;
            joystick = &area.AddComponent<FloatingJoystick>();
            // The drag distance in pixels that counts as full deflection: with 100, a drag of 50
            // reads 0.5.
            joystick->radius = 100.0f;
            base = &Element({0, 0}, {200, 200}, &area);
            joystick->background = base->GetComponent<RectTransform>();
        });
    }

    FloatingJoystick* joystick;
    GameObject* base;
};

TEST_F(JoystickTest, AppearsWhereTheFingerGoesDownAndReadsTheDrag) {
    // The background stays hidden until a finger goes down, and is hidden again on release.
    EXPECT_FALSE(base->ActiveSelf());
    UIPointer pointer;
    ASSERT_TRUE(pointer.Press({400, 300}));
    EXPECT_TRUE(base->ActiveSelf());
    EXPECT_EQ(Vec2(base->transform().Position()), Vec2(400, 300));
    // The touch point becomes the centre, so a press without a drag reads zero wherever it lands.
    EXPECT_EQ(joystick->Horizontal(), 0.0f);
    pointer.Drag({450, 250});  // half the radius right and down
    EXPECT_FLOAT_EQ(joystick->Horizontal(), 0.5f);
    EXPECT_FLOAT_EQ(joystick->Vertical(), -0.5f);
    pointer.Drag({700, 300});  // beyond the radius: full deflection
    // The finger is 300 pixels away, three times the radius, and the reading is limited to 1.
    EXPECT_FLOAT_EQ(joystick->Horizontal(), 1.0f);
    EXPECT_FLOAT_EQ(joystick->Vertical(), 0.0f);
    pointer.Release({700, 300});
    EXPECT_FALSE(joystick->IsHeld());
    EXPECT_EQ(joystick->Direction(), Vec2(0.0f));
    EXPECT_FALSE(base->ActiveSelf());
}

TEST_F(JoystickTest, SnapsEachAxisToEightDirections) {
    joystick->snapX = true;
    joystick->snapY = true;
    struct Case {
        Vec2 drag;
        float h, v;
    };
    // The direction of the drag decides, and a small sideways share is dropped. (-20, -40) leans
    // about 27 degrees from the vertical and counts as a diagonal; (-40, -10) is about 14 degrees
    // from the horizontal and counts as straight left. A snapped axis reads -1, 0 or 1 however
    // short the drag.
    const Case cases[] = {
        {{30, 5}, 1, 0},     {{30, 30}, 1, 1}, {{-5, 40}, 0, 1},   {{-20, -40}, -1, -1},
        {{-40, -10}, -1, 0}, {{0, 0}, 0, 0},   {{10, -60}, 0, -1},
    };
    for (const Case& c : cases) {
        // The joystick is called directly here, without a UIPointer. Each case goes down and up
        // again so that it starts from a fresh centre.
        joystick->PointerDown({500, 400});
        joystick->Drag(Vec2(500, 400) + c.drag);
        EXPECT_EQ(joystick->Horizontal(), c.h) << c.drag.x << "," << c.drag.y;
        EXPECT_EQ(joystick->Vertical(), c.v) << c.drag.x << "," << c.drag.y;
        // Snapping a reading that is already snapped must leave it unchanged.
        EXPECT_EQ(joystick->Snap(joystick->Horizontal(), FloatingJoystick::Axis::Horizontal), c.h);
        joystick->PointerUp();
    }
}

TEST_F(PointerTest, ADragInAScrollViewMovesItsContentWithinItsRangeAndATapStillClicks) {
    // A viewport 400 high at (100, 100); a content 1000 high anchored to its top.
    GameObject& viewport = Element({100, 100}, {600, 400});
    viewport.AddComponent<Image>();
    GameObject& contentObject = scene.CreateObject("content", &viewport);
    auto& content = contentObject.AddComponent<RectTransform>();
    content.SetAnchor({0.5f, 1.0f});
    content.SetPivot({0.5f, 1.0f});
    content.SetSizeDelta({600, 1000});
    content.SetAnchoredPosition({0, 0});
    auto& scroll = viewport.AddComponent<ScrollRect>();
    scroll.content = &content;
    int clicks = 0;
    ButtonElement({150, 450}, {100, 40}, clicks, &contentObject);
    // The part of the content that does not fit: 1000 - 400 = 600.
    EXPECT_EQ(scroll.ScrollRange(), 600.0f);

    UIPointer pointer;
    // The move is split into two drags, so the scroll view has to add up successive moves. The
    // ASSERT inside leaves just this lambda on failure; the test itself goes on.
    const auto drag = [&](Vec2 from, Vec2 to) {
        ASSERT_TRUE(pointer.Press(from));
        pointer.Drag((from + to) * 0.5f);
        pointer.Drag(to);
        pointer.Release(to);
    };
    // The content follows the finger: 250 pixels up raises its anchored position by 250.
    drag({400, 200}, {400, 450});
    EXPECT_EQ(content.AnchoredPosition().y, 250.0f);
    // Another 380 pixels would lead to 630, so the position is held at 600.
    drag({400, 110}, {400, 490});  // stops at the content's end
    EXPECT_EQ(content.AnchoredPosition().y, 600.0f);
    // One drag covers 390 pixels and gets from 600 to 210, so a second one is needed to run into
    // the limit at 0.
    drag({400, 490}, {400, 100});
    drag({400, 490}, {400, 100});  // and at its top
    EXPECT_EQ(content.AnchoredPosition().y, 0.0f);

    // The button moves with the content and is back at its first place, 450 to 490 high, because
    // the content was scrolled back to its top.
    ASSERT_TRUE(pointer.Press({200, 470}));
    pointer.Drag({200, 400});  // a press on a button is the button's: nothing scrolls
    // The finger left the button during the drag but is over it again on release, which still
    // makes a click.
    pointer.Release({200, 470});
    EXPECT_EQ(content.AnchoredPosition().y, 0.0f);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace rr
