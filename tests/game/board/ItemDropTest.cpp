#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <tuple>

#include "engine/camera/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/WorldText.h"
#include "game/rope/Rope.h"
#include "tests/support/BoardFixture.h"

namespace rr::game {
namespace {

class ItemDropTest : public test::BoardTest {
protected:
    static std::string ValueText(const Item& item) {
        return item.gameObject().GetComponentsInChildren<WorldText>().front()->text;
    }
    static const Transform& Mesh(const Item& item) { return *item.transform().GetChild(0); }
    static float Alpha(const Item& item) {
        return Mesh(item).gameObject().GetComponent<MeshRenderer>()->material.Alpha();
    }
    /// A finger goes down on the far (right) side of the item in `slot`, clear of an item on its
    /// way in from the left, and holds it for a frame.
    void PressFarSide(int slot) {
        finger = ScreenOf(SlotPosition(slot) + Vec3(0.3f, 0.0f, 0.0f));
        platform.TouchDown(0, finger);
        Frames(1);
    }
};

TEST_F(ItemDropTest, ADropOnAnEmptySlotSnapsIntoIt) {
    Start(RecordWith({{ItemType::Adder, 1, SlotPosition(1)}}));
    Item& item = *ItemIn(1);
    const float initialScale = Mesh(item).LocalScale().x;

    const Rope& rope = *scene().FindComponent<Rope>();
    ASSERT_FALSE(rope.IsOptimizingLength());
    Press(item);
    // Picking an item up makes the rope settle its length again.
    EXPECT_TRUE(rope.IsOptimizingLength());
    MoveOver(SlotPosition(2) + Vec3(0.2f, 0.1f, 0.0f));
    // Held: a translucent, enlarged trigger that follows the finger.
    EXPECT_TRUE(item.IsDragging());
    EXPECT_TRUE(item.GetComponent<Collider>()->isTrigger);
    EXPECT_FLOAT_EQ(Alpha(item), item._dragColorAlpha);
    EXPECT_NEAR(Mesh(item).LocalScale().x, initialScale * item._dragScaleFactor, 1e-5f);
    EXPECT_NEAR(glm::distance(item.Position(), SlotPosition(2) + Vec3(0.2f, 0.1f, 0.0f)), 0.0f,
                0.01f);

    Lift();
    EXPECT_FALSE(item.IsDragging());
    EXPECT_EQ(ItemIn(1), nullptr);
    EXPECT_EQ(ItemIn(2), &item);
    EXPECT_EQ(item.CurrentSlot().Get(), &SlotNo(2));
    EXPECT_EQ(item.ItemData()->Position(), SlotPosition(2));
    ASSERT_EQ(Record().ItemDatas.size(), 1u);
    EXPECT_EQ(Record().ItemDatas[0], item.ItemData());

    Settle();
    EXPECT_EQ(item.Position(), SlotPosition(2));
    EXPECT_FALSE(item.GetComponent<Collider>()->isTrigger);
    EXPECT_FLOAT_EQ(Alpha(item), 1.0f);
    EXPECT_FLOAT_EQ(Mesh(item).LocalScale().x, initialScale);
}

TEST_F(ItemDropTest, ACancelledDragIsNoDropAndTheItemGoesHome) {
    Start(
        RecordWith({{ItemType::Adder, 1, SlotPosition(1)}, {ItemType::Adder, 1, SlotPosition(2)}}));
    Item& item = *ItemIn(1);
    // Over an empty slot and then over its twin: either would take the drop.
    for (const int over : {3, 2}) {
        Press(item);
        MoveOver(SlotPosition(over));
        platform.TouchCancel(0, finger);
        Frames(1);
        EXPECT_FALSE(item.IsDragging());
        Settle();
        EXPECT_EQ(ItemIn(1), &item);
        EXPECT_EQ(item.Position(), SlotPosition(1));
        EXPECT_FALSE(item.GetComponent<Collider>()->isTrigger);
        ASSERT_EQ(Record().ItemDatas.size(), 2u);
        EXPECT_EQ(item.ItemData()->Rank, 1);
        if (over == 2)
            EXPECT_EQ(ItemIn(2)->ItemData()->Rank, 1) << "no merge";
        else
            EXPECT_EQ(ItemIn(3), nullptr) << "no snap";
    }
}

// The drop is accepted up to the threshold itself, measured from where the finger left the
// item; a hair beyond it the item goes home.
class DistanceThresholdTest : public ItemDropTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DistanceThresholdTest, IsAcceptedExactlyAndRefusedJustBeyond) {
    const bool justBeyond = GetParam();
    Start(RecordWith({{ItemType::Adder, 1, SlotPosition(1)}}));
    Item& item = *ItemIn(1);
    Press(item);
    MoveOver(SlotPosition(2) + Vec3(-0.3f, 0.2f, 0.0f));
    const float distance = glm::distance(item.Position(), SlotPosition(2));
    item._distanceThreshold = justBeyond ? std::nextafter(distance, 0.0f) : distance;
    Lift();
    Settle();

    const int expected = justBeyond ? 1 : 2;
    EXPECT_EQ(item.CurrentSlot().Get(), &SlotNo(expected));
    EXPECT_EQ(item.Position(), SlotPosition(expected));
    EXPECT_EQ(Record().ItemDatas[0]->Position(), SlotPosition(expected));
}

INSTANTIATE_TEST_SUITE_P(Drops, DistanceThresholdTest, ::testing::Values(false, true),
                         [](const auto& param) {
                             return std::string(param.param ? "JustBeyond" : "Exactly");
                         });

TEST_F(ItemDropTest, ADropWhoseClosestSlotIsItsOwnReturnsItWhateverTheDistance) {
    Start(RecordWith({{ItemType::Adder, 1, SlotPosition(1)}}));
    Item& item = *ItemIn(1);
    item._distanceThreshold = 100.0f;
    DragTo(item, SlotPosition(1) + Vec3(-2.0f, -2.0f, 0.0f));
    EXPECT_EQ(ItemIn(1), &item);
    EXPECT_EQ(item.Position(), SlotPosition(1));
    EXPECT_FALSE(item.GetComponent<Collider>()->isTrigger);
    EXPECT_FLOAT_EQ(Alpha(item), 1.0f);
}

// The dropped item differs from the one it lands on in type or in rank.
struct Unequal {
    const char* name;
    ItemType otherType;
    int otherRank;
};

class SwapTest : public ItemDropTest, public ::testing::WithParamInterface<Unequal> {};

TEST_P(SwapTest, ADropOnADifferentItemSwapsTheirSlotsAndKeepsTheirKinds) {
    const Unequal c = GetParam();
    Start(RecordWith(
        {{ItemType::Adder, 1, SlotPosition(1)}, {c.otherType, c.otherRank, SlotPosition(6)}}));
    Item& dropped = *ItemIn(1);
    Item& other = *ItemIn(6);
    DragTo(dropped, SlotPosition(6) + Vec3(0.1f, -0.1f, 0.0f));

    EXPECT_EQ(ItemIn(6), &dropped);
    EXPECT_EQ(ItemIn(1), &other);
    EXPECT_EQ(dropped.Position(), SlotPosition(6));
    EXPECT_EQ(other.Position(), SlotPosition(1));
    EXPECT_EQ(dropped.ItemData()->Position(), SlotPosition(6));
    EXPECT_EQ(other.ItemData()->Position(), SlotPosition(1));
    EXPECT_EQ(dropped.ItemData()->Type, ItemType::Adder);
    EXPECT_EQ(dropped.ItemData()->Rank, 1);
    EXPECT_EQ(other.ItemData()->Type, c.otherType);
    EXPECT_EQ(other.ItemData()->Rank, c.otherRank);
    EXPECT_FALSE(dropped.GetComponent<Collider>()->isTrigger);
    EXPECT_FALSE(other.GetComponent<Collider>()->isTrigger);
    ASSERT_EQ(Record().ItemDatas.size(), 2u);
    EXPECT_EQ(Record().ItemDatas[0], dropped.ItemData());
    EXPECT_EQ(Record().ItemDatas[1], other.ItemData());
}

INSTANTIATE_TEST_SUITE_P(Drops, SwapTest,
                         ::testing::Values(Unequal{"OtherType", ItemType::Multiplier, 1},
                                           Unequal{"OtherRank", ItemType::Adder, 2}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ItemDropTest, ADropOnAnEqualItemMergesIntoItAndTheSavedListLosesOne) {
    Start(RecordWith({{ItemType::Adder, 2, SlotPosition(1)},
                      {ItemType::Multiplier, 1, SlotPosition(3)},
                      {ItemType::Adder, 2, SlotPosition(7)}}));
    Item& dropped = *ItemIn(1);
    Item& target = *ItemIn(7);
    EXPECT_EQ(ValueText(target), "+3");
    int changes = 0;
    SlotNo(7).OnItemChanged.AddListener([&](Ref<Item> held) {
        EXPECT_EQ(held.Get(), &target);
        ++changes;
    });
    const Ref<Item> droppedRef = dropped;

    DragTo(dropped, SlotPosition(7) + Vec3(0.2f, 0.2f, 0.0f));

    EXPECT_FALSE(droppedRef);
    EXPECT_EQ(ItemIn(1), nullptr);
    EXPECT_EQ(ItemIn(7), &target);
    EXPECT_EQ(target.ItemData()->Rank, 3);
    EXPECT_EQ(ValueText(target), "+7");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(LiveItems().size(), 2u);
    ASSERT_EQ(Record().ItemDatas.size(), 2u);
    EXPECT_EQ(Record().ItemDatas[0]->Type, ItemType::Multiplier);
    EXPECT_EQ(Record().ItemDatas[1], target.ItemData());

    // The file written at the next save holds the board as it is now.
    engine.Pause(true);
    const std::optional<GameData> saved = SaveLoadController::LoadData();
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->ItemDatas.size(), 2u);
    EXPECT_EQ(saved->ItemDatas[1]->Rank, 3);
    EXPECT_EQ(saved->ItemDatas[1]->Position(), SlotPosition(7));
}

TEST_F(ItemDropTest, AnItemDraggedOutOfTheWindowByTheMouseStaysOnTheBoardAndDropsIntoASlot) {
    Start(RecordWith({{ItemType::Adder, 1, SlotPosition(12)}}));
    Item& item = *ItemIn(12);
    const Vec2 size = engine.screen().Size();
    const Bounds board = Find("Input Surface").GetComponent<Collider>()->WorldBounds();
    const Vec2 start = ScreenOf(item.Position());
    platform.MouseDown(start);
    Frames(1);
    ASSERT_TRUE(item.IsDragging());
    // Out past the window's right edge and on past its top; the farthest the item went.
    Vec2 farthest = ScreenOf(item.Position());
    Vec3 farthestOnBoard = item.Position();
    for (const Vec2 outside :
         {Vec2(1.5f * size.x, 0.4f * size.y), Vec2(1.5f * size.x, 2.0f * size.y)}) {
        for (int i = 1; i <= 10; ++i) {
            platform.MouseMove(glm::mix(start, outside, static_cast<float>(i) / 10.0f));
            Frames(1);
            farthest = glm::max(farthest, ScreenOf(item.Position()));
            farthestOnBoard = glm::max(farthestOnBoard, item.Position());
        }
    }
    EXPECT_LE(farthest.x, size.x);
    EXPECT_LE(farthest.y, size.y);
    EXPECT_LE(farthestOnBoard.x, board.max.x + 1e-4f);
    EXPECT_LE(farthestOnBoard.y, board.max.y + 1e-4f);
    platform.MouseUp({1.5f * size.x, 2.0f * size.y});
    Settle();
    EXPECT_FALSE(item.IsDragging());
    ASSERT_NE(item.CurrentSlot().Get(), nullptr);
    EXPECT_EQ(item.Position(), item.CurrentSlot()->transform().Position());
}

// A merging item travels to where its target stood; if the target has merged into a third item
// meanwhile, there is nothing left to merge into and the item goes back to its own slot.
TEST_F(ItemDropTest, AnItemWhoseMergeTargetMergedAwayMeanwhileGoesHome) {
    Start(RecordWith({{ItemType::Adder, 1, SlotPosition(1)},
                      {ItemType::Adder, 1, SlotPosition(2)},
                      {ItemType::Adder, 1, SlotPosition(4)}}));
    Item& late = *ItemIn(1);
    Item& target = *ItemIn(2);
    Item& third = *ItemIn(4);
    const float authoredSpeed = late._speed;
    late._speed = 0.2f;
    Press(late);
    MoveOver(SlotPosition(2) + Vec3(-0.45f, 0.0f, 0.0f));
    Lift();

    // The target is picked up by its far side, clear of the slow item, and merged into the third.
    PressFarSide(2);
    ASSERT_TRUE(target.IsDragging());
    MoveOver(SlotPosition(4));
    Lift();
    Frames(20);
    ASSERT_EQ(third.ItemData()->Rank, 2);
    ASSERT_EQ(LiveItems().size(), 2u);

    late._speed = authoredSpeed;  // for its way home
    Frames(150);
    EXPECT_EQ(ItemIn(1), &late);
    EXPECT_EQ(late.Position(), SlotPosition(1));
    EXPECT_EQ(late.ItemData()->Rank, 1);
    EXPECT_FALSE(late.GetComponent<Collider>()->isTrigger);
    EXPECT_FLOAT_EQ(Alpha(late), 1.0f);
    ASSERT_EQ(Record().ItemDatas.size(), 2u);
    EXPECT_EQ(Record().ItemDatas[0], late.ItemData());
}

// Two equal items dropped onto each other, the second while the first is still on its way, so
// that both arrive in the same frame: the first merges, the second finds its target gone that
// frame and goes home with the merged rank. No item is lost.
TEST_F(ItemDropTest, TwoEqualItemsArrivingOnEachOtherInOneFrameLeaveOneMergedItem) {
    Start(
        RecordWith({{ItemType::Adder, 1, SlotPosition(1)}, {ItemType::Adder, 1, SlotPosition(2)}}));
    Item& first = *ItemIn(1);
    Item& second = *ItemIn(2);
    // The first item's way takes 30.5 frames: the second's is made to end in the same frame.
    constexpr float kWay = 0.61f;
    first._speed = 0.3f / kWay;
    Press(first);
    MoveOver(SlotPosition(2) + Vec3(-0.3f, 0.0f, 0.0f));
    Lift();

    // The second is picked up by its far side and dropped on the first one's slot.
    PressFarSide(2);
    ASSERT_TRUE(second.IsDragging());
    MoveOver(SlotPosition(1));
    constexpr int kFramesBetweenDrops = 7;
    second._speed = glm::distance(second.Position(), first.Position()) /
                    (kWay - 0.02f * static_cast<float>(kFramesBetweenDrops));
    Lift();
    Settle();

    ASSERT_EQ(LiveItems().size(), 1u);
    Item& merged = *LiveItems()[0];
    EXPECT_EQ(merged.ItemData()->Rank, 2);
    EXPECT_EQ(merged.CurrentSlot().Get(),
              merged.CurrentSlot()->Item().Get() ? &*merged.CurrentSlot() : nullptr);
    ASSERT_EQ(Record().ItemDatas.size(), 1u);
    EXPECT_EQ(Record().ItemDatas[0]->Rank, 2);
}

// Two drops in quick succession onto items that are themselves merging or merged into: the
// second release comes 0 to 15 frames after the shortest second drag, so its item is released
// while the first one is still on its way. Three rank-1 adders hold 3 between
// them; whatever the timing, the board still holds 3 when everything has arrived.
enum class Chain {
    OntoATwinOnItsWay,      // A onto B while B flies to merge into C
    OntoATargetTakenFirst,  // A onto C, then B onto C while A flies
};
class MergeChainTest : public ItemDropTest,
                       public ::testing::WithParamInterface<std::tuple<Chain, int>> {
protected:
    /// The held finger takes its item over `world`, and lifts there; a second finger goes down
    /// on `next` in the same frame, so that its drag starts at once.
    void DropOverAndPress(Vec3 world, const Item& next) {
        MoveOver(world);
        platform.TouchUp(0, finger);
        finger = ScreenOf(next.Position());
        platform.TouchDown(1, finger);
        Frames(1);
    }
    /// The second finger takes its item over `world` in a frame, holds it there `hold` frames
    /// more, and lifts.
    void DropSecondOver(Vec3 world, int hold) {
        finger = ScreenOf(world);
        platform.TouchMove(1, finger);
        Frames(1 + hold);
        platform.TouchUp(1, finger);
        Frames(1);
    }
    int Worth() {
        int worth = 0;
        for (const auto& data : Record().ItemDatas)
            worth += 1 << (data->Rank - 1);
        return worth;
    }
};

TEST_P(MergeChainTest, NoItemIsLostAndNoRankIsMade) {
    const auto [chain, hold] = GetParam();
    Start(RecordWith({{ItemType::Adder, 1, SlotPosition(1)},
                      {ItemType::Adder, 1, SlotPosition(2)},
                      {ItemType::Adder, 1, SlotPosition(3)}}));
    Item& a = *ItemIn(1);
    Item& b = *ItemIn(2);
    // Slower than the game's items, so that the two flights overlap for every hold: at the
    // game's own speed they overlap only for the shortest ones.
    for (Item* item : LiveItems())
        item->_speed = 2.0f;
    // Released short of its target, so that its way there takes a few frames.
    const Vec3 nearC = SlotPosition(3) + Vec3(-0.45f, 0.1f, 0.0f);
    if (chain == Chain::OntoATwinOnItsWay) {
        Press(b);
        DropOverAndPress(nearC, a);
        // On B's own slot, but on the side towards B, so that A gets to B before B is there.
        DropSecondOver(SlotPosition(2) + Vec3(0.4f, 0.1f, 0.0f), hold);
    } else {
        Press(a);
        DropOverAndPress(nearC, b);
        DropSecondOver(SlotPosition(3), hold);
    }
    Frames(200);  // every slow move arrives, also a way there and home again

    EXPECT_EQ(Worth(), 3) << "ranks " << [&] {
        std::string ranks;
        for (const auto& data : Record().ItemDatas)
            ranks += std::to_string(data->Rank) + " ";
        return ranks;
    }();
    ASSERT_EQ(LiveItems().size(), Record().ItemDatas.size());
    for (Item* item : LiveItems()) {
        EXPECT_EQ(item->CurrentSlot()->Item().Get(), item) << "its slot holds it";
        EXPECT_EQ(item->Position(), item->CurrentSlot()->Position()) << "it rests there";
    }
}

INSTANTIATE_TEST_SUITE_P(Holds, MergeChainTest,
                         ::testing::Combine(::testing::Values(Chain::OntoATwinOnItsWay,
                                                              Chain::OntoATargetTakenFirst),
                                            ::testing::Range(0, 16)));

}  // namespace
}  // namespace rr::game
