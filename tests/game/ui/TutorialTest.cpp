/*
 * Follows the tutorial's hand over time and checks its position, scale and visibility. The fixture
 * builds a small scene by hand and runs one frame, so the tutorial has started before a test calls
 * it. Tests then show a drag or a pulse, run frames to given moments and compare the hand with
 * points projected through the same camera. Hiding must end the animation and bring back the scale
 * the hand had at the start.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "engine/app/Engine.h"
#include "engine/camera/Camera.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/Tutorial.h"

namespace rr::game {
namespace {

// A camera over the board and a hand on a screen overlay, the hand at scale 2, pressed at 1.5
// times that. Frames are 0.05 s long.
struct TutorialTest : ::testing::Test {
    Engine engine;
    HeadlessPlatform platform{engine};
    Scene& scene = engine.world().CreateScene("Tutorial");
    Camera* camera = nullptr;
    GameObject* hand = nullptr;
    Tutorial* tutorial = nullptr;

    TutorialTest() {
        GameObject& eye = scene.CreateObject("Camera");
        eye.transform().SetPosition({0, 1, -8});
        camera = &eye.AddComponent<Camera>();
        GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        hand = &scene.CreateObject("Hand", &canvas);
        // A resting scale other than 1 tells a multiplied scale from an absolute one: pressed is 2
        // x 1.5 = 3, not 1.5.
        hand->transform().SetLocalScale(Vec3(2.0f));
        hand->transform().SetPosition({7, 8, 0});
        auto& rect = hand->AddComponent<RectTransform>();
        hand->SetActive(false);
        tutorial = &scene.CreateObject("Tutorial").AddComponent<Tutorial>();
        tutorial->_hand = &rect;
        tutorial->_scaleFactor = 1.5f;
        platform.RunFrames(1);
    }

    Vec3 Screen(Vec3 world) const {
        // The depth is dropped because the hand lies flat on the overlay, where its expected z is
        // 0.
        const Vec3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y, 0.0f};
    }
    // Adding 0.5 rounds to the nearest frame, so 0.1 s gives 2 frames even when the float division
    // lands just below 2.
    void Seconds(float s) { platform.RunFrames(static_cast<int>(s / 0.05f + 0.5f), 0.05f); }
    float Scale() const { return hand->transform().LocalScale().x; }
    Vec3 Position() const { return hand->transform().Position(); }

    // Where the hand is, and how large, at a time after the show.
    struct Step {
        float until;  // seconds after the show
        float scale;
        Vec3 position;
    };
    void ExpectSteps(std::initializer_list<Step> steps);
};

void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
    EXPECT_NEAR(actual.z, expected.z, 0.01f);
}

void TutorialTest::ExpectSteps(std::initializer_list<Step> steps) {
    float now = 0.0f;
    for (const Step& step : steps) {
        // Step times count from the show, so only the difference is run: from 0.3 to 0.55 s is 5
        // frames. Steps must therefore be in rising order and on multiples of 0.05 s.
        Seconds(step.until - now);
        now = step.until;
        SCOPED_TRACE(::testing::Message() << "at " << now << " s");
        EXPECT_NEAR(Scale(), step.scale, 0.01f);
        ExpectNear(Position(), step.position);
    }
}

TEST_F(TutorialTest, HidingWhenNothingIsShownLeavesTheHandAlone) {
    // A scale other than the 2 of the first frame shows that Hide restores nothing when no show
    // came before it.
    hand->transform().SetLocalScale(Vec3(3.0f));
    tutorial->Hide();
    EXPECT_FLOAT_EQ(Scale(), 3.0f);
    EXPECT_FALSE(hand->ActiveSelf());
    ExpectNear(Position(), {7, 8, 0});
}

TEST_F(TutorialTest, ATwoPointDragPressesWaitsDragsLiftsAndRepeats) {
    const Vec3 start{-1.5f, 0, 0}, end{1.5f, 2, 0};
    const Vec3 s = Screen(start), e = Screen(end);
    tutorial->Show(start, end, 1.0f);
    EXPECT_TRUE(hand->ActiveSelf());
    ExpectNear(Position(), s);

    // The loop lasts the 1 s passed to Show, so 1.1 s is 0.1 s into the second loop: half pressed
    // again, at 2 + 0.5 = 2.5.
    ExpectSteps({
        {0.1f, 2.5f, s},                // half pressed
        {0.2f, 3.0f, s},                // pressed
        {0.3f, 3.0f, s},                // the pause
        {0.55f, 3.0f, (s + e) * 0.5f},  // half way, linearly
        {0.8f, 3.0f, e},                // arrived
        {0.9f, 2.5f, e},                // half lifted
        {1.1f, 2.5f, s},                // the next loop, back at the start
    });
}

TEST_F(TutorialTest, AThreePointDragOfTwoSecondsSplitsItsLoopInTheSameShares) {
    const Vec3 start{-1.5f, 0, 0}, middle{0.5f, 1, 0}, end{1.5f, 2, 0};
    const Vec3 s = Screen(start), m = Screen(middle), e = Screen(end);
    tutorial->Show(start, middle, end, 2.0f);

    // The parts add up to the whole loop: 0.2 + 0.2 + 0.6 + 0.2 + 0.6 + 0.2 = 2 s. At 1.95 s three
    // quarters of the lift are done, so the scale is 3 - 0.75 = 2.25.
    ExpectSteps({
        {0.2f, 3.0f, s},               // pressed over 0.2 s
        {0.4f, 3.0f, s},               // waited 0.2 s
        {0.7f, 3.0f, (s + m) * 0.5f},  // half way to the middle
        {1.0f, 3.0f, m},               // at the middle after 0.6 s
        {1.2f, 3.0f, m},               // waited 0.2 s
        {1.8f, 3.0f, e},               // at the end after 0.6 s
        {1.9f, 2.5f, e},               // lifting over 0.2 s
        {1.95f, 2.25f, e},             // all but lifted
        {2.1f, 2.5f, s},
    });
}

TEST_F(TutorialTest, APulseOnTheUIGrowsAndShrinksEndlesslyAtItsScreenPoint) {
    tutorial->ShowAtUI({300, 400}, 0.5f);
    // Growing takes the 0.5 s given and shrinking another 0.5 s, so four samples make one pulse
    // and the eight cover two.
    const float expected[] = {2.5f, 3.0f, 2.5f, 2.0f, 2.5f, 3.0f, 2.5f, 2.0f};
    for (float scale : expected) {
        Seconds(0.25f);
        EXPECT_NEAR(Scale(), scale, 0.01f);
        ExpectNear(Position(), {300, 400, 0});
    }
}

TEST_F(TutorialTest, HidingMidPressRestoresTheFirstFrameScaleForTheNextShow) {
    hand->transform().SetLocalScale(Vec3(2.0f));
    tutorial->ShowAtUI({300, 400}, 1.0f);
    Seconds(0.5f);
    ASSERT_NEAR(Scale(), 2.5f, 0.01f);

    tutorial->Hide();
    EXPECT_FALSE(hand->ActiveSelf());
    EXPECT_FLOAT_EQ(Scale(), 2.0f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(Scale(), 2.0f) << "the animation is over";

    tutorial->ShowAtUI({100, 100}, 1.0f);
    Seconds(1.0f);
    // Had the scale of 2.5 been kept as the new base, this press would end at 2.5 x 1.5 = 3.75.
    EXPECT_NEAR(Scale(), 3.0f, 0.01f);
}

}  // namespace
}  // namespace rr::game
