/*
 * Checks the timing of a row of three stars that fill one after another. SetStars shows the
 * outlines at once and schedules the fills, the first after about one animation duration and the
 * next one duration later, each growing from small past full size and back to 1. Tests advance
 * time in 0.05 s frames and sample just before and after each expected change, so an assertion
 * does not depend on the exact frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/World.h"
#include "game/ui/StarController.h"

namespace rr::game {
namespace {

// Three stars, each with a fill and an outline, popping over 0.5 s. Frames are 0.05 s long.
struct StarControllerTest : ::testing::Test {
    Engine engine;
    HeadlessPlatform platform{engine};
    Scene& scene = engine.world().CreateScene("Stars");
    StarController* controller = nullptr;

    StarControllerTest() {
        controller = &scene.CreateObject("Stars").AddComponent<StarController>();
        controller->_animationDuration = 0.5f;
        for (int i = 0; i < 3; ++i) {
            GameObject& object = scene.CreateObject("Star " + std::to_string(i));
            auto& star = object.AddComponent<Star>();
            star._fill = &scene.CreateObject("Fill", &object);
            star._outline = &scene.CreateObject("Outline", &object);
            controller->_stars.emplace_back(star);
        }
        // The reset comes after every star has its fill and outline, and a frame passes before a
        // test sets any stars.
        controller->ResetStars();
        platform.RunFrames(1);
    }

    Star& At(int i) { return *controller->_stars[static_cast<size_t>(i)]; }
    bool Filled(int i) { return At(i)._fill->ActiveSelf(); }
    bool Outlined(int i) { return At(i)._outline->ActiveSelf(); }
    float Scale(int i) { return At(i).transform().LocalScale().x; }
    // Adding 0.5 rounds to the nearest frame; plain truncation could lose one when a quotient such
    // as 0.45 / 0.05 falls just under 9.
    void Seconds(float s) { platform.RunFrames(static_cast<int>(s / 0.05f + 0.5f), 0.05f); }
};

TEST_F(StarControllerTest, NoStarsShowsEveryOutlineAndFillsNone) {
    controller->SetStars(0);
    Seconds(3.0f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Outlined(i));
        EXPECT_FALSE(Filled(i));
    }
}

TEST_F(StarControllerTest, TwoStarsFillOneAfterAnotherEachPoppingWithAnOvershoot) {
    controller->SetStars(2);
    EXPECT_TRUE(Outlined(0) && Outlined(1) && Outlined(2));
    Seconds(0.45f);
    EXPECT_FALSE(Filled(0));

    Seconds(0.1f);  // 0.55 s: the first pops
    EXPECT_TRUE(Filled(0));
    EXPECT_FALSE(Filled(1));
    EXPECT_LT(Scale(0), 0.9f);

    Seconds(0.3f);  // 0.85 s: beyond full size on the way
    EXPECT_GT(Scale(0), 1.0f);
    EXPECT_FALSE(Filled(1));

    Seconds(0.2f);  // 1.05 s: the first has settled, the second pops
    EXPECT_FLOAT_EQ(Scale(0), 1.0f);
    EXPECT_TRUE(Filled(1));
    EXPECT_LT(Scale(1), 0.9f);

    // This reaches 2.05 s, well past the 1.5 s at which a third star would have filled.
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(Scale(1), 1.0f);
    EXPECT_FALSE(Filled(2));
}

TEST_F(StarControllerTest, AResetDoesNotStopAFillStillWaiting) {
    controller->SetStars(1);
    Seconds(0.2f);
    // The reset at 0.2 s hides the outline, yet the fill due at about 0.5 s still appears by 0.6
    // s.
    controller->ResetStars();
    EXPECT_FALSE(Outlined(0));
    Seconds(0.4f);
    EXPECT_TRUE(Filled(0));
    EXPECT_FALSE(Outlined(0));
}

TEST_F(StarControllerTest, MoreStarsThanTheRowFillsTheWholeRow) {
    controller->SetStars(5);
    Seconds(3.0f);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Filled(i));
}

TEST_F(StarControllerTest, AStarDestroyedBeforeItsTurnIsPassedOver) {
    controller->SetStars(2);
    // Star 0 goes before its fill is due, so the sequence must carry on to star 1 without it.
    Component::Destroy(At(0).gameObject());
    Seconds(2.0f);
    EXPECT_TRUE(Filled(1));
}

}  // namespace
}  // namespace rr::game
