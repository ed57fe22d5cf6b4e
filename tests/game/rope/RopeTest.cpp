#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/render/RopeRenderer.h"
#include "engine/rope/RopeEndAttachment.h"
#include "engine/rope/SimulatedRope.h"
#include "engine/scene/World.h"
#include "engine/spline/SplinePath.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/ProgressionData.h"
#include "game/ui/UIController.h"
#include "tests/game/rope/RopeSceneFixture.h"

namespace rr::game {
namespace {

using RopeTest = test::RopeSceneTest;

constexpr Color kGrey{0.45f, 0.52f, 0.63f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// The length optimiser against a rope that holds still: with its simulation switched off, only
// the optimiser changes the rope, and the chain's length stays as it is.
class TensionBandTest : public RopeTest {
protected:
    void SetUp() override {
        Frames(2);
        Sim().SetEnabled(false);
    }
    SimulatedRope& Sim() { return *Find("Rope").GetComponent<SimulatedRope>(); }
    /// The tension ratio exactly as the rope computes it.
    float Ratio() { return Sim().RestLength() / TheRope().Length(); }
    /// Starts optimising and lets exactly one optimising step run.
    void OptimizeOnce(bool autoStop) {
        TheRope().StopOptimizingLength();
        TheRope().StartOptimizingLength(autoStop);
        Frames(1);  // the start takes effect after this step's hooks
        Frames(1);
    }
};

TEST_F(TensionBandTest, AStretchedRopeGrowsAndASlackOneShrinksButNeverToItsInitialLength) {
    Rope& rope = TheRope();
    const float initial = Sim().RestLength();
    const float step = rope._lengthChangeAmount;

    // Slack at its initial length: not shortened at all.
    rope._minTensionRate = Ratio() - 0.2f;
    rope._maxTensionRate = Ratio() - 0.1f;
    OptimizeOnce(false);
    Frames(5);
    EXPECT_FLOAT_EQ(Sim().RestLength(), initial);

    // Stretched: one step longer per physics step, with no upper bound.
    rope._minTensionRate = 100.0f;
    rope._maxTensionRate = 200.0f;
    OptimizeOnce(false);
    EXPECT_NEAR(Sim().RestLength(), initial + step, 1e-4f);
    Frames(3);
    EXPECT_NEAR(Sim().RestLength(), initial + 4.0f * step, 1e-4f);

    // Slack again: shorter by a step while that stays above the initial length, then no more.
    rope._minTensionRate = 0.0f;
    rope._maxTensionRate = 0.5f;
    OptimizeOnce(false);
    EXPECT_NEAR(Sim().RestLength(), initial + 3.0f * step, 1e-4f);
    Frames(10);
    EXPECT_GT(Sim().RestLength(), initial);
    EXPECT_LT(Sim().RestLength(), initial + step + 1e-4f);
    EXPECT_TRUE(rope.IsOptimizingLength());
}

TEST_F(TensionBandTest, BandEdgesChangeNothingAndOnlyARatioStrictlyInsideStopsByItself) {
    Rope& rope = TheRope();
    rope._minTensionRate = 100.0f;
    rope._maxTensionRate = 200.0f;
    OptimizeOnce(false);
    Frames(2);  // room to shorten in every case below

    struct Case {
        std::string name;
        float min, max;  // offsets from the ratio
        int steps;       // rest length change in optimiser steps
        bool stillOptimizing;
    };
    const std::vector<Case> cases = {
        {"at the lower bound", 0.0f, 0.1f, 0, true}, {"at the upper bound", -0.1f, 0.0f, 0, true},
        {"strictly inside", -0.1f, 0.1f, 0, false},  {"below the band", 0.01f, 0.1f, 1, true},
        {"above the band", -0.1f, -0.01f, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float r = Ratio();
        const float before = Sim().RestLength();
        rope._minTensionRate = r + c.min;
        rope._maxTensionRate = r + c.max;
        OptimizeOnce(true);
        EXPECT_NEAR(Sim().RestLength(),
                    before + static_cast<float>(c.steps) * rope._lengthChangeAmount, 1e-4f);
        EXPECT_EQ(rope.IsOptimizingLength(), c.stillOptimizing);
    }
}

TEST_F(TensionBandTest, AStartWaitingForItsStepUndoesAStopMadeBeforeIt) {
    Rope& rope = TheRope();
    rope._minTensionRate = 100.0f;
    rope._maxTensionRate = 200.0f;
    const float before = Sim().RestLength();
    rope.StartOptimizingLength(false);
    rope.StopOptimizingLength();
    Frames(1);
    EXPECT_TRUE(rope.IsOptimizingLength());
    Frames(1);
    EXPECT_NEAR(Sim().RestLength(), before + rope._lengthChangeAmount, 1e-4f);
}

TEST_F(TensionBandTest, OptimisingScalesTheTextureWithTheRestLength) {
    Rope& rope = TheRope();
    auto& renderer = *Find("Rope").GetComponent<RopeRenderer>();
    rope._minTensionRate = 100.0f;
    rope._maxTensionRate = 200.0f;
    OptimizeOnce(false);
    EXPECT_FLOAT_EQ(renderer.UVScale().x, 1.0f);
    EXPECT_FLOAT_EQ(renderer.UVScale().y, Sim().RestLength() / rope._textureScaleFactor);
}

TEST(RopeSplinePoints, LeaveOutTheAttachedSlotAndRepeatTheLastUnlessTheLastIsAttached) {
    const std::vector<Vec3> p = {Vec3(0.0f), Vec3(1.0f), Vec3(2.0f), Vec3(3.0f), Vec3(4.0f)};
    struct Case {
        int attached;
        std::vector<Vec3> points;
    };
    const std::vector<Case> cases = {
        {4, {p[0], p[1], p[2], p[3], p[4]}},  // the last particle: all in order
        {9, {p[0], p[1], p[2], p[3], p[4]}},  // beyond the last
        {3, {p[0], p[1], p[2], p[4], p[4]}}, {1, {p[0], p[2], p[3], p[4], p[4]}},
        {0, {p[1], p[2], p[3], p[4], p[4]}},
    };
    std::vector<Vec3> points;
    for (const Case& c : cases) {
        Rope::SplinePoints(p, c.attached, points);
        EXPECT_EQ(points, c.points) << "attached particle " << c.attached;
    }
    Rope::SplinePoints({}, 0, points);
    EXPECT_TRUE(points.empty());
}

TEST_F(RopeTest, TheSplineRunsThroughEveryParticleInOrderAfterEveryStep) {
    Frames(2);
    PressAnchor();
    MoveOver({0.5f, 1.0f, 0.0f}, 15);
    Lift();  // the rope stops changing its length
    const auto& sim = *Find("Rope").GetComponent<SimulatedRope>();
    const auto& spline = *Find("Rope Spline").GetComponent<SplinePath>();
    // The spline was rebuilt before this step's simulation moved the particles; the next step's
    // rebuild catches up with them.
    const std::vector<Vec3> particles(sim.Positions().begin(), sim.Positions().end());
    Frames(1);
    const auto points = spline.Curve().Points();
    ASSERT_EQ(points.size(), particles.size());
    EXPECT_TRUE(std::equal(points.begin(), points.end(), particles.begin()));
    EXPECT_EQ(Find("Rope").GetComponent<RopeEndAttachment>()->ParticleGroup()[0],
              sim.ActiveParticleCount() - 1);
}

TEST_F(RopeTest, TheLastPinIsTheTouchedPinNearestTheRopesEnd) {
    RestAnchorAt(kBelowTheStart);
    Frames(2);
    EXPECT_EQ(TheRope().LastPinPosition(), Vec3(0.0f));
    PressAnchor();
    // Down past the left of the upper left pin, then right: the rope wraps around that pin.
    MoveOver({-1.3f, 0.9f, 0.0f}, 20);
    MoveOver({0.0f, 0.9f, 0.0f}, 20);
    EXPECT_EQ(TheRope().LastPinPosition(), Vec3(-1.0f, 1.5f, 0.0f));
    // On to below the lower middle pin: the rope touches it too, nearer its end, while still
    // wrapped around the first.
    MoveOver({0.3f, -0.5f, 0.0f}, 20);
    EXPECT_EQ(TheRope().LastPinPosition(), Vec3(0.0f, 0.5f, 0.0f));
}

TEST_F(RopeTest, TheRopeIsTintedByTheShareOfItsMaximumLengthInUse) {
    Frames(2);
    const Rope& rope = TheRope();
    const auto& renderer = *Find("Rope").GetComponent<RopeRenderer>();
    EXPECT_EQ(renderer.material.color, rope._gradient.Evaluate(rope.Length() / rope.MaxLength()));
    EXPECT_NE(renderer.material.color, rope._gradient.Evaluate(1.0f));
}

TEST_F(RopeTest, PickingAnItemUpSettlesAStretchedRopeBackIntoTheBandByItself) {
    Record().HasTutorialShown = true;
    Record().ItemDatas.push_back(
        std::make_shared<ItemData>(ItemType::Adder, 1, Vec3(-1.5f, 2.0f, 0.0f)));
    Frames(2);
    const Rope& rope = TheRope();
    const auto& sim = *Find("Rope").GetComponent<SimulatedRope>();
    const auto ratio = [&] { return sim.RestLength() / rope.Length(); };

    // A brisk drag leaves the rope stretched where it is dropped.
    PressAnchor();
    MoveOver({1.8f, -0.8f, 0.0f}, 15);
    Lift();
    Frames(5);
    ASSERT_LT(ratio(), rope._minTensionRate);
    ASSERT_FALSE(rope.IsOptimizingLength());

    // Held still after the pick-up, the item leaves the rope to settle: longer, and back inside
    // the band at the step it stopped.
    const float stretched = sim.RestLength();
    const Vec2 item = ScreenOf({-1.5f, 2.0f, 0.0f});
    platform.TouchDown(0, item);
    Frames(2);
    EXPECT_TRUE(rope.IsOptimizingLength());
    int steps = 0;
    while (rope.IsOptimizingLength() && steps < 200) {
        Frames(1);
        ++steps;
    }
    EXPECT_FALSE(rope.IsOptimizingLength()) << "stopped by itself";
    EXPECT_GT(sim.RestLength(), stretched);
    EXPECT_GT(ratio(), rope._minTensionRate - 0.01f);
    EXPECT_LT(ratio(), rope._maxTensionRate + 0.01f);
}

// Pins

// The rope against the scene's pins, watched after every frame of a scripted drag: how close a
// segment came to a pin's axis (below the pin's radius it cut through the pin) and how far a
// segment stretched beyond the particle spacing.
class RopeAroundPinsTest : public RopeTest {
protected:
    SimulatedRope& Sim() { return *Find("Rope").GetComponent<SimulatedRope>(); }
    /// Moves the held finger over each board point in turn, watching the rope.
    void Drag(const std::vector<Vec3>& route, int frames) {
        for (const Vec3& point : route) {
            const Vec2 from = finger, to = ScreenOf(point);
            for (int i = 1; i <= frames; ++i) {
                finger = glm::mix(from, to, static_cast<float>(i) / static_cast<float>(frames));
                platform.TouchMove(0, finger);
                Frames(1);
                Watch();
            }
        }
    }
    void Watch() {
        const auto p = Sim().Positions();
        for (std::size_t i = 1; i < p.size(); ++i) {
            stretch = std::max(stretch, glm::distance(p[i - 1], p[i]) / Sim().def.particleSpacing);
            for (const CapsuleCollider* pin : Pins()) {
                const Vec3 c = pin->transform().Position();
                const Vec2 a{p[i - 1].x - c.x, p[i - 1].y - c.y},
                    ab{p[i].x - p[i - 1].x, p[i].y - p[i - 1].y};
                const float t =
                    glm::clamp(-glm::dot(a, ab) / std::max(glm::dot(ab, ab), 1e-12f), 0.0f, 1.0f);
                clearance = std::min(clearance, glm::length(a + ab * t) - pin->WorldRadius());
            }
        }
    }
    std::vector<const CapsuleCollider*> Pins() {
        std::vector<const CapsuleCollider*> pins;
        for (const auto& object : scene().Objects()) {
            if (object->Layer() == Layers::NameToLayer("Pin"))
                pins.push_back(object->GetComponent<CapsuleCollider>());
        }
        return pins;
    }

    float clearance = 1e9f;
    float stretch = 0.0f;
};

TEST_F(RopeAroundPinsTest, TheRopeBendsRoundAPinTheAnchorIsDraggedOverInsteadOfCuttingIt) {
    Frames(2);
    PressAnchor();
    // Above the upper left pin, then down over it, a hair off its axis, quickly and slowly.
    Drag({{-1.0f, 2.6f, 0.0f}}, 20);
    Drag({{-0.98f, 0.9f, 0.0f}}, 4);
    Drag({{-0.97f, 2.6f, 0.0f}}, 30);
    Drag({{-1.02f, 0.9f, 0.0f}}, 20);
    EXPECT_GT(clearance, -0.01f) << "a segment cut through a pin";
}

TEST_F(RopeAroundPinsTest, ARopeAtTheLimitOfItsParticlesNeitherOverstretchesNorCutsThroughPins) {
    // A rope whose particles make less than its bought maximum length.
    RopeDef def = Sim().def;
    def.maxParticles = 50;
    def.end = AnchorPosition();
    Sim().Sim() = RopeSim(def);
    Frames(2);
    ASSERT_LT(Sim().LongestRestLength(), TheRope()._progressionData->MaxRopeLength(0));
    PressAnchor();
    for (int lap = 0; lap < 2; ++lap)
        Drag({{2.3f, 2.5f, 0.0f}, {2.3f, -1.5f, 0.0f}, {-2.3f, -1.5f, 0.0f}, {0.5f, 1.0f, 0.0f}},
             60);
    EXPECT_GT(clearance, -0.01f) << "a segment cut through a pin";
    // The length it is given comes in next to its end, where the anchor pulls it. Pulled in
    // vain, the rope comes off its pins and is laid round them again, which stretches its last
    // segments for a moment while it pays the length out again.
    EXPECT_LT(stretch, 3.0f) << "segments stretched to that many times their spacing";
    EXPECT_LT(TheRope().Length(), Sim().LongestRestLength() + 0.2f);
}

// The rope laid at a player's pace round the upper left pin, then over the upper middle one and
// back under it, the way that bends the rope the most.
class LaidRopeTest : public RopeAroundPinsTest {
protected:
    static constexpr Vec3 kFirstPin{-1.0f, 1.5f, 0.0f};
    static constexpr Vec3 kSecondPin{0.0f, 1.5f, 0.0f};
    static constexpr std::array<Vec3, 7> kWay = {{{-1.4f, 1.95f, 0.0f},
                                                  {-1.1f, 1.2f, 0.0f},
                                                  {-0.55f, 1.45f, 0.0f},
                                                  {0.25f, 1.6f, 0.0f},
                                                  {-0.1f, 1.3f, 0.0f},
                                                  {-1.35f, 0.4f, 0.0f},
                                                  {0.65f, -0.45f, 0.0f}}};

    /// Drags over each point in turn at three units a second.
    void DragAtPace(const std::vector<Vec3>& way) {
        Vec3 from = AnchorPosition();
        for (const Vec3& to : way) {
            Drag({to}, std::max(1, static_cast<int>(std::ceil(glm::distance(from, to) / 0.05f))));
            from = to;
        }
    }
    void LayRoundThePins() {
        RestAnchorAt(kBelowTheStart);
        Frames(2);
        PressAnchor();
        DragAtPace({kWay.begin(), kWay.end()});
        Frames(30);
    }
    /// How much rope lies from the start up to where it first touches `pin`.
    float RopeUpTo(Vec3 pin) {
        const auto p = Sim().Positions();
        float along = 0.0f;
        for (std::size_t i = 1; i < p.size(); ++i) {
            along += glm::distance(p[i - 1], p[i]);
            if (glm::distance(Vec2(p[i]), Vec2(pin)) < 0.2f)
                return along;
        }
        return 1e9f;
    }
};

TEST_F(LaidRopeTest, LengthGivenToARopeRoundPinsComesInWhereTheAnchorPullsIt) {
    LayRoundThePins();
    EXPECT_LT(RopeUpTo(kSecondPin), 1e9f) << "the rope lies round both pins as it was laid";
    const float straight = glm::distance(Find("Rope Start").transform().Position(), kFirstPin);
    EXPECT_LT(RopeUpTo(kFirstPin), straight + 0.2f) << "no tangle at the rope's start";
    EXPECT_LT(stretch, 2.0f) << "segments stretched to that many times their spacing";
}

TEST_F(LaidRopeTest, ARopeDrawnBackTheWayItWasLaidLetsGoOfItsPins) {
    LayRoundThePins();
    // Back along the way to where the lay began.
    std::vector<Vec3> back(kWay.rbegin() + 1, kWay.rend());
    back.push_back(kBelowTheStart);
    DragAtPace(back);
    Frames(60);
    EXPECT_GT(RopeUpTo(kFirstPin), 1e8f) << "still round the first pin";
    EXPECT_GT(RopeUpTo(kSecondPin), 1e8f) << "still round the second pin";
    EXPECT_LT(TheRope().Length(), 1.5f) << "slack left lying on the board";
}

// Buying length

class LengthShopTest : public RopeTest {
protected:
    Button& LengthButton() { return *Find("Length Button").GetComponent<Button>(); }
    std::string Label() { return UIController::Instance()->LengthButtonText->text; }
    Color Tint() { return LengthButton().Graphic()->color; }
    void TapLengthButton() {
        const Vec2 point = LengthButton().GetComponent<RectTransform>()->ScreenRect().Center();
        platform.TouchDown(0, point);
        Frames(1);
        platform.TouchUp(0, point);
        Frames(1);
    }
    const ProgressionData& Tables() { return *TheRope()._progressionData; }
};

TEST_F(LengthShopTest, ExactlyThePriceBuysTheNextStepOfMaximumLengthOnly) {
    const int price = Tables().LengthPrices()[1];
    Record().money = price - 1;
    Frames(2);
    EXPECT_EQ(Label(), "$" + std::to_string(price));
    EXPECT_EQ(Tint(), kGrey);

    TapLengthButton();
    EXPECT_EQ(Record().RopeLengthIndex, 0);
    EXPECT_EQ(Record().money, price - 1);

    GameController::Instance()->AddMoney(1);
    EXPECT_EQ(Tint(), kWhite);
    const float restLength = Find("Rope").GetComponent<SimulatedRope>()->RestLength();
    TapLengthButton();
    EXPECT_EQ(Record().RopeLengthIndex, 1);
    EXPECT_EQ(Record().money, 0);
    EXPECT_FLOAT_EQ(TheRope().MaxLength(), Tables().RopeLengths()[1]);
    EXPECT_FLOAT_EQ(Find("Rope").GetComponent<SimulatedRope>()->RestLength(), restLength);
    EXPECT_EQ(Label(), "$" + std::to_string(Tables().LengthPrices()[2]));
    EXPECT_EQ(Tint(), kGrey);
}

TEST_F(LengthShopTest, TheLastStepReadsMaxIsGreyAndCannotBeBoughtWhateverTheMoney) {
    const int last = static_cast<int>(Tables().LengthPrices().size()) - 2;
    Record().RopeLengthIndex = last;
    Record().money = 2000000000;
    Frames(2);
    EXPECT_EQ(Label(), "MAX");
    EXPECT_EQ(Tint(), kGrey);
    TapLengthButton();
    EXPECT_EQ(Record().RopeLengthIndex, last);
    EXPECT_EQ(Record().money, 2000000000);
    EXPECT_FLOAT_EQ(TheRope().MaxLength(), Tables().RopeLengths()[last]);
}

// Contacts that do not count as a pin: a rope whose contacts reach far, with a pin a little too
// far away and a pin-shaped post on another layer right against it.

class PinContactTest : public ::testing::Test {
protected:
    PinContactTest() {
        Log::SetEcho(false);
        engine.application().SetPersistentDataPath(dir.Path().string());
        Layers::SetName(kPin, "Pin");
    }
    ~PinContactTest() override { Log::SetEcho(true); }

    static constexpr int kPin = 9;

    // A capsule along z with its surface `gap` below the rope lying along y = 0.
    void Post(const std::string& name, float x, float gap, int layer) {
        GameObject& post = scene.CreateObject(name);
        post.SetLayer(layer);
        post.transform().SetPosition({x, -(gap + 0.05f + 0.1f), 0.0f});
        auto& capsule = post.AddComponent<CapsuleCollider>();
        capsule.direction = CapsuleCollider::Axis::Z;
        capsule.radius = 0.1f;
        capsule.height = 1.0f;
    }

    void Build() {
        engine.world().Build([&] {
            scene.CreateObject("GameController").AddComponent<GameController>();
            GameObject& end = scene.CreateObject("End");
            end.transform().SetPosition({3.0f, 0.0f, 0.0f});
            GameObject& object = scene.CreateObject("Rope");
            auto& sim = object.AddComponent<SimulatedRope>();
            sim.def.contactOffset = 0.3f;
            object.AddComponent<RopeEndAttachment>().target = end.transform();
            auto& rope = object.AddComponent<Rope>();
            rope._endAttachment = object.GetComponent<RopeEndAttachment>();
            rope._ropeRenderer = &object.AddComponent<RopeRenderer>();
            rope._spline = &scene.CreateObject("Spline").AddComponent<SplinePath>();
            rope._progressionData =
                std::make_shared<const ProgressionData>(ProgressionData::Load());
        });
    }

    test::TempDir dir;
    Engine engine;
    Scene& scene = engine.world().CreateScene("Pins");
};

TEST_F(PinContactTest, ContactsAtATenthOrMoreAndOffThePinLayerAreIgnored) {
    Post("Far Pin", 1.0f, 0.12f, kPin);
    Post("Post", 2.0f, 0.02f, Layers::kDefault);
    Build();
    for (int i = 0; i < 10; ++i)
        engine.Tick(0.02f);
    const auto* rope = scene.Find("Rope")->GetComponent<Rope>();
    EXPECT_EQ(rope->LastPinPosition(), Vec3(0.0f));

    Post("Near Pin", 1.5f, 0.08f, kPin);
    engine.Tick(0.02f);
    EXPECT_EQ(rope->LastPinPosition(), scene.Find("Near Pin")->transform().Position());
}

}  // namespace
}  // namespace rr::game
