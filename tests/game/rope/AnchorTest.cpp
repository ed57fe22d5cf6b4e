#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/audio/NullAudio.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Ray.h"
#include "engine/camera/Screen.h"
#include "engine/content/Content.h"
#include "engine/haptics/NullHaptics.h"
#include "engine/physics/Collider.h"
#include "engine/rope/SimulatedRope.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "game/board/Item.h"
#include "game/board/ItemController.h"
#include "game/economy/ProgressionData.h"
#include "game/ui/UIController.h"
#include "tests/game/rope/RopeSceneFixture.h"

namespace rr::game {
namespace {

class AnchorTest : public test::RopeSceneTest {
protected:
    /// Drags the anchor to a point beside its target and holds it there; returns its distance
    /// from the target as the release will measure it.
    float HoldBesideTheTarget() {
        Frames(2);
        PressAnchor();
        MoveOver(TargetPosition() + Vec3(-0.4f, 0.3f, 0.0f), 40);
        Frames(5);
        EXPECT_TRUE(TheRope().IsOptimizingLength());
        return glm::distance(AnchorPosition(), TargetPosition());
    }
    /// Whether the anchor stands within `tolerance` of the board point `point` in the board's
    /// plane.
    ::testing::AssertionResult AnchorNear(Vec3 point, float tolerance) {
        const Vec3 at = AnchorPosition();
        if (std::abs(at.x - point.x) <= tolerance && std::abs(at.y - point.y) <= tolerance)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "the anchor is at (" << at.x << ", " << at.y << "), farther than " << tolerance
               << " from (" << point.x << ", " << point.y << ")";
    }
};

TEST_F(AnchorTest, AReleaseAtExactlyTheSnapDistanceSnapsOntoTheTargetAndAttaches) {
    TheAnchor()._snapDistance = HoldBesideTheTarget();
    Lift();
    EXPECT_FALSE(TheAnchor().IsAttached()) << "still on its way";
    Frames(30);
    EXPECT_TRUE(TheAnchor().IsAttached());
    EXPECT_LT(glm::distance(AnchorPosition(), TargetPosition()), 1e-5f);
    EXPECT_FALSE(TheRope().IsOptimizingLength());
}

TEST_F(AnchorTest, AttachingIsHeardAsASoftThumpAndFeltAsASoftImpact) {
    TheAnchor()._snapDistance = HoldBesideTheTarget();
    auto& audio = dynamic_cast<NullAudio&>(engine.audio());
    auto& haptics = dynamic_cast<NullHaptics&>(engine.haptics());
    audio.Clear();
    haptics.Clear();
    Lift();
    Frames(30);
    ASSERT_TRUE(TheAnchor().IsAttached());
    ASSERT_EQ(audio.Plays().size(), 1u);
    EXPECT_EQ(audio.Plays()[0].clip, "sounds/attach.ogg");
    EXPECT_EQ(haptics.Calls(),
              std::vector<HapticCall>{HapticCall::Preset(HapticPreset::SoftImpact)});
}

TEST_F(AnchorTest, AReleaseJustBeyondTheSnapDistanceLeavesTheAnchorWhereItWasDropped) {
    const float distance = HoldBesideTheTarget();
    TheAnchor()._snapDistance = std::nextafter(distance, 0.0f);
    const Vec3 dropped = AnchorPosition();
    Lift();
    Frames(30);
    EXPECT_FALSE(TheAnchor().IsAttached());
    EXPECT_EQ(AnchorPosition(), dropped);
    EXPECT_FALSE(TheRope().IsOptimizingLength());
}

TEST_F(AnchorTest, EveryReleaseHidesTheTutorialHandAndLayingTheRopeLeadsOnToTheTapHint) {
    Record().money = 1000;
    Frames(2);
    GameObject& hand = Find("Tutorial Hand");
    EXPECT_TRUE(hand.ActiveSelf()) << "the buy hint";

    UIController::Instance()->BuyButton->Click();
    Frames(1);
    ASSERT_TRUE(hand.ActiveSelf()) << "the rope hint";
    // Let go short of the ring: the release hides the rope hint and moves the tutorial on, and
    // as the rope lies unlaid the hand shows the lay again from where the anchor was dropped.
    const auto& items = *scene().FindComponent<ItemController>();
    PressAnchor();
    MoveOver({-2.0f, 2.6f, 0.0f});
    Lift();
    EXPECT_EQ(items.TutorialIndex(), 2);
    EXPECT_TRUE(hand.ActiveSelf()) << "the rope hint again";
    EXPECT_NEAR(hand.transform().Position().x, ScreenOf(AnchorPosition()).x, 1.0f);

    PressAnchor();
    MoveOver(TargetPosition());
    Lift();
    Frames(30);
    EXPECT_TRUE(TheAnchor().IsAttached());
    EXPECT_TRUE(hand.ActiveSelf()) << "the tap hint";
    const Vec3 tapPoint = Find("Tap Tutorial Point").transform().Position();
    EXPECT_NEAR(hand.transform().Position().x, tapPoint.x, 1.0f);
    EXPECT_NEAR(hand.transform().Position().y, tapPoint.y, 1.0f);
}

TEST_F(AnchorTest, DraggedOutOfTheWindowByTheMouseTheAnchorStaysOnTheBoardToBePressedAgain) {
    Frames(2);
    const Vec2 size = engine.screen().Size();
    Vec2 mouse = ScreenOf(AnchorPosition());
    platform.MouseDown(mouse);
    Frames(1);
    // Out past the window's left edge, and let go there.
    const Vec2 outside{-0.4f * size.x, 0.5f * size.y};
    for (int i = 1; i <= 20; ++i) {
        platform.MouseMove(glm::mix(mouse, outside, static_cast<float>(i) / 20.0f));
        Frames(1);
    }
    platform.MouseUp(outside);
    Frames(2);
    const Bounds board = Find("Input Surface").GetComponent<Collider>()->WorldBounds();
    EXPECT_GE(AnchorPosition().x, board.min.x);
    EXPECT_GE(ScreenOf(AnchorPosition()).x, 0.0f) << "on the screen";

    // Pressed again where it lies, it follows the mouse.
    mouse = ScreenOf(AnchorPosition());
    platform.MouseDown(mouse);
    Frames(1);
    const Vec2 to = ScreenOf({0.5f, 1.0f, 0.0f});
    for (int i = 1; i <= 10; ++i) {
        platform.MouseMove(glm::mix(mouse, to, static_cast<float>(i) / 10.0f));
        Frames(1);
    }
    EXPECT_TRUE(AnchorNear({0.5f, 1.0f, 0.0f}, 1e-3f));
    platform.MouseUp(to);
    Frames(1);
}

TEST_F(AnchorTest, DroppedOnAnItemTheAnchorIsStillPressedAndTheItemBesideItToo) {
    Record().HasTutorialShown = true;
    const Vec3 slot{-0.5f, 1.0f, 0.0f};
    Record().ItemDatas.push_back(std::make_shared<ItemData>(ItemType::Adder, 1, slot));
    Frames(2);
    PressAnchor();
    MoveOver(slot, 30);
    Lift();
    ASSERT_FALSE(TheAnchor().IsAttached());
    Item& item = *engine.world().FindObjectOfType<Item>();
    ASSERT_EQ(item.transform().Position(), slot);

    // Pressed on its ball, in front of which the item's block stands, the anchor follows.
    PressAnchor();
    EXPECT_FALSE(item.IsDragging());
    MoveOver({-1.5f, -1.0f, 0.0f}, 20);
    EXPECT_NEAR(AnchorPosition().x, -1.5f, 1e-3f);
    Lift();
    // And back on the item, the block's corner beyond the ball still lifts the item.
    PressAnchor();
    MoveOver(slot, 20);
    Lift();
    finger = ScreenOf(slot + Vec3(0.36f, -0.36f, 0.0f));
    platform.TouchDown(0, finger);
    Frames(1);
    EXPECT_TRUE(item.IsDragging());
    Lift();
}

// A touch the system cancels (a call, the notification shade) is no release: the drag is
// undone, the anchor and its rope back where they were when pressed.
TEST_F(AnchorTest, ACancelledDragPutsTheAnchorAndItsRopeBackAttachedAgainIfTheAnchorWas) {
    Record().HasTutorialShown = true;
    Frames(2);
    PressAnchor();
    MoveOver(TargetPosition(), 30);
    Lift();
    Frames(30);
    ASSERT_TRUE(TheAnchor().IsAttached());
    Frames(100);  // the rope settles and dresses ride
    auto& simulated = *Find("Rope").GetComponent<SimulatedRope>();
    const std::vector<Vec3> laid(simulated.Positions().begin(), simulated.Positions().end());

    // Off the target and round the board, then the touch is cancelled.
    PressAnchor();
    ASSERT_FALSE(TheAnchor().IsAttached());
    MoveOver({-1.5f, 0.5f, 0.0f}, 30);
    MoveOver({0.5f, 2.0f, 0.0f}, 30);
    platform.TouchCancel(0, finger);
    Frames(1);
    EXPECT_TRUE(TheAnchor().IsAttached());
    EXPECT_EQ(AnchorPosition(), TargetPosition());
    EXPECT_FALSE(TheRope().IsOptimizingLength());
    ASSERT_EQ(simulated.Positions().size(), laid.size());
    for (std::size_t i = 0; i < laid.size(); ++i)
        EXPECT_LT(glm::distance(simulated.Positions()[i], laid[i]), 0.01f) << "particle " << i;
    // Dresses ride on: the money grows as they pay.
    const int money = Record().money;
    Seconds(8.0f);
    EXPECT_GT(Record().money, money);
}

TEST_F(AnchorTest, ACancelledDragOfALooseAnchorLeavesItWhereItLayLoose) {
    Frames(2);
    PressAnchor();
    MoveOver({-1.0f, 1.0f, 0.0f}, 20);
    Lift();
    const Vec3 dropped = AnchorPosition();
    PressAnchor();
    MoveOver(TargetPosition(), 30);  // within the snap distance when it is cancelled
    platform.TouchCancel(0, finger);
    Frames(30);
    EXPECT_FALSE(TheAnchor().IsAttached());
    EXPECT_EQ(AnchorPosition(), dropped);
    // Pressed again, it follows as ever.
    PressAnchor();
    MoveOver({0.5f, 1.0f, 0.0f}, 30);
    Frames(30);
    EXPECT_NEAR(AnchorPosition().x, 0.5f, 0.01f);
    Lift();
}

// The length limit, on a rope whose first maximum length is short enough to reach on the board.
class LengthLimitTest : public AnchorTest {
protected:
    static constexpr float kMaxLength = 4.0f;
    // How much longer the rope may come out under a brisk finger: its segments stretch a
    // little while the solver catches up.
    static constexpr float kStretch = 0.31f;
    static constexpr Vec3 kPin{-1.0f, 1.5f, 0.0f};

    LengthLimitTest() {
        SetMaxLength(kMaxLength);
        RestAnchorAt(kBelowTheStart);
        Frames(2);
        EXPECT_FLOAT_EQ(TheRope().MaxLength(), kMaxLength);
    }

    /// The first rope step's maximum length becomes `length`, as if bought.
    void SetMaxLength(float length) {
        nlohmann::json tables = Content::ReadJson("progression.json");
        tables["ropeLengths"][0] = length;
        TheRope()._progressionData =
            std::make_shared<const ProgressionData>(ProgressionData::Parse(tables, "short rope"));
    }
    float RestLength() { return Find("Rope").GetComponent<SimulatedRope>()->RestLength(); }

    /// The point of the board's plane under a screen point.
    static Vec3 BoardUnder(Vec2 screen) {
        const Ray ray = Camera::Main()->ScreenPointToRay(screen);
        return ray.origin - ray.direction * (ray.origin.z / ray.direction.z);
    }
    /// Moves the held finger over the board point `world` in `frames` frames, calling `each`
    /// after every frame, and keeps the longest length the rope had on the way.
    template <typename Fn>
    void Drag(Vec3 world, int frames, Fn each) {
        const Vec2 from = finger, to = ScreenOf(world);
        for (int i = 1; i <= frames; ++i) {
            finger = glm::mix(from, to, static_cast<float>(i) / static_cast<float>(frames));
            platform.TouchMove(0, finger);
            Frames(1);
            longest = std::max(longest, TheRope().Length());
            longestRest = std::max(longestRest, RestLength());
            each();
        }
    }
    void Drag(Vec3 world, int frames) {
        Drag(world, frames, [] {});
    }
    /// Lays the rope around the upper left pin from its right: down beside the pin, then left
    /// below it. The rope is still shorter than its maximum.
    void WrapAroundThePin(int frames = 20) {
        PressAnchor();
        Drag({-0.3f, 1.0f, 0.0f}, frames);
        Drag({-1.6f, 1.0f, 0.0f}, frames);
        ASSERT_EQ(TheRope().LastPinPosition(), kPin);
        ASSERT_LT(TheRope().Length(), kMaxLength);
    }
    /// A board point at `radius` from the pin, `degrees` anticlockwise from the right.
    static Vec3 AroundThePin(float degrees, float radius) {
        const float a = glm::radians(degrees);
        return kPin + radius * Vec3(std::cos(a), std::sin(a), 0.0f);
    }

    float longest = 0.0f;
    float longestRest = 0.0f;
};

TEST_F(LengthLimitTest, AtTheMaximumTheAnchorSwingsAroundTheLastPinAndFollowsAgainWhenNearer) {
    WrapAroundThePin();

    // Straight away from the pin, past the maximum: the anchor stops short of the finger.
    constexpr float kFingerRadius = 2.2f;
    Drag(AroundThePin(232.0f, kFingerRadius), 30);
    ASSERT_GE(longest, kMaxLength);
    const float reach = glm::distance(AnchorPosition(), kPin);
    EXPECT_LT(reach, kFingerRadius - 0.2f);

    // Round the pin, farther from it than the anchor: the anchor turns with the finger at about
    // its distance from the pin (short of where the rope would touch the pin below), a little
    // farther as the turn takes rope off the pin.
    for (float degrees = 235.0f; degrees <= 250.0f; degrees += 5.0f) {
        const Vec3 point = AroundThePin(degrees, kFingerRadius);
        Drag(point, 5, [&] {
            EXPECT_NEAR(glm::distance(AnchorPosition(), kPin), reach, 0.05f);
            EXPECT_EQ(TheRope().LastPinPosition(), kPin);
        });
        // Round the point where the rope leaves the pin, so a hair off the pin's own centre.
        const Vec3 towards = glm::normalize(point - kPin);
        EXPECT_NEAR(glm::dot(towards, glm::normalize(AnchorPosition() - kPin)), 1.0f, 1e-3f);
    }

    // The finger comes nearer to the pin than the anchor: the anchor follows it freely again.
    const Vec3 nearer = AroundThePin(245.0f, 0.8f);
    Drag(nearer, 20);
    EXPECT_TRUE(AnchorNear(nearer, 0.01f));
    EXPECT_FLOAT_EQ(AnchorPosition().z, 0.0f);
}

TEST_F(LengthLimitTest, ExactlyAtTheMaximumTheNextStepHoldsTheAnchorOnItsCircleRoundThePin) {
    WrapAroundThePin();
    Drag(AroundThePin(220.0f, 0.6f), 20);
    Frames(10);  // the finger rests; the rope settles
    ASSERT_FALSE(TheAnchor().LengthLimitReached());
    const Vec3 resting = AnchorPosition();

    // The rope is now exactly as long as its maximum.
    SetMaxLength(TheRope().Length());
    Frames(1);
    EXPECT_TRUE(TheAnchor().LengthLimitReached());
    // The finger, exactly as far from the pin as the anchor, leaves it on its circle.
    EXPECT_NEAR(glm::distance(AnchorPosition(), kPin), glm::distance(resting, kPin), 1e-5f);

    // Straight on, away from the pin: the anchor stays where the rope runs out.
    Drag(AroundThePin(220.0f, 1.6f), 20);
    EXPECT_NEAR(glm::distance(AnchorPosition(), kPin), glm::distance(resting, kPin), 0.05f);
}

TEST_F(LengthLimitTest, AFingerOnTheLastPinTakesTheAnchorAgainstItNotIntoIt) {
    WrapAroundThePin();
    Drag(AroundThePin(220.0f, 2.2f), 30);
    ASSERT_TRUE(TheAnchor().LengthLimitReached());
    // In one frame the finger is on the pin; the anchor follows without a jump, and stops
    // where the rope's end still lies clear of the pin.
    finger = ScreenOf(kPin);
    platform.TouchMove(0, finger);
    Vec3 before = AnchorPosition();
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        EXPECT_LT(glm::distance(before, AnchorPosition()), 0.51f);
        before = AnchorPosition();
    }
    const float fromPin = glm::distance(AnchorPosition(), kPin);
    EXPECT_GT(fromPin, 0.12f) << "out of the pin";
    EXPECT_LT(fromPin, 0.15f) << "against it";
    EXPECT_FALSE(TheAnchor().LengthLimitReached());
}

TEST_F(LengthLimitTest, WithNoPinTouchedTheLimitStillHoldsTheRopeWithinItsMaximum) {
    // Down the board's left edge, clear of every pin, past the maximum.
    PressAnchor();
    Drag({-2.3f, -1.5f, 0.0f}, 40);
    ASSERT_EQ(TheRope().LastPinPosition(), Vec3(0.0f)) << "no pin touched: the world's origin";
    ASSERT_TRUE(TheAnchor().LengthLimitReached());
    // Circling below the start, the swing round the origin would pull the rope longer.
    for (float degrees = 0.0f; degrees <= 360.0f; degrees += 30.0f) {
        const float a = glm::radians(degrees);
        Drag(Vec3(-0.2f, -0.4f, 0.0f) + 1.5f * Vec3(std::cos(a), std::sin(a), 0.0f), 8);
    }
    EXPECT_LT(longest, kMaxLength + kStretch);
}

TEST_F(LengthLimitTest, AQuickMoveThatShortensTheRopeFollowsTheFingerAllTheWay) {
    WrapAroundThePin();
    // Out below the pin until the rope is nearly at its maximum.
    Drag(AroundThePin(240.0f, 1.5f), 20);
    ASSERT_FALSE(TheAnchor().LengthLimitReached());
    ASSERT_GT(TheRope().Length(), kMaxLength - 0.5f);
    // Back towards the pin in a single frame, much farther than the length still free: the
    // anchor gets there within half a second (the rope it leaves behind is taken in first).
    const Vec3 back = AroundThePin(240.0f, 0.4f);
    MoveOver(back, 1);
    Frames(24);
    EXPECT_TRUE(AnchorNear(back, 1e-3f));
    EXPECT_FALSE(TheAnchor().LengthLimitReached());
}

TEST_F(LengthLimitTest, CirclingTheFingerRoundAPinAtTheLimitWindsNoRopeOntoIt) {
    WrapAroundThePin();
    // A shorter rope, so that a circle round the pin on the board is beyond its reach.
    constexpr float kShorter = 3.5f;
    SetMaxLength(kShorter);
    longest = longestRest = 0.0f;
    Drag(AroundThePin(220.0f, 1.35f), 30);
    ASSERT_TRUE(TheAnchor().LengthLimitReached());
    // Four turns round the pin, the way the rope is wound, farther out than the anchor can go.
    for (int turn = 0; turn < 4; ++turn) {
        for (float degrees = 220.0f; degrees > -140.0f; degrees -= 20.0f)
            Drag(AroundThePin(degrees, 1.35f), 4);
    }
    EXPECT_LT(longest, kShorter + kStretch);
    EXPECT_LE(longestRest, kShorter) << "the optimiser never grows the rope past its maximum";
}

TEST_F(LengthLimitTest, RandomPlayNeverPullsTheRopePastItsMaximum) {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> x(-2.4f, 2.4f), y(-1.8f, 3.4f);
    // Each move a swipe of a quarter to a whole second.
    std::uniform_int_distribution<int> frames(12, 50);
    PressAnchor();
    for (int move = 0; move < 60; ++move)
        Drag({x(random), y(random), 0.0f}, frames(random));
    EXPECT_LT(longest, kMaxLength + kStretch);
    EXPECT_LE(longestRest, kMaxLength);
}

TEST_F(LengthLimitTest, ARopeLaidRoundPinsToItsLimitStaysWithinItAndComesBackToTheTarget) {
    // Round the upper left pin, over the upper middle one and back under it, and on: more rope
    // than the maximum allows, at a player's pace.
    constexpr float kLimit = 6.5f;
    SetMaxLength(kLimit);
    const std::vector<Vec3> way{{-1.4f, 1.95f, 0.0f},  {-1.1f, 1.2f, 0.0f}, {-0.55f, 1.45f, 0.0f},
                                {0.25f, 1.6f, 0.0f},   {-0.1f, 1.3f, 0.0f}, {-1.35f, 0.4f, 0.0f},
                                {0.65f, -0.45f, 0.0f}, {2.2f, -1.6f, 0.0f}};
    const auto atPace = [&](const std::vector<Vec3>& points) {
        for (const Vec3& point : points) {
            const float distance = glm::distance(AnchorPosition(), point);
            Drag(point, std::max(1, static_cast<int>(std::ceil(distance / 0.05f))));
        }
    };
    PressAnchor();
    atPace(way);
    EXPECT_GT(longest, kLimit - 0.1f) << "the lay reached the limit";
    EXPECT_LT(longest, kLimit + 0.15f);
    EXPECT_LE(longestRest, kLimit);

    // Back the way it was laid, then straight to the target: it attaches.
    atPace({way.rbegin() + 1, way.rend()});
    atPace({kBelowTheStart, TargetPosition()});
    Lift();
    Frames(30);
    EXPECT_TRUE(TheAnchor().IsAttached());
    EXPECT_LT(longest, kLimit + 0.15f);
}

TEST_F(LengthLimitTest, AnAnchorGluedToAPinAtTheLimitCanBeBroughtBackToItsTarget) {
    // Onto the lower middle pin, where the rope then is exactly as long as its maximum.
    const Vec3 pin{0.0f, 0.5f, 0.0f};
    PressAnchor();
    Drag(pin, 30);
    Frames(5);
    ASSERT_EQ(TheRope().LastPinPosition(), pin);
    // Its circle round that pin is a point: the swing alone would keep it there for good.
    SetMaxLength(TheRope().Length());
    Frames(2);
    ASSERT_LT(glm::distance(AnchorPosition(), pin), 0.2f);

    // Back towards the rope's start, which shortens the rope: the anchor comes off the pin.
    Drag({-1.0f, 1.8f, 0.0f}, 20);
    EXPECT_GT(glm::distance(AnchorPosition(), pin), 1.0f);
    // With the length bought back, on to the target.
    SetMaxLength(kMaxLength * 2.0f);
    Drag(TargetPosition(), 40);
    Lift();
    Frames(30);
    EXPECT_TRUE(TheAnchor().IsAttached());
}

// Dragging

TEST_F(AnchorTest, OverTheUIOrOffTheDragSurfaceTheAnchorWaitsAndThenFollowsAgain) {
    Frames(2);
    PressAnchor();
    MoveOver({-1.0f, 1.0f, 0.0f}, 10);
    const Vec3 held = AnchorPosition();
    // Over the buy button.
    const Vec2 button =
        UIController::Instance()->BuyButton->GetComponent<RectTransform>()->ScreenRect().Center();
    platform.TouchMove(0, button);
    Frames(1);
    platform.MoveFinger(0, button, button + Vec2(40.0f, 10.0f), 10);
    finger = button + Vec2(40.0f, 10.0f);
    EXPECT_EQ(AnchorPosition(), held);
    // Back over the board, but with the drag surface gone.
    GameObject& surface = Find("Input Surface");
    surface.SetActive(false);
    MoveOver({1.0f, 1.0f, 0.0f}, 10);
    EXPECT_EQ(AnchorPosition(), held);
    surface.SetActive(true);
    // Two units away: the anchor catches up without a jump, as fast as the rope pays out.
    Frames(50);
    EXPECT_TRUE(AnchorNear({1.0f, 1.0f, 0.0f}, 1e-3f));
}

TEST_F(AnchorTest, APressWhileTheAnchorSnapsOntoItsTargetStillEndsAttached) {
    Frames(2);
    PressAnchor();
    MoveOver(TargetPosition() + Vec3(-0.5f, 0.0f, 0.0f), 30);
    Lift();
    Frames(2);
    ASSERT_FALSE(TheAnchor().IsAttached()) << "on its way";
    // The finger comes down on the snapping anchor and moves off.
    PressAnchor();
    MoveOver({0.0f, 0.0f, 0.0f}, 30);
    EXPECT_TRUE(TheAnchor().IsAttached());
    EXPECT_LT(glm::distance(AnchorPosition(), TargetPosition()), 1e-5f) << "and stays there";
    Lift();
    Frames(30);
    EXPECT_TRUE(TheAnchor().IsAttached());
}

TEST_F(AnchorTest, APressWhileTheAnchorSnapsCancelledAfterItAttachedLeavesItOnItsTarget) {
    Frames(2);
    PressAnchor();
    MoveOver(TargetPosition() + Vec3(-0.5f, 0.0f, 0.0f), 30);
    Lift();
    Frames(2);
    PressAnchor();
    MoveOver({0.0f, 0.0f, 0.0f}, 30);
    ASSERT_TRUE(TheAnchor().IsAttached());
    platform.TouchCancel(0, finger);
    Frames(1);
    EXPECT_TRUE(TheAnchor().IsAttached());
    EXPECT_LT(glm::distance(AnchorPosition(), TargetPosition()), 1e-5f);
}

// Frames per stretch of the drag: a slow, a brisk and a quick finger.
class LengthLimitSpeedTest : public LengthLimitTest, public ::testing::WithParamInterface<int> {};

TEST_P(LengthLimitSpeedTest, TheAnchorNeverPullsTheRopeFarBeyondItsMaximumLength) {
    const int frames = GetParam();
    WrapAroundThePin(frames);
    // Round the pins and back across the board.
    for (const Vec3 point :
         {Vec3(-2.35f, 1.0f, 0.0f), Vec3(-2.35f, 2.6f, 0.0f), Vec3(-2.35f, 0.2f, 0.0f),
          Vec3(-2.3f, -1.9f, 0.0f), Vec3(0.5f, -1.9f, 0.0f), Vec3(2.3f, 0.0f, 0.0f),
          Vec3(-2.3f, -1.9f, 0.0f)})
        Drag(point, frames);
    // The anchor stops where the free length runs out, so the rope comes to its maximum
    // length and goes past it only by what the simulation lags behind within a step.
    EXPECT_GT(longest, kMaxLength - 0.1f) << "the drag reached the limit";
    EXPECT_LT(longest, kMaxLength + 0.15f);
}

INSTANTIATE_TEST_SUITE_P(Fingers, LengthLimitSpeedTest, ::testing::Values(40, 20, 10));

}  // namespace
}  // namespace rr::game
