#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/render/NullRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/rope/HandGuide.h"
#include "game/scenes/Models.h"
#include "game/ui/GoalDisplay.h"
#include "tests/support/DressLineFixture.h"

namespace rr::game {
namespace {

using Kind = HandGuide::Kind;

// A player who knows nothing of the game but what the hand shows. It watches the hand through
// one press, from when the hand starts to shrink until it is back at its size, and then does
// the same with its own finger: down where the hand pressed, along the hand's path frame by
// frame, up where the hand lifted. It reads the hand's place and size on the screen, nothing
// else.
class HandGuideTest : public test::DressLineTest {
protected:
    /// What the hand did during one press, a screen point per frame.
    using Gesture = std::vector<Vec2>;

    GameObject& Hand() { return Find("Tutorial Hand"); }
    Vec2 HandAt() {
        const Vec3 p = Hand().transform().Position();
        return {p.x, p.y};
    }
    HandGuide& Guide() { return *scene().FindComponent<HandGuide>(); }

    /// Plays frames until the hand has shown one whole press; none within `seconds`.
    std::optional<Gesture> Watch(float seconds = 120.0f) {
        Gesture shown;
        float full = 0.0f;
        for (int frame = 0; frame < static_cast<int>(seconds / 0.02f); ++frame) {
            Step();
            if (!Hand().ActiveInHierarchy()) {
                shown.clear();
                full = 0.0f;
                continue;
            }
            const float size = Hand().transform().LocalScale().x;
            const bool pressed = size < 0.98f * full;
            if (!pressed && !shown.empty()) {
                shown.push_back(HandAt());
                return shown;
            }
            if (pressed)
                shown.push_back(HandAt());
            else
                full = std::max(full, size);
        }
        return std::nullopt;
    }
    /// The finger does what the hand did.
    void Do(const Gesture& gesture) {
        platform.TouchDown(0, gesture.front());
        Step();
        for (std::size_t i = 1; i < gesture.size(); ++i) {
            platform.TouchMove(0, gesture[i]);
            Step();
        }
        platform.TouchUp(0, gesture.back());
        Step();
    }
    /// Follows the hand until the tutorial is over, or gives up after `gestures` of them.
    void FollowTheHand(int gestures = 30) {
        for (int i = 0; i < gestures && !Record().HasTutorialShown; ++i) {
            const std::optional<Gesture> gesture = Watch();
            ASSERT_TRUE(gesture) << "the hand showed nothing to do, at step "
                                 << Items().TutorialIndex();
            Do(*gesture);
        }
    }

    /// One frame, noting each tutorial step and each hint the first time they come.
    void Step() {
        Play(1);
        const int step = Items().TutorialIndex();
        if (steps.empty() || steps.back() != step)
            steps.push_back(step);
        const Kind kind = Guide().Showing();
        if (kind != Kind::None && (hints.empty() || hints.back() != kind))
            hints.push_back(kind);
    }

    /// A record of a player who has not finished the tutorial.
    static GameData Newcomer(std::vector<ItemData> items = {}, int money = 0) {
        GameData record = RecordWith(std::move(items), money);
        record.HasTutorialShown = false;
        return record;
    }
    bool HasItemOfRank(int rank) {
        const std::vector<game::Item*> items = LiveItems();
        return std::any_of(items.begin(), items.end(),
                           [rank](game::Item* item) { return item->ItemData()->Rank == rank; });
    }

    std::vector<int> steps;
    std::vector<Kind> hints;
};

TEST_F(HandGuideTest, AFreshPlayerWhoOnlyFollowsTheHandEarnsBuysLaysTapsMergesAndIsDone) {
    Start();
    FollowTheHand();
    EXPECT_TRUE(Record().HasTutorialShown);
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2, 3}));
    // With no money the hand first shows the lay that earns it, then the purchase.
    ASSERT_GE(hints.size(), 2u);
    EXPECT_EQ(hints[0], Kind::Lay);
    EXPECT_EQ(hints[1], Kind::Buy);
    EXPECT_NE(std::find(hints.begin(), hints.end(), Kind::Tap), hints.end());
    EXPECT_EQ(hints.back(), Kind::Merge);
    ASSERT_EQ(LiveItems().size(), 1u);
    EXPECT_TRUE(HasItemOfRank(2));
    Frames(5);
    EXPECT_FALSE(Hand().ActiveSelf()) << "the rope is laid: nothing left to show";
}

TEST_F(HandGuideTest, APlayerWhoseBoardHeldItemsBeforeTheTutorialIsLedThroughItToo) {
    Start(Newcomer({{ItemType::Multiplier, 1, SlotPosition(2)},
                    {ItemType::Adder, 3, SlotPosition(7)},
                    {ItemType::Adder, 2, SlotPosition(12)}},
                   4));
    FollowTheHand();
    EXPECT_TRUE(Record().HasTutorialShown);
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(hints.back(), Kind::Merge);
    EXPECT_EQ(LiveItems().size(), 4u) << "three kept, two bought, two merged into one";
}

TEST_F(HandGuideTest, AfterAReloadTheHandShowsTheLayOnceTheAnchorHasLainIdleAndADressSoonPays) {
    Start(RecordWith({{ItemType::Adder, 2, SlotPosition(6)}}, 50));
    Play(static_cast<int>(2.5f / 0.02f));
    EXPECT_FALSE(Hand().ActiveSelf()) << "a few seconds' grace first";
    const std::optional<Gesture> lay = Watch(5.0f);
    ASSERT_TRUE(lay);
    EXPECT_EQ(Guide().Showing(), Kind::Lay);
    Do(*lay);
    Play(10);
    ASSERT_TRUE(TheAnchor().IsAttached());
    EXPECT_FALSE(Hand().ActiveSelf());
    const int paid = Paid();
    PlaySeconds(8.0f);
    EXPECT_GT(Paid(), paid) << "a dress paid within seconds";
    EXPECT_GT(Record().money, 50);
}

TEST_F(HandGuideTest, AReloadAfterTheTutorialOpensOnItsWinScreenAndTheHandLeadsOnToAPayingDress) {
    // Saved after the tutorial's last merge, which wins its level: the record meets the level's
    // goal, so the game opens on the win screen.
    Load(RecordWith({{ItemType::Adder, 2, SlotPosition(6)}}, 13));
    Find("GoalDisplay").GetComponent<GoalDisplay>()->completeAtGoal = true;
    Play(5);
    ASSERT_TRUE(Find("Win Screen").ActiveInHierarchy());
    const std::optional<Gesture> next = Watch(5.0f);
    ASSERT_TRUE(next) << "the hand shows the way on";
    EXPECT_EQ(Guide().Showing(), Kind::Continue);
    Do(*next);
    // The seconds on the win screen count for nothing: the grace starts with the new level.
    const std::optional<Gesture> lay = Watch(10.0f);
    ASSERT_TRUE(lay) << "the next level, and the lay";
    EXPECT_EQ(Record().level, 1);
    EXPECT_EQ(Guide().Showing(), Kind::Lay);
    Do(*lay);
    Play(10);
    ASSERT_TRUE(TheAnchor().IsAttached());
    const int paid = Paid();
    PlaySeconds(8.0f);
    EXPECT_GT(Paid(), paid) << "a dress paid within seconds";
}

TEST_F(HandGuideTest, ANewLevelStartsTheAnchorUnattachedAndTheHandShowsTheLayAfterAFewSeconds) {
    Start(RecordWith({}, 0));
    Attach();
    PlaySeconds(5.0f);
    EXPECT_EQ(Guide().Showing(), Kind::None) << "laid: nothing to show";
    Game().IncreaseLevel();
    Play(5);
    ASSERT_FALSE(TheAnchor().IsAttached());
    EXPECT_EQ(Guide().Showing(), Kind::None);
    const std::optional<Gesture> lay = Watch(5.0f);
    ASSERT_TRUE(lay);
    EXPECT_EQ(Guide().Showing(), Kind::Lay);
    EXPECT_LT(glm::distance(lay->back(), ScreenOf(TargetPosition())), 2.0f);
}

TEST_F(HandGuideTest, TheLayShowsUntilTheAnchorIsPressedAndReturnsAfterADropShortOfTheRing) {
    Start(RecordWith({}, 0));
    PlaySeconds(3.5f);
    ASSERT_EQ(Guide().Showing(), Kind::Lay);
    PressAnchor();
    Play(1);
    EXPECT_FALSE(Hand().ActiveSelf()) << "pressed: the hand stands aside";
    Through({{0.0f, 1.0f, 0.0f}});
    LiftFinger();
    PlaySeconds(1.0f);
    EXPECT_FALSE(Hand().ActiveSelf());
    const std::optional<Gesture> lay = Watch(4.0f);
    ASSERT_TRUE(lay) << "back after a few seconds";
    EXPECT_EQ(Guide().Showing(), Kind::Lay);
    EXPECT_LT(glm::distance(lay->front(), ScreenOf(AnchorPosition())), 2.0f)
        << "from where the anchor was dropped";
    EXPECT_LT(glm::distance(lay->back(), ScreenOf(TargetPosition())), 2.0f) << "to the ring";
}

TEST_F(HandGuideTest, AtTheBuyStepTheHandShowsTheLayUntilTheMoneyIsThereThenTheButton) {
    Start(Newcomer({}, 6));
    Play(2);
    EXPECT_EQ(Guide().Showing(), Kind::Lay) << "$6 of $10: earn first";
    Attach();
    Play(2);
    EXPECT_EQ(Guide().Showing(), Kind::None) << "laid: the dresses earn";
    for (int i = 0; i < 2000 && Record().money < Items().Price(); ++i)
        Play(1);
    Play(2);
    EXPECT_EQ(Guide().Showing(), Kind::Buy);
    EXPECT_TRUE(BuyButton().gameObject().GetComponent<RectTransform>()->Contains(HandAt()));
}

TEST_F(HandGuideTest, PointingAtTheBuyButtonTheHandLeavesItsPriceAndCaptionInSight) {
    engine.SetRenderer(std::make_unique<NullRenderer>(NullRenderer::Mode::Gather));
    engine.renderer().SetFontFile(kFontFile);
    Start(Newcomer({}, 100));
    struct Phone {
        int width, height;
    };
    for (const Phone phone :
         {Phone{1170, 2532}, Phone{1080, 1920}, Phone{720, 1280}, Phone{820 * 2, 1180 * 2}}) {
        SCOPED_TRACE(phone.width);
        platform.SetScreenSize(phone.width, phone.height);
        Frames(2);
        ASSERT_EQ(Guide().Showing(), Kind::Buy);
        // The words' ink: every glyph drawn inside the button.
        const Rect button = BuyButton().gameObject().GetComponent<RectTransform>()->ScreenRect();
        Rect ink{Vec2(1e9f), Vec2(-1e9f)};
        for (const QuadVertex& v : engine.renderer().LastFrame().overlay) {
            if (static_cast<QuadShape>(v.shape.x) == QuadShape::Glyph &&
                button.Contains(Vec2(v.position))) {
                ink.min = glm::min(ink.min, Vec2(v.position));
                ink.max = glm::max(ink.max, Vec2(v.position));
            }
        }
        ASSERT_LT(ink.min.x, ink.max.x) << "the button shows its words";
        const Rect hand = Hand().GetComponent<RectTransform>()->ScreenRect();
        const bool apart = hand.min.x > ink.max.x || hand.max.x < ink.min.x ||
                           hand.min.y > ink.max.y || hand.max.y < ink.min.y;
        EXPECT_TRUE(apart) << "hand " << hand.min.x << ".." << hand.max.x << ", words " << ink.min.x
                           << ".." << ink.max.x;
        EXPECT_TRUE(button.Contains(HandAt())) << "and it points into the button";
    }
}

}  // namespace
}  // namespace rr::game
