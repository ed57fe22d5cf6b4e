/*
 * Checks how rectangles on a canvas follow from anchors, pivot, size and scale, with y growing
 * upwards. The fixture builds an engine with one canvas of 1000 by 2000 pixels, and Element adds
 * rectangles to it or to another element. Tests change the layout and compare ScreenRect, in
 * screen pixels, with corners worked out by hand. Only the safe area needs engine ticks; the other
 * changes are visible at the next read.
 */
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/camera/Screen.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"

namespace rr {
namespace {

class LayoutTest : public ::testing::Test {
protected:
    LayoutTest() : scene(engine.world().CreateScene("UI")) {
        canvasObject = &scene.CreateObject("canvas");
        canvas = &canvasObject->AddComponent<Canvas>();
        canvas->SetPixelSize({1000, 2000});
    }

    // Without a parent the element goes directly under the canvas.
    RectTransform& Element(GameObject* parent = nullptr) {
        return scene.CreateObject("element", parent ? parent : canvasObject)
            .AddComponent<RectTransform>();
    }

    // Declared before the scene, since members are initialised in this order and the constructor
    // gets the scene from the engine.
    Engine engine;
    Scene& scene;
    GameObject* canvasObject;
    Canvas* canvas;
};

void ExpectRect(const Rect& r, Vec2 min, Vec2 max) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3f);
    EXPECT_NEAR(r.min.y, min.y, 1e-3f);
    EXPECT_NEAR(r.max.x, max.x, 1e-3f);
    EXPECT_NEAR(r.max.y, max.y, 1e-3f);
}

TEST_F(LayoutTest, PlacesElementsByAnchorsPivotAndSize) {
    // The size is the anchors' span plus sizeDelta, and anchored is the pivot's offset from the
    // anchor. In the fourth case the span of 1000 less 20 gives a width of 980, centred on 500:
    // from 10 to 990.
    struct Case {
        Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
        Vec2 min, max;
    };
    const Case cases[] = {
        // centred
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}, {400, 950}, {600, 1050}},
        // top-right corner, pivot at its bottom-left
        {{1, 1}, {1, 1}, {0, 0}, {200, 100}, {-200, -100}, {800, 1900}, {1000, 2000}},
        // bottom-centre, pivot at its bottom, lifted by 50
        {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {300, 80}, {0, 50}, {350, 50}, {650, 130}},
        // stretched over the canvas, 10 pixels in from every edge
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}, {10, 10}, {990, 1990}},
        // stretched across the top, 100 high
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, 100}, {0, 0}, {0, 1900}, {1000, 2000}},
    };
    for (const Case& c : cases) {
        RectTransform& e = Element();
        e.SetAnchors(c.anchorMin, c.anchorMax);
        e.SetPivot(c.pivot);
        e.SetSizeDelta(c.sizeDelta);
        e.SetAnchoredPosition(c.anchored);
        ExpectRect(e.ScreenRect(), c.min, c.max);
        EXPECT_NEAR(e.AnchoredPosition().x, c.anchored.x, 1e-3f);
        EXPECT_NEAR(e.AnchoredPosition().y, c.anchored.y, 1e-3f);
    }
}

TEST_F(LayoutTest, ChildrenAnchorToTheirParentAndScaleWithIt) {
    RectTransform& panel = Element();
    panel.SetSizeDelta({400, 200});
    panel.SetAnchoredPosition({0, 0});  // centred: (300, 900) to (700, 1100)
    RectTransform& icon = Element(&panel.gameObject());
    icon.SetAnchor({1, 0});
    icon.SetPivot({1, 0});
    icon.SetSizeDelta({50, 50});
    icon.SetAnchoredPosition({-10, 10});
    // The panel's bottom-right corner is (700, 900). The offset puts the icon's pivot, its own
    // bottom-right corner, at (690, 910), and its 50 by 50 extends left and up from there.
    ExpectRect(icon.ScreenRect(), {640, 910}, {690, 960});
    panel.transform().SetLocalScale(Vec3(2.0f));  // about the panel's pivot at (500, 1000)
    ExpectRect(panel.ScreenRect(), {100, 800}, {900, 1200});
    // Distances from (500, 1000) double: the right edge goes from 690 to 500 + 2 * 190 = 880, the
    // bottom from 910 to 1000 - 2 * 90 = 820.
    ExpectRect(icon.ScreenRect(), {780, 820}, {880, 920});
}

TEST_F(LayoutTest, MovingTheTransformMovesTheElement) {
    RectTransform& coin = Element();
    coin.SetSizeDelta({20, 20});
    coin.transform().SetPosition({100, 300, 0});  // screen pixels under the canvas
    ExpectRect(coin.ScreenRect(), {90, 290}, {110, 310});
    // Counted from the anchor at the canvas's centre, (500, 1000): 100 - 500 and 300 - 1000.
    EXPECT_EQ(coin.AnchoredPosition(), Vec2(-400, -700));
}

TEST_F(LayoutTest, AScaledCanvasFitsItsReferenceLayoutOnAnyScreenInScreenPixels) {
    canvas->SetReferenceResolution({1080, 1920});
    canvas->SetPixelSize({540, 1170});  // a taller phone at half the width
    // The width gives 540 / 1080 = 0.5 and the height 1170 / 1920, about 0.61; the smaller one is
    // used, so the reference layout fits both ways.
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
    // Reads back in canvas units, not the pixels that were set: 540 / 0.5 by 1170 / 0.5.
    EXPECT_EQ(canvas->PixelSize(), Vec2(1080, 2340));
    RectTransform& button = Element();
    button.SetAnchor({0.5f, 0});
    button.SetSizeDelta({400, 200});
    button.SetAnchoredPosition({0, 150});
    // In canvas units the button spans 340 to 740 by 50 to 250; half of that is its place on the
    // screen.
    ExpectRect(button.ScreenRect(), {170, 25}, {370, 125});
    // Resizing keeps the layout in canvas units.
    canvas->SetPixelSize({1080, 1920});
    ExpectRect(button.ScreenRect(), {340, 50}, {740, 250});
    EXPECT_EQ(button.AnchoredPosition(), Vec2(0, 150));
}

TEST_F(LayoutTest, ASafeAreaKeepsItsElementsClearOfTheScreensInsets) {
    engine.screen().SetSize(1000, 2000);          // the canvas's size, so the frame keeps it
    canvas->SetReferenceResolution({500, 1000});  // half the screen: two pixels a unit
    auto& safe = Element();
    safe.gameObject().AddComponent<SafeArea>();
    RectTransform& bar = Element(&safe.gameObject());
    bar.SetAnchors({0, 1}, {1, 1});
    bar.SetPivot({0.5f, 1});
    bar.SetSizeDelta({0, 100});
    bar.SetAnchoredPosition({0, 0});
    // In the order left, bottom, right, top: the area left over runs from (10, 40) to (1000 - 30,
    // 2000 - 120).
    engine.screen().SetSafeInsets({10, 40, 30, 120});
    // The new insets reach the element during a tick, so the rectangles are read only after it.
    engine.Tick(0.02f);
    ExpectRect(safe.ScreenRect(), {10, 40}, {970, 1880});
    // The bar's height of 100 units is 200 pixels, measured down from the safe top at 1880.
    ExpectRect(bar.ScreenRect(), {10, 1680}, {970, 1880});
    engine.screen().SetSafeInsets(Vec4(0.0f));
    engine.Tick(0.02f);
    ExpectRect(bar.ScreenRect(), {0, 1800}, {1000, 2000});
}

TEST_F(LayoutTest, KeepsAnchoredPositionsWhenTheCanvasIsResized) {
    RectTransform& counter = Element();
    counter.SetAnchor({1, 1});
    counter.SetSizeDelta({100, 50});
    counter.SetAnchoredPosition({-60, -40});
    RectTransform& label = Element(&counter.gameObject());
    label.SetAnchors({0, 0}, {1, 1});
    label.SetSizeDelta({0, 0});
    canvas->SetPixelSize({500, 800});
    // The centre stays 60 left of and 40 below the new corner (500, 800), at (440, 760), with half
    // of 100 by 50 on each side.
    ExpectRect(counter.ScreenRect(), {390, 735}, {490, 785});
    // Stretched over its parent with no size of its own to add, the label matches the counter
    // exactly.
    ExpectRect(label.ScreenRect(), {390, 735}, {490, 785});
    EXPECT_EQ(counter.AnchoredPosition(), Vec2(-60, -40));
}

TEST_F(LayoutTest, TextCountsItsLinesAtItsElementsWidth) {
    RectTransform& rect = Element();
    rect.SetSizeDelta({100, 50});
    Text& text = rect.gameObject().AddComponent<Text>();
    text.fontSize = 20.0f;  // 10 pixels a character: 10 to a line
    text.text = "one two three four";
    // "one two" takes 7 characters and "three" would make it 13, so it wraps; "three four" fills
    // the second line with exactly 10.
    EXPECT_EQ(text.LineCount(), 2);
    rect.SetSizeDelta({0, 50});  // no width: no wrapping
    EXPECT_EQ(text.LineCount(), 1);
}

}  // namespace
}  // namespace rr
