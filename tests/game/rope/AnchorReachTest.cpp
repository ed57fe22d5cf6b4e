#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include <glm/gtx/string_cast.hpp>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Transform.h"
#include "tests/game/rope/RopeSceneFixture.h"

namespace rr::game {
namespace {

// The game scene with the board's pins taken away and pins of this fixture's own in their
// place, so that the rope's reach is tried on one layout whatever the levels hold. The finger
// lays the rope frame by frame and every frame is measured: how much longer than its maximum
// the rope is, and how far the anchor went in that frame.
class AnchorReachTest : public test::RopeSceneTest {
protected:
    // One pin in the middle of the board, one up to the left, one down to the right.
    static constexpr Vec3 kMiddle{0.0f, 0.5f, 0.0f};
    static constexpr Vec3 kUpLeft{-1.2f, 1.8f, 0.0f};
    static constexpr Vec3 kDownRight{1.1f, -0.4f, 0.0f};

    AnchorReachTest() {
        Record().HasTutorialShown = true;
        RestAnchorAt(kBelowTheStart);
        Frames(2);
        const int pinLayer = Layers::NameToLayer("Pin");
        for (Collider* collider : engine.physics().ActiveColliders()) {
            if (collider->gameObject().Layer() == pinLayer)
                collider->gameObject().SetActive(false);
        }
        for (const Vec3 at : {kMiddle, kUpLeft, kDownRight}) {
            GameObject& pin = scene().CreateObject("Fixture Pin");
            pin.SetLayer(pinLayer);
            pin.transform().SetPosition(at);
            pin.transform().SetRotation(EulerDegrees({90.0f, 0.0f, 0.0f}));
            pin.transform().SetLocalScale({0.16f, 0.3f, 0.16f});
            pin.AddComponent<CapsuleCollider>();
        }
        Frames(1);
        maxLength = TheRope().MaxLength();
    }

    /// Moves the held finger to `world` in `frames` frames, measuring every frame.
    void Drag(Vec3 world, int frames) {
        const Vec2 from = finger, to = ScreenOf(world);
        for (int i = 1; i <= frames; ++i) {
            finger = glm::mix(from, to, static_cast<float>(i) / static_cast<float>(frames));
            platform.TouchMove(0, finger);
            Frame();
        }
    }
    /// Runs a frame with the finger where it is, measuring it.
    void Frame() {
        const Vec3 before = AnchorPosition();
        Frames(1);
        longest = std::max(longest, TheRope().Length());
        farthestJump = std::max(farthestJump, glm::distance(before, AnchorPosition()));
    }
    /// `turns` circles of the finger round `pin` at `radius`, anticlockwise for a positive count,
    /// from `degrees`, `framesPerTurn` frames to a turn.
    void Circle(Vec3 pin, float radius, float degrees, float turns, int framesPerTurn) {
        const int steps = static_cast<int>(std::abs(turns) * 36.0f);
        const int frames = std::max(1, framesPerTurn / 36);
        for (int i = 1; i <= steps; ++i)
            Drag(Around(pin, radius, degrees + (turns > 0 ? 10.0f : -10.0f) * i), frames);
    }
    static Vec3 Around(Vec3 pin, float radius, float degrees) {
        const float a = glm::radians(degrees);
        return pin + radius * Vec3(std::cos(a), std::sin(a), 0.0f);
    }
    /// The finger goes to the target at a player's pace and waits there; returns whether the
    /// anchor came within its snap distance in `seconds`.
    bool BackToTheTarget(float seconds = 4.0f) {
        Drag(TargetPosition(), 30);
        for (int i = 0; i < static_cast<int>(seconds / 0.02f); ++i) {
            if (glm::distance(AnchorPosition(), TargetPosition()) < TheAnchor()._snapDistance)
                return true;
            Frame();
        }
        return false;
    }
    float Excess() const { return longest / maxLength - 1.0f; }

    float maxLength = 0.0f;
    float longest = 0.0f;
    float farthestJump = 0.0f;
};

TEST_F(AnchorReachTest, WoundToItsFullLengthRoundAPinTheRopeUnwindsAndTheAnchorComesBack) {
    PressAnchor();
    Drag(Around(kMiddle, 0.6f, 90.0f), 40);
    Circle(kMiddle, 0.6f, 90.0f, 8.0f, 72);
    ASSERT_GT(longest, maxLength - 0.05f) << "wound to the rope's maximum";
    EXPECT_GT(glm::distance(AnchorPosition(), kMiddle), 0.1f) << "not in the pin";
    EXPECT_LT(Excess(), 0.01f);

    // Back the way it came, and on to the target.
    Circle(kMiddle, 0.6f, 90.0f + 8.0f * 360.0f, -8.0f, 72);
    EXPECT_TRUE(BackToTheTarget());
    Lift();
    Frames(30);
    EXPECT_TRUE(TheAnchor().IsAttached());
    EXPECT_LT(Excess(), 0.01f);
    EXPECT_LT(farthestJump, 0.55f);
}

TEST_F(AnchorReachTest, WoundToItsFullLengthAFingerThatGoesToTheTargetBringsTheAnchorThere) {
    PressAnchor();
    Drag(Around(kMiddle, 0.6f, 90.0f), 40);
    Circle(kMiddle, 0.6f, 90.0f, 8.0f, 72);
    ASSERT_GT(longest, maxLength - 0.05f) << "wound to the rope's maximum";
    EXPECT_TRUE(BackToTheTarget());
    EXPECT_LT(Excess(), 0.01f);
    EXPECT_LT(farthestJump, 0.55f);
}

// How the rope lies before the move, and the move itself, as lists of finger points.
enum class Lay { Straight, RoundAPin, ThreeTurns, WoundToTheLimit };
enum class Move { FarOut, AcrossThePins, CircleTheOtherWay, BackToTheStart };
// Frames the finger takes to each point of the move: slow, a flick, all in one frame.
using MoveCase = std::tuple<Lay, Move, int>;

class AnchorMoveTest : public AnchorReachTest, public ::testing::WithParamInterface<MoveCase> {
protected:
    void LayTheRope(Lay lay) {
        PressAnchor();
        switch (lay) {
            case Lay::Straight:
                Drag({-0.5f, 2.4f, 0.0f}, 30);
                break;
            case Lay::RoundAPin:
                Drag({-0.8f, 2.3f, 0.0f}, 30);
                Drag({-0.8f, 1.3f, 0.0f}, 30);
                Drag({-1.8f, 1.2f, 0.0f}, 30);
                break;
            case Lay::ThreeTurns:
            case Lay::WoundToTheLimit:
                Drag(Around(kMiddle, 0.6f, 90.0f), 40);
                Circle(kMiddle, 0.6f, 90.0f, lay == Lay::ThreeTurns ? 3.0f : 8.0f, 72);
                break;
        }
    }
    std::vector<Vec3> Way(Move move) {
        switch (move) {
            case Move::FarOut:
                return {{2.4f, 3.4f, 0.0f}, {-2.4f, -1.9f, 0.0f}};
            case Move::AcrossThePins:
                return {{2.3f, -1.9f, 0.0f}, {-2.3f, -1.9f, 0.0f}, {2.3f, 2.0f, 0.0f}};
            case Move::CircleTheOtherWay: {
                std::vector<Vec3> way;
                for (float degrees = 90.0f; degrees >= -630.0f; degrees -= 30.0f)
                    way.push_back(Around(kMiddle, 1.0f, degrees));
                return way;
            }
            case Move::BackToTheStart:
                return {{-2.0f, 2.6f, 0.0f}};
        }
        return {};
    }
};

TEST_P(AnchorMoveTest, TheRopeStaysWithinItsMaximumAndTheAnchorComesBackToTheTarget) {
    const auto [lay, move, frames] = GetParam();
    LayTheRope(lay);
    for (const Vec3& point : Way(move))
        Drag(point, frames);
    EXPECT_TRUE(BackToTheTarget()) << "the anchor lies at " << glm::to_string(AnchorPosition());
    Lift();
    Frames(30);
    EXPECT_TRUE(TheAnchor().IsAttached());
    EXPECT_LT(Excess(), 0.01f) << "the rope came out " << longest << " of " << maxLength;
    EXPECT_LT(farthestJump, 0.51f) << "the anchor jumped";
}

INSTANTIATE_TEST_SUITE_P(
    Table, AnchorMoveTest,
    ::testing::Combine(::testing::Values(Lay::Straight, Lay::RoundAPin, Lay::ThreeTurns,
                                         Lay::WoundToTheLimit),
                       ::testing::Values(Move::FarOut, Move::AcrossThePins, Move::CircleTheOtherWay,
                                         Move::BackToTheStart),
                       ::testing::Values(40, 4, 1)));

}  // namespace
}  // namespace rr::game
