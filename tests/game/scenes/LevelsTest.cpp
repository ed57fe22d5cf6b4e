/*
 * Plays the level sequence on the real board by finger touches and reads the outcome from
 * on-screen texts, the record and the level controller. A test loads a record, drags or taps, then
 * runs frames until the merge, fade or level load has taken effect. Wins, retries and reloads are
 * checked for what they keep (money, level, goal progress) and what they reset (rope, anchor,
 * level clock). The last test walks through the whole level order and winds the rope round pins of
 * each level.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/rope/SimulatedRope.h"
#include "engine/ui/Text.h"
#include "game/core/LevelController.h"
#include "game/core/LevelOrder.h"
#include "game/rope/Anchor.h"
#include "game/rope/Rope.h"
#include "game/scenes/Levels.h"
#include "game/scenes/RopeLayout.h"
#include "game/ui/GoalDisplay.h"
#include "game/ui/StarController.h"
#include "tests/support/BoardFixture.h"

namespace rr::test {
namespace {

using game::ItemType;

// The real scene with the levels' ends on: each level is won at its goal.
class LevelsTest : public BoardTest {
protected:
    void Start(const GameData& record) {
        Load(record);
        // Set before the two frames run, so a goal met from here on ends its level.
        Find("GoalDisplay").GetComponent<game::GoalDisplay>()->completeAtGoal = true;
        Frames(2);
    }
    game::Anchor& TheAnchor() { return *Find("Anchor").GetComponent<game::Anchor>(); }
    game::Rope& TheRope() { return *Find("Rope").GetComponent<game::Rope>(); }
    game::LevelController& Levels() { return *game::LevelController::Instance(); }
    std::string GoalLine() { return Find("Goal Text").GetComponent<Text>()->text; }
    int FilledStars() {
        int filled = 0;
        for (int i = 1; i <= 3; ++i)
            filled += Find("Star " + std::to_string(i) + " Fill").ActiveInHierarchy() ? 1 : 0;
        return filled;
    }
    std::vector<Vec3> PinPositions() {
        std::vector<Vec3> pins;
        for (const auto& object : scene().Objects()) {
            // Three filters apply: the layer, being active in the hierarchy, and having a capsule.
            // Objects that are switched off are left out of the count.
            if (object->Layer() == Layers::NameToLayer("Pin") && object->ActiveInHierarchy() &&
                object->GetComponent<CapsuleCollider>())
                pins.push_back(object->transform().Position());
        }
        return pins;
    }
    /// Lays the anchor onto its target with the finger, straight, and lets it attach.
    void LayTheRope() {
        Vec2 at = ScreenOf(TheAnchor().transform().Position());
        platform.TouchDown(0, at);
        Frames(1);
        const Vec2 to = ScreenOf(game::kAnchorTarget);
        platform.MoveFinger(0, at, to, 40);
        // The finger stays down after the move so that the anchor is at the target when it is
        // released.
        Frames(20);
        platform.TouchUp(0, to);
        Frames(30);
    }
    bool Shown(const std::string& name) { return Find(name).ActiveInHierarchy(); }
    /// Presses the named UI element.
    void TapOn(const std::string& name) { Tap(ScreenXY(Find(name))); }
};

TEST_F(LevelsTest, AMergeThatMeetsTheTutorialsGoalWinsItAndContinuePaysThePrizeOnTheNextLevel) {
    Start(RecordWith({{ItemType::Adder, 1, SlotPosition(1)}, {ItemType::Adder, 1, SlotPosition(2)}},
                     7));
    EXPECT_EQ(GoalLine(), "Make a rank 2 item: 1/2");
    EXPECT_FALSE(Shown("Win Screen"));
    // The rank 1 item of slot 1 is dropped on its twin in slot 2, which makes the rank 2 item the
    // goal asks for.
    Press(*ItemIn(1));
    MoveOver(SlotPosition(2));
    Lift();
    Frames(3);
    EXPECT_TRUE(Shown("Win Screen"));
    EXPECT_FALSE(Game().IsGameStarted());
    EXPECT_EQ(Find("Prize Text").GetComponent<Text>()->text, "Prize $100");
    // The stars fill over time after the win, so the count has to wait for them.
    Frames(100);
    EXPECT_EQ(FilledStars(), 3) << "won well within the level's seconds for three stars";

    TapOn("Continue Button");
    Frames(150);  // the fade out, the next level, the fade back in
    EXPECT_EQ(Record().level, 1);
    // The 7 from the starting record survives the level change and the prize of 100 is added to
    // it, giving 107.
    EXPECT_EQ(Record().money, 7 + 100);
    EXPECT_FALSE(Shown("Win Screen"));
    EXPECT_TRUE(Game().IsGameStarted());
    EXPECT_EQ(Levels().CurrentLevelData()->levelName, "Catwalk");
    EXPECT_EQ(PinPositions().size(), 2u) << "the catwalk's own pins, and no other";
    EXPECT_EQ(GoalLine(), "Buy 16 items: 0/16");
}

TEST(LevelStars, ThreeWithinTheFirstSecondsTwoWithinTheSecondElseOne) {
    game::LevelData level;
    // Both limits are inclusive: 60.0 still earns three stars and 60.5 two, 180.0 still two and
    // 181.0 one. However long a level takes, one star is left.
    level.starSeconds = {60.0f, 180.0f};
    const std::pair<float, int> cases[] = {{0.0f, 3},   {60.0f, 3},  {60.5f, 2},
                                           {180.0f, 2}, {181.0f, 1}, {5000.0f, 1}};
    for (const auto& [seconds, stars] : cases)
        EXPECT_EQ(level.StarsFor(seconds), stars) << seconds;
}

TEST_F(LevelsTest, RetryPutsTheRopeBackAtRestUnattachedAndStartsTheLevelsClockAgain) {
    GameData record = RecordWith({});
    record.level = 1;
    Start(record);
    LayTheRope();
    ASSERT_TRUE(TheAnchor().IsAttached());
    // Lets the clock run past 4 seconds, so that a reading under 2.5 after the restart can only
    // come from a clock that was set back.
    Frames(200);
    // This reference is read again after the restart, so the goal display has to outlive the level
    // content that is rebuilt.
    const auto& goal = *Find("GoalDisplay").GetComponent<game::GoalDisplay>();
    ASSERT_GT(goal.LevelSeconds(), 4.0f);
    const GameObject* before = Levels().CurrentLevelObject().Get();

    TapOn("Restart Button");
    Frames(150);
    EXPECT_NE(Levels().CurrentLevelObject().Get(), before) << "the level's content built anew";
    EXPECT_FALSE(TheAnchor().IsAttached());
    EXPECT_EQ(TheAnchor().transform().Position(), game::kAnchorRest);
    const float straight = glm::distance(game::kRopeStart, game::kAnchorRest);
    EXPECT_NEAR(TheRope().Length(), straight, 0.05f) << "the rope lies straight to the anchor";
    EXPECT_LT(goal.LevelSeconds(), 2.5f);
    EXPECT_EQ(Record().level, 1);
}

TEST_F(LevelsTest, AReloadKeepsTheGoalsProgressFromTheRecord) {
    GameData record = RecordWith({{ItemType::Adder, 3, SlotPosition(5)}});
    record.level = 2;  // the boulevard: a rank 5 item
    Start(record);
    // The rank 3 item in the record counts as progress, so the line reads 3/5 although nothing was
    // merged since the load. As 3 is short of 5, no win follows.
    EXPECT_EQ(GoalLine(), "Make a rank 5 item: 3/5");
    EXPECT_FALSE(Shown("Win Screen"));
}

TEST_F(LevelsTest, EveryShippedLevelShowsItsOwnPinsAndTheRopeWindsRoundThem) {
    const game::LevelOrder order = game::LevelOrder::Load();
    ASSERT_GE(order.levelOrder.size(), 7u) << "the tutorial and six levels after it";
    GameData record = RecordWith({});
    record.RopeLengthIndex = 6;
    Start(record);
    for (std::size_t index = 0; index < order.levelOrder.size(); ++index) {
        const game::LevelData& level = order.levelOrder[index];
        SCOPED_TRACE(level.levelName);
        // The index and the running level advance separately, the latter through the debug call at
        // the end of each pass. Stopping here on a mismatch keeps later checks from comparing the
        // wrong pins.
        ASSERT_EQ(Levels().CurrentLevelData()->levelName, level.levelName);
        const std::vector<Vec3> pins = PinPositions();
        // The equal count, with each listed pin found below, rules out pins left over from the
        // previous level.
        ASSERT_EQ(pins.size(), level.pins.size());
        for (const Vec2 pin : level.pins)
            EXPECT_NE(std::find(pins.begin(), pins.end(), Vec3(pin, 0.0f)), pins.end());
        // The anchor drawn past its first pin and round it: the rope catches on it.
        const Vec3 pin{level.pins.front(), 0.0f};
        Vec2 at = ScreenOf(TheAnchor().transform().Position());
        platform.TouchDown(0, at);
        Frames(1);
        // The path goes clockwise round the pin. For a pin at (1, 2) it visits (1.35, 2.35),
        // (1.35, 1.65) and (0.65, 1.65).
        for (const Vec3 way : {pin + Vec3(0.35f, 0.35f, 0.0f), pin + Vec3(0.35f, -0.35f, 0.0f),
                               pin + Vec3(-0.35f, -0.35f, 0.0f)}) {
            const Vec2 to = ScreenOf(way);
            platform.MoveFinger(0, at, to, 30);
            Frames(10);
            // The next stretch starts where the finger now is, so the drag is one unbroken touch.
            at = to;
        }
        platform.TouchUp(0, at);
        Frames(5);
        // Any pin of the level will do, because the rope may catch on another one along the way.
        EXPECT_NE(std::find(pins.begin(), pins.end(), TheRope().LastPinPosition()), pins.end())
            << "the rope touched none of the level's pins";
        // Moves on without meeting the goal. It also runs after the last level of the order, where
        // the anchor must return to rest as well.
        Game().DebugIncreaseLevel();
        Frames(3);
        EXPECT_EQ(TheAnchor().transform().Position(), game::kAnchorRest) << "back at rest";
    }
}

}  // namespace
}  // namespace rr::test
