#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/ProgressionData.h"
#include "game/ui/PurchaseRefusal.h"
#include "tests/support/BoardFixture.h"

namespace rr::game {
namespace {

// BuyColor() gives this grey while the price is out of reach and kWhite once the money covers it.
constexpr Color kGrey{0.45f, 0.52f, 0.63f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

class ItemControllerTest : public test::BoardTest {
protected:
    /// A full board: every one of the twelve slots holds an item of rank 3, but one of rank 2.
    static GameData FullBoard(int money) {
        std::vector<ItemData> items;
        // Slot 8 alone gets rank 2, which makes it the lowest rank on the board and the one the
        // price label has to follow.
        for (int slot = 1; slot <= 12; ++slot)
            items.push_back({ItemType::Adder, slot == 8 ? 2 : 3, SlotPosition(slot)});
        return RecordWith(items, money);
    }

    GameObject& Hand() { return Find("Tutorial Hand"); }
    Rect BuyRect() { return BuyButton().gameObject().GetComponent<RectTransform>()->ScreenRect(); }
    Vec2 HandAt() {
        const Vec3 p = Hand().transform().Position();
        return {p.x, p.y};
    }
};

TEST_F(ItemControllerTest, BuyingNeedsThePriceExactlyAndLeavesNothing) {
    // One short of the first price of 10.
    Start(RecordWith({}, 9));
    EXPECT_EQ(BuyLabel(), "$10");
    EXPECT_EQ(BuyColor(), kGrey);

    Buy();
    EXPECT_TRUE(LiveItems().empty());
    EXPECT_EQ(Record().money, 9);
    EXPECT_EQ(Record().ItemPriceIndex, 0);
    EXPECT_EQ(BuyColor(), kGrey);

    // 9 + 1 meets the price of 10 exactly: enough to buy, with 0 left.
    Game().AddMoney(1);
    EXPECT_EQ(BuyColor(), kWhite);
    Buy();
    ASSERT_EQ(LiveItems().size(), 1u);
    EXPECT_EQ(Record().money, 0);
    EXPECT_EQ(Record().ItemPriceIndex, 1);
    EXPECT_EQ(Record().ItemTypeIndex, 1);

    // A rank-1 item of the first type in an empty slot, its record appended to the saved list.
    Item& item = *LiveItems()[0];
    EXPECT_EQ(item.ItemData()->Type, ItemType::Adder);
    EXPECT_EQ(item.ItemData()->Rank, 1);
    // The link has to hold both ways, from item to slot and from slot to item.
    EXPECT_EQ(item.CurrentSlot()->Item().Get(), &item);
    EXPECT_EQ(item.Position(), item.CurrentSlot()->Position());
    EXPECT_EQ(item.transform().Parent(), &Items().transform());
    ASSERT_EQ(Record().ItemDatas.size(), 1u);
    EXPECT_EQ(Record().ItemDatas[0], item.ItemData());
    EXPECT_EQ(BuyLabel(), "$14");
    EXPECT_EQ(BuyColor(), kGrey);
}

TEST_F(ItemControllerTest, OnceDestroyedItHearsNoMoreMoneyChangesOrClicks) {
    Start(RecordWith({}, 100));
    // A frame runs after the destroy so that it has taken effect before the money and the click
    // arrive.
    Component::Destroy(Items().gameObject());
    Frames(1);
    // Its listeners on the game's money and on the buy button went with it.
    Game().AddMoney(50);
    Buy();
    EXPECT_EQ(Record().money, 150);
    EXPECT_EQ(Record().ItemPriceIndex, 0);
}

TEST_F(ItemControllerTest, PurchasesCycleTheTypesAndRampThePriceUpToItsLastEntry) {
    // Load is used instead of Start so that this small table is in place before the frames that
    // follow. With three prices and three types, five purchases are enough to run past the end of
    // both lists.
    Load(RecordWith({}, 1000));
    Items()._progressionData =
        std::make_shared<const ProgressionData>(ProgressionData::Parse(nlohmann::json::parse(R"({
            "itemPrices": [5, 7, 9],
            "itemTypes": ["Adder", "Multiplier", "Multiplier"],
            "adderValues": [1], "multiplierValues": [2],
            "lengthPrices": [0, 1], "ropeLengths": [1],
            "dressDatas": [{"minPrice": 0, "maxPrice": 10, "dressTemplate": "Dress"}]
        })"),
                                                                       "small.json"));
    Frames(2);

    const ItemType A = ItemType::Adder, M = ItemType::Multiplier;
    // The types wrap round while the price stays at its last entry: the fourth purchase is an
    // Adder again but still costs 9. The money runs 995, 988, 979, 970, 961.
    const std::vector<ItemType> types = {A, M, M, A, M};
    const std::vector<int> prices = {5, 7, 9, 9, 9};
    int money = 1000;
    for (std::size_t i = 0; i < types.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(BuyLabel(), "$" + std::to_string(prices[i]));
        Buy();
        money -= prices[i];
        EXPECT_EQ(Record().money, money);
        // Has to be an ASSERT, because the next line indexes the list with i.
        ASSERT_EQ(LiveItems().size(), i + 1);
        EXPECT_EQ(LiveItems()[i]->ItemData()->Type, types[i]);
    }
}

TEST_F(ItemControllerTest, AFullBoardPricesTheLabelByTheLowestRankAndBuysNothing) {
    Load(FullBoard(15));
    Frames(1);
    // The items are in place at the end of the first frame; the label follows a frame later.
    EXPECT_EQ(LiveItems().size(), 12u);
    EXPECT_EQ(BuyLabel(), "");
    Frames(1);
    EXPECT_EQ(BuyLabel(), "$20");
    EXPECT_EQ(BuyColor(), kGrey);

    Buy();
    EXPECT_EQ(LiveItems().size(), 12u);
    EXPECT_EQ(Record().money, 15);
    EXPECT_EQ(Record().ItemPriceIndex, 0);

    // 15 + 5 covers the $20, so the colour turns white, yet with no free slot the purchase below
    // is still refused and the money stays at 20.
    Game().AddMoney(5);
    EXPECT_EQ(BuyColor(), kWhite);
    Buy();
    EXPECT_EQ(LiveItems().size(), 12u);
    EXPECT_EQ(Record().money, 20);
    EXPECT_EQ(BuyLabel(), "$20");
}

// Twelve different items, nothing to merge: the board a player who merges every pair holds after
// the shipped content's 189th purchase (126 adders and 63 multipliers make six ranks of each).
// No drag and no swap changes that, so the buy button is the way on: the bought item joins the
// lowest one at once, for the full board's price on the label.
TEST_F(ItemControllerTest, AFullBoardWithNothingToMergeRaisesItsLowestItemForTheLabelsPrice) {
    std::vector<ItemData> items;
    for (int rank = 2; rank <= 7; ++rank) {
        items.push_back({ItemType::Adder, rank, SlotPosition(rank - 1)});
        items.push_back({ItemType::Multiplier, rank, SlotPosition(rank + 5)});
    }
    Start(RecordWith(items, 19));
    const auto& refusal = *scene().FindComponent<PurchaseRefusal>();
    Item& lowest = *ItemIn(1);
    EXPECT_EQ(BuyLabel(), "$20") << "the price times the lowest rank";
    EXPECT_EQ(BuyColor(), kGrey);
    Buy();
    EXPECT_EQ(refusal.Showing(), std::optional<std::string>("Need $1"));
    EXPECT_EQ(lowest.ItemData()->Rank, 2);
    EXPECT_EQ(Record().money, 19);

    Game().AddMoney(1);
    EXPECT_EQ(BuyColor(), kWhite);
    Buy();
    EXPECT_EQ(Record().money, 0);
    EXPECT_EQ(Record().ItemPriceIndex, 1);
    EXPECT_EQ(Record().ItemTypeIndex, 1);
    ASSERT_EQ(LiveItems().size(), 12u);
    EXPECT_EQ(lowest.ItemData()->Rank, 3) << "the first registered of the two lowest";
    EXPECT_EQ(ItemIn(7)->ItemData()->Rank, 2);
    ASSERT_EQ(Record().ItemDatas.size(), 12u);
    EXPECT_EQ(Record().ItemDatas[0]->Rank, 3);

    // Now two adders of rank 3 stand on the board: merging them is the way to room.
    Game().AddMoney(1000);
    Buy();
    EXPECT_EQ(refusal.Showing(), std::optional<std::string>("Merge to make room"));
    EXPECT_EQ(Record().money, 1000);
    DragTo(*ItemIn(2), SlotPosition(1));
    EXPECT_EQ(LiveItems().size(), 11u);
    EXPECT_EQ(ItemIn(1)->ItemData()->Rank, 4);
    EXPECT_EQ(BuyLabel(), "$14");
    Buy();
    ASSERT_EQ(LiveItems().size(), 12u);
    EXPECT_EQ(ItemIn(2)->ItemData()->Rank, 1);
    EXPECT_EQ(Record().money, 1000 - 14);
}

// The shipped content's player who never stops buying and merges every pair at once: the board
// then holds each type's purchases in binary, one item a set bit, so it fills with twelve
// different items at the first purchase whose two counts have twelve bits between them.
TEST_F(ItemControllerTest, AShippedPlayerWhoMergesEveryPairFillsTheBoardAtPurchase189AndBuysOn) {
    Start(RecordWith({}, 0));
    Record().HasTutorialShown = true;
    const auto mergeAPair = [this] {
        const std::vector<Item*> items = LiveItems();
        for (std::size_t i = 0; i < items.size(); ++i) {
            for (std::size_t j = i + 1; j < items.size(); ++j) {
                if (items[i]->ItemData()->Type == items[j]->ItemData()->Type &&
                    items[i]->ItemData()->Rank == items[j]->ItemData()->Rank) {
                    DragTo(*items[j], items[i]->Position());
                    return true;
                }
            }
        }
        return false;
    };
    const auto boughtWithMoney = [this] {
        Game().AddMoney(std::numeric_limits<std::int32_t>::max() / 2 - Record().money);
        const int before = Record().ItemPriceIndex;
        Buy();
        return Record().ItemPriceIndex == before + 1;
    };
    while (Record().ItemPriceIndex < 189) {
        ASSERT_TRUE(boughtWithMoney()) << "purchase " << Record().ItemPriceIndex + 1;
        while (mergeAPair()) {
        }
        ASSERT_EQ(LiveItems().size() == 12u, Record().ItemPriceIndex == 189)
            << "purchase " << Record().ItemPriceIndex;
    }
    // Twelve different items: no drag can make room.
    EXPECT_FALSE(mergeAPair());
    ASSERT_TRUE(boughtWithMoney()) << "the purchase that was a dead end";
    EXPECT_EQ(LiveItems().size(), 12u);
    EXPECT_TRUE(mergeAPair()) << "the raised item meets its equal";
}

TEST_F(ItemControllerTest, RestoringBindsEachRecordToItsClosestSlotAndSharesTheRecords) {
    // Each record sits a little off its slot's centre; the restored items must keep these saved
    // positions and not snap to the slot.
    Start(RecordWith({{ItemType::Adder, 4, SlotPosition(1) + Vec3(0.1f, 0.1f, 0.0f)},
                      {ItemType::Multiplier, 2, SlotPosition(5) + Vec3(0.2f, -0.1f, 0.0f)},
                      {ItemType::Adder, 1, SlotPosition(5) + Vec3(-0.1f, 0.2f, 0.0f)}}));
    const std::vector<Item*> items = LiveItems();
    ASSERT_EQ(items.size(), 3u);
    ASSERT_EQ(Record().ItemDatas.size(), 3u);
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->ItemData(), Record().ItemDatas[i]);
        EXPECT_EQ(items[i]->Position(), Record().ItemDatas[i]->Position());
    }
    EXPECT_EQ(items[0]->CurrentSlot().Get(), &SlotNo(1));
    EXPECT_EQ(ItemIn(1), items[0]);
    // Both later records share slot 5; the one restored last holds it.
    EXPECT_EQ(items[1]->CurrentSlot().Get(), &SlotNo(5));
    EXPECT_EQ(items[2]->CurrentSlot().Get(), &SlotNo(5));
    EXPECT_EQ(ItemIn(5), items[2]);
    EXPECT_EQ(items[0]->ItemData()->Rank, 4);
    EXPECT_EQ(items[1]->ItemData()->Type, ItemType::Multiplier);
}

TEST_F(ItemControllerTest, AFreshPlayerIsWalkedFromTheBuyButtonToTheFirstMerge) {
    Start();
    ASSERT_FALSE(Record().HasTutorialShown);
    EXPECT_EQ(Items().TutorialIndex(), 0);
    // No money yet: the hand shows the lay of the rope that earns it, from the anchor.
    EXPECT_TRUE(Hand().ActiveSelf());
    EXPECT_EQ(HandAt(), ScreenOf(Items()._anchor->Position()));

    Game().AddMoney(1000);
    Frames(1);
    EXPECT_TRUE(BuyRect().Contains(HandAt())) << "the money is there: the buy button";
    Buy();
    // The rope hint: from the anchor over the new item to the rope's end.
    ASSERT_EQ(LiveItems().size(), 1u);
    EXPECT_EQ(Items().TutorialIndex(), 1);
    EXPECT_TRUE(Hand().ActiveSelf());
    EXPECT_EQ(HandAt(), ScreenOf(Items()._anchor->Position()));

    // Letting the anchor go moves the tutorial on to the tap step.
    const Vec3 anchor = Items()._anchor->Position();
    finger = ScreenOf(anchor);
    platform.TouchDown(0, finger);
    Frames(1);
    MoveOver(anchor + Vec3(0.5f, -0.5f, 0.0f));
    Lift();
    EXPECT_EQ(Items().TutorialIndex(), 2);

    Buy();
    const std::vector<Item*> items = LiveItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(Items().TutorialIndex(), 3);
    EXPECT_TRUE(Hand().ActiveSelf());
    EXPECT_EQ(HandAt(), ScreenOf(items[1]->Position()));

    DragTo(*items[1], items[0]->Position());
    ASSERT_EQ(LiveItems().size(), 1u);
    EXPECT_EQ(LiveItems()[0]->ItemData()->Rank, 2);
    EXPECT_TRUE(Record().HasTutorialShown);

    engine.Pause(true);
    const std::optional<GameData> saved = SaveLoadController::LoadData();
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->HasTutorialShown);
    EXPECT_EQ(saved->ItemDatas.size(), 1u);
}

TEST_F(ItemControllerTest, ABoardThatHeldItemsBeforeTheTutorialStillMovesItOnAtEachStep) {
    GameData record = RecordWith({{ItemType::Adder, 2, SlotPosition(3)},
                                  {ItemType::Multiplier, 1, SlotPosition(6)},
                                  {ItemType::Adder, 1, SlotPosition(11)}},
                                 1000);
    record.HasTutorialShown = false;
    Start(record);
    Buy();
    EXPECT_EQ(Items().TutorialIndex(), 1) << "any first purchase leads to the rope hint";
    Items().HideTutorial();
    EXPECT_EQ(Items().TutorialIndex(), 2);
    Buy();
    EXPECT_EQ(Items().TutorialIndex(), 3) << "any purchase of the tap step leads to the merge";
    // The hand drags the newest item onto an earlier one it merges with.
    const std::vector<Item*> items = LiveItems();
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(HandAt(), ScreenOf(items[4]->Position()));
    DragTo(*items[4], items[2]->Position());
    EXPECT_EQ(LiveItems().size(), 4u);
    EXPECT_TRUE(Record().HasTutorialShown) << "any merge of the merge step ends it";
}

TEST_F(ItemControllerTest, ASecondPurchaseDuringTheRopeHintGoesStraightToTheMergeHint) {
    Start();
    Game().AddMoney(1000);
    Buy();
    // The anchor is not touched between the two purchases, so the rope hint is still showing when
    // the second item arrives.
    Buy();
    const std::vector<Item*> items = LiveItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_TRUE(Hand().ActiveSelf());
    EXPECT_EQ(HandAt(), ScreenOf(items[1]->Position()));
}

TEST_F(ItemControllerTest, TurningTheScreenMovesTheHandToTheHintsNewPlaces) {
    Start();
    Game().AddMoney(1000);
    platform.SetScreenSize(1920, 1080);
    Frames(1);
    EXPECT_TRUE(BuyRect().Contains(HandAt()));

    Buy();
    platform.SetScreenSize(1080, 1920);
    Frames(1);
    EXPECT_TRUE(Hand().ActiveSelf());
    EXPECT_EQ(HandAt(), ScreenOf(Items()._anchor->Position()));
}

// A press on a purchase button that buys nothing.
struct Refusal {
    const char* name;
    int money;
    bool fullBoard;
    const char* button;
    const char* words;
};

class RefusalTest : public ItemControllerTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusalTest, TheButtonShakesAndSaysWhatItLacks) {
    const Refusal& c = GetParam();
    Start(c.fullBoard ? FullBoard(c.money) : RecordWith({}, c.money));
    auto& rect = *Find(c.button).GetComponent<RectTransform>();
    const Vec2 rest = rect.AnchoredPosition();
    Tap(ScreenXY(Find(c.button)));
    EXPECT_EQ(Record().money, c.money) << "nothing bought";
    const auto& refusal = *scene().FindComponent<PurchaseRefusal>();
    EXPECT_EQ(refusal.Showing(), std::optional<std::string>(c.words));
    EXPECT_NE(rect.AnchoredPosition(), rest) << "shaking";
    Frames(60);
    EXPECT_EQ(rect.AnchoredPosition(), rest) << "back at rest";
    EXPECT_FALSE(refusal.Showing()) << "the words have faded";
}

INSTANTIATE_TEST_SUITE_P(
    GreyButtons, RefusalTest,
    ::testing::Values(Refusal{"AnItemOneShort", 9, false, "Buy Button", "Need $1"},
                      Refusal{"RopeLengthWithNothing", 0, false, "Length Button", "Need $25"},
                      Refusal{"AnItemOnAFullBoard", 15, true, "Buy Button", "Merge to make room"}),
    [](const ::testing::TestParamInfo<Refusal>& param) { return std::string(param.param.name); });

TEST_F(ItemControllerTest, APlayerWhoHasSeenTheTutorialGetsNoHand) {
    // A record made by RecordWith counts as past the tutorial, unlike the plain Start() of the
    // tests above; 1000 is enough for both purchases.
    Start(RecordWith({}, 1000));
    EXPECT_FALSE(Hand().ActiveSelf());
    Buy();
    Buy();
    EXPECT_FALSE(Hand().ActiveSelf());
}

}  // namespace
}  // namespace rr::game
