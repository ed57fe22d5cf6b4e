/*
 * Checks what a board item shows: the text of its value, the ring and rising label that a trigger
 * spawns, and the pop of its mesh. Each test starts a board from saved records, fetches items by
 * slot number and steps whole frames, reading the scene between steps. A frame lasts 0.02 s, so
 * the frame counts are points in time on the animations.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/WorldText.h"
#include "tests/support/BoardFixture.h"

namespace rr::game {
namespace {

class ItemLookTest : public test::BoardTest {
protected:
    // Reads the first text found among the item's children, so the item must have at least one.
    static std::string ValueText(const Item& item) {
        return item.gameObject().GetComponentsInChildren<WorldText>().front()->text;
    }
    static const Transform& Mesh(const Item& item) { return *item.transform().GetChild(0); }
};

TEST_F(ItemLookTest, TheValueTextShowsTheSignAndTheShortValueOfTheRank) {
    struct Case {
        ItemType type;
        int rank;
        const char* text;
    };
    const std::vector<Case> cases = {
        {ItemType::Adder, 1, "+1"},
        {ItemType::Adder, 10, "+2K"},
        {ItemType::Multiplier, 1, "x1.2"},
        {ItemType::Multiplier, 2, "x1.5"},
        // Ranks past the tables keep their last value.
        {ItemType::Adder, 40, "+50K"},
        {ItemType::Multiplier, 40, "x15"},
    };
    std::vector<ItemData> records;
    // Slots count from 1, so case i sits in slot i + 1 and is read back from there below.
    for (std::size_t i = 0; i < cases.size(); ++i)
        records.push_back({cases[i].type, cases[i].rank, SlotPosition(static_cast<int>(i) + 1)});
    Start(RecordWith(records));

    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].text);
        EXPECT_EQ(ValueText(*ItemIn(static_cast<int>(i) + 1)), cases[i].text);
    }
}

TEST_F(ItemLookTest, TriggerShowsTheChangeRisingAboutAnItemsHeightWhileItFadesAndCleansUp) {
    Start(RecordWith({{ItemType::Adder, 1, SlotPosition(6)}}));
    Item& item = *ItemIn(6);
    item.Trigger(12);

    GameObject& ring = Find("Item Ring");
    GameObject& label = Find("Item Price Change");
    // These references turn false once their objects are destroyed. The plain ones above would
    // dangle, so the checks for removal go through these.
    const Ref<GameObject> ringRef = ring, labelRef = label;
    EXPECT_EQ(ring.transform().Parent(), nullptr);
    EXPECT_EQ(ring.transform().Position(), item.Position());
    const Vec3 ringUp = ring.transform().Rotation() * Vec3(0.0f, 1.0f, 0.0f);
    EXPECT_NEAR(glm::distance(ringUp, Vec3(0.0f, 0.0f, -1.0f)), 0.0f, 1e-5f);
    const Vec3 start = item.Position() + Vec3(0.0f, 0.4f, -1.0f);
    EXPECT_EQ(label.transform().Position(), start);
    auto& text = *label.GetComponent<WorldText>();
    EXPECT_EQ(text.text, "+12");
    const float rise = item._priceChangeRise;
    EXPECT_GT(rise, 0.5f);
    EXPECT_LT(rise, 1.0f) << "no higher than the row above";

    Frames(25);  // 0.5 s: the text has risen part of the way and only now starts to fade
    EXPECT_GT(label.transform().Position().y, start.y + rise * 0.5f);
    EXPECT_FLOAT_EQ(text.color.a, 1.0f);
    Frames(10);  // 0.7 s: the ring has grown to four times its size, faded, and gone
    EXPECT_FALSE(ringRef);
    EXPECT_GT(text.color.a, 0.0f);
    EXPECT_LT(text.color.a, 1.0f);
    // 25 + 10 + 14 = 49 frames: the label is almost at its full rise and must still exist to be
    // read. Three frames more, at 1.04 s, it is gone.
    Frames(14);  // 0.98 s
    EXPECT_NEAR(label.transform().Position().y, start.y + rise, 0.01f);
    EXPECT_EQ(label.transform().Position().x, start.x);
    Frames(3);
    EXPECT_FALSE(labelRef);
}

TEST_F(ItemLookTest, ASecondPopStartsWhereTheFirstStoppedAndBothEndAtTheInitialScale) {
    Start(RecordWith({{ItemType::Adder, 1, SlotPosition(2)}}));
    Item& item = *ItemIn(2);
    const float initial = Mesh(item).LocalScale().x;
    const float peak = initial * item._dragScaleFactor;

    item.AnimatePopUp();
    // Stops the first pop partway up. Strictly between the two scales, a restart from the initial
    // one would show as a drop.
    Frames(3);
    const float stopped = Mesh(item).LocalScale().x;
    ASSERT_GT(stopped, initial);
    ASSERT_LT(stopped, peak);

    item.AnimatePopUp();
    Frames(1);
    EXPECT_GE(Mesh(item).LocalScale().x, stopped);
    float highest = 0.0f;
    for (int i = 0; i < 12; ++i) {
        Frames(1);
        highest = std::max(highest, Mesh(item).LocalScale().x);
    }
    EXPECT_NEAR(highest, peak, 1e-4f);
    // Exact equality: the second pop must return to the initial scale, not to the enlarged one it
    // started from.
    EXPECT_EQ(Mesh(item).LocalScale(), Vec3(initial));
}

}  // namespace
}  // namespace rr::game
