#include <gtest/gtest.h>

#include <limits>

#include "engine/physics/Collider.h"
#include "engine/ui/WorldText.h"
#include "game/board/Item.h"
#include "tests/support/DressLineFixture.h"

namespace rr::game {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

struct PriceCase {
    int price;
    ItemType type;
    float value;
    int expected;
};

TEST(DressPrice, IsWorkedOutInFloatRoundedHalfToEvenAndHeldWithinTheIntRange) {
    const PriceCase cases[] = {
        {2, ItemType::Adder, 0.5f, 2},  // 2.5 to the even 2
        {3, ItemType::Adder, 0.5f, 4},  // 3.5 to the even 4
        {5, ItemType::Multiplier, 1.5f, 8},
        {3, ItemType::Multiplier, 1.5f, 4},
        {-5, ItemType::Adder, 2.5f, -2},  // -2.5 to the even -2
        {7, ItemType::Adder, 0.0f, 7},
        // Above 2^24 a price is first taken as the nearest float: 2^24 + 1 is 2^24.
        {16777217, ItemType::Adder, 0.0f, 16777216},
        {16777217, ItemType::Multiplier, 1.0f, 16777216},
        // A long multiplier chain stops at the largest price instead of wrapping around.
        {kMax, ItemType::Multiplier, 15.0f, kMax},
        {2000000000, ItemType::Adder, 1e9f, kMax},
        {kMax, ItemType::Adder, 0.0f, kMax},  // taken as 2^31, one past the largest
        {-2000000000, ItemType::Multiplier, 2.0f, kMin},
    };
    for (const PriceCase& c : cases) {
        EXPECT_EQ(Dress::NewPrice(c.price, c.type, c.value), c.expected)
            << c.price << (c.type == ItemType::Adder ? " + " : " x ") << c.value;
    }
}

// One dress of the queue of the real scene, its price changed by contacts with the board's
// items: an adder of value 3 in slot 9 and 7 in slot 10, multipliers of 1.5 in slot 11 and 1.2 in
// slot 12.
class DressTest : public test::DressLineTest {
protected:
    DressTest() {
        Start(RecordWith({ItemData(ItemType::Adder, 2, SlotPosition(9)),
                          ItemData(ItemType::Adder, 3, SlotPosition(10)),
                          ItemData(ItemType::Multiplier, 2, SlotPosition(11)),
                          ItemData(ItemType::Multiplier, 1, SlotPosition(12))}));
    }

    Dress& TheDress() { return *Dresses().Dresses().front(); }
    void Pass(int slot) { Pass(TheDress(), slot); }
    void Pass(Dress& dress, int slot) {
        dress.OnContactEnter(*ItemIn(slot)->GetComponent<Collider>());
    }
    /// The model a dress shows: the live child of its placeholder.
    static const GameObject* ModelOf(const Dress& dress) {
        for (const Transform* child : dress.transform().Children()) {
            if (child->gameObject().Name() != "Dress Placeholder")
                continue;
            for (const Transform* model : child->Children()) {
                if (!model->gameObject().IsDestroyPending())
                    return &model->gameObject();
            }
        }
        return nullptr;
    }
    std::string Label() { return TheDress()._priceText->text; }
    /// The rising texts the items have shown.
    std::vector<std::string> Changes() {
        std::vector<std::string> texts;
        for (const auto& object : scene().Objects()) {
            if (object->Name() == "Item Price Change" && !object->IsDestroyPending())
                texts.push_back(object->GetComponent<WorldText>()->text);
        }
        return texts;
    }
};

TEST_F(DressTest, AnItemCountsOnceInARowAndAgainAfterAnother) {
    Attach();
    ASSERT_EQ(TheDress().Price(), 2);
    EXPECT_EQ(Label(), "$2");

    Pass(9);
    Pass(9);
    EXPECT_EQ(TheDress().Price(), 5);
    Pass(11);
    EXPECT_EQ(TheDress().Price(), 8) << "7.5 to the even 8";
    EXPECT_EQ(TheDress().PriceChange(), 3);
    Pass(9);
    EXPECT_EQ(TheDress().Price(), 11);
    EXPECT_EQ(Label(), "$11");
    EXPECT_EQ(Changes(), (std::vector<std::string>{"+3", "+3", "+3"}));
}

TEST_F(DressTest, AnItemThatLeavesThePriceAsItWasStillShowsItsChangeOfNothing) {
    Attach();
    Pass(12);
    EXPECT_EQ(TheDress().Price(), 2) << "2 x 1.2 = 2.4, back to 2";
    EXPECT_EQ(TheDress().PriceChange(), 0);
    EXPECT_EQ(Changes(), std::vector<std::string>{"+0"});
    Pass(9);
    EXPECT_EQ(TheDress().PriceChange(), 3) << "measured from the price before this item";
}

TEST_F(DressTest, ItemsPassedWhileTheAnchorIsUnattachedOrWhileDraggedCountForNothing) {
    Pass(9);
    EXPECT_EQ(TheDress().Price(), 2) << "the anchor rests unattached";

    Attach();
    Press(*ItemIn(10));
    Pass(10);
    EXPECT_EQ(TheDress().Price(), 2) << "the item is held";
    Lift();
    Settle();
    Pass(10);
    EXPECT_EQ(TheDress().Price(), 9) << "the ignored passes were not recorded";
}

TEST_F(DressTest, TheModelChangesOnlyWithThePriceRangeAndARangesEndsBelongToIt) {
    Attach();
    Dress& first = TheDress();
    Dress& second = *Dresses().Dresses()[1];
    const GameObject* plain = ModelOf(first);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->Name(), "DressPlain");

    Pass(first, 10);  // 2 + 7 = 9, the plain range's top
    Play(1);
    EXPECT_EQ(ModelOf(first), plain) << "the same range keeps the model it has";

    Pass(second, 11);  // 2 x 1.5 = 3
    Pass(second, 10);  // 3 + 7 = 10, the ruffled range's bottom
    Play(1);
    ASSERT_NE(ModelOf(second), nullptr);
    EXPECT_EQ(ModelOf(second)->Name(), "DressRuffle");
    EXPECT_EQ(second.DressTemplate(), "DressRuffle");
}

}  // namespace
}  // namespace rr::game
