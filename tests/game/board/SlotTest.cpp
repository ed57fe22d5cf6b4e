/*
 * Tests slots and their controller in a bare engine: registration, the closest and the random
 * empty slot, change signals, and what becomes of destroyed or deactivated slots. A slot looks for
 * its controller when it is added, so the controller has to exist first, above it. SetItem is what
 * makes a slot full; the random query then leaves it out, while the closest query takes no notice.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/scene/World.h"
#include "game/board/Item.h"
#include "game/board/Slot.h"
#include "game/board/SlotController.h"

namespace rr::game {
namespace {

// A slot controller on a board object, slots placed under it as the test asks.
struct SlotTest : ::testing::Test {
    // Members are initialised in this order and each needs the one before it: the scene comes from
    // the engine, the board from the scene, the controller from the board.
    Engine engine;
    Scene& scene = engine.world().CreateScene("Slots");
    GameObject& board = scene.CreateObject("Board");
    SlotController& slots = board.AddComponent<SlotController>();

    Slot& AddSlot(Vec3 position) {
        // The object goes under the board before the component is added, because that is when the
        // slot looks upwards for its controller.
        GameObject& object = scene.CreateObject("Slot", &board);
        object.transform().SetPosition(position);
        return object.AddComponent<Slot>();
    }
    Item& NewItem() { return scene.CreateObject("Item").AddComponent<Item>(); }
};

TEST_F(SlotTest, WithNoSlotBothQueriesReturnNone) {
    EXPECT_FALSE(slots.GetClosestSlot({1, 2, 3}));
    EXPECT_FALSE(slots.GetRandomEmptySlot());
}

TEST_F(SlotTest, SlotsRegisterWithTheControllerAboveThemInCreationOrder) {
    GameObject& row = scene.CreateObject("Row", &board);
    Slot& a = AddSlot({0, 0, 0});
    // Two levels below the controller, so the search has to go further than the direct parent.
    GameObject& deep = scene.CreateObject("Slot", &row);
    Slot& b = deep.AddComponent<Slot>();
    ASSERT_EQ(slots.Slots().size(), 2u);
    EXPECT_EQ(slots.Slots()[0].Get(), &a);
    EXPECT_EQ(slots.Slots()[1].Get(), &b);
    EXPECT_EQ(b.Controller().Get(), &slots);
}

TEST_F(SlotTest, TheClosestSlotIsTheNearestOccupiedOrNotAndTheFirstRegisteredWinsATie) {
    Slot& left = AddSlot({-1, 0, 0});
    Slot& right = AddSlot({1, 0, 0});
    Slot& far = AddSlot({0, 5, 0});
    // Occupied on purpose: the closest query has to return it all the same.
    right.SetItem(NewItem());
    EXPECT_EQ(slots.GetClosestSlot({0.9f, 0.2f, 0}).Get(), &right);
    // Both are 1 unit away; left was registered first.
    EXPECT_EQ(slots.GetClosestSlot({0, 0, 0}).Get(), &left) << "equal distances";
    EXPECT_EQ(slots.GetClosestSlot({0, 4, 0}).Get(), &far);
}

TEST_F(SlotTest, TheRandomEmptySlotIsNoneWhenAllAreFullAndTheOnlyEmptyOneWhenOneIs) {
    std::vector<Slot*> all;
    for (int i = 0; i < 4; ++i) {
        all.push_back(&AddSlot({static_cast<float>(i), 0, 0}));
        all.back()->SetItem(NewItem());
    }
    EXPECT_FALSE(slots.GetRandomEmptySlot());

    all[2]->SetItem(nullptr);
    // Repeated, as a single draw could hit the only empty slot by luck.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(slots.GetRandomEmptySlot().Get(), all[2]);
}

TEST_F(SlotTest, TheRandomEmptySlotDrawsOneKeyPerEmptySlotAndTakesTheSmallest) {
    std::vector<Slot*> all;
    for (int i = 0; i < 5; ++i)
        all.push_back(&AddSlot({static_cast<float>(i), 0, 0}));
    all[1]->SetItem(NewItem());

    Engine::Current().random().Seed(7);
    std::vector<float> keys;
    // Five keys are drawn for four empty slots; the spare fifth shows later how many the query
    // took.
    for (int i = 0; i < 5; ++i)
        keys.push_back(Engine::Current().random().Range(0.0f, 1.0f));
    // Keys go to the empty slots in order, not to slot numbers: slot 1 is full, so keys[1] belongs
    // to all[2].
    const std::vector<Slot*> empty = {all[0], all[2], all[3], all[4]};
    size_t smallest = 0;
    for (size_t i = 1; i < empty.size(); ++i) {
        if (keys[i] < keys[smallest])
            smallest = i;
    }

    // The same seed replays the same sequence, so the query draws the keys worked out above.
    Engine::Current().random().Seed(7);
    EXPECT_EQ(slots.GetRandomEmptySlot().Get(), empty[smallest]);
    // Exactly four draws were taken: the next one is the fifth of the sequence.
    EXPECT_EQ(Engine::Current().random().Range(0.0f, 1.0f), keys[4]);
}

TEST_F(SlotTest, ItemChangesAreSignalledOnlyWhenTheItemReallyChanges) {
    Slot& slot = AddSlot({0, 0, 0});
    std::vector<Item*> heard;
    slot.OnItemChanged.AddListener([&](Ref<Item> item) { heard.push_back(item.Get()); });
    Item& first = NewItem();
    Item& second = NewItem();

    slot.SetItem(first);
    slot.SetItem(first);  // the item already held
    slot.SetItem(second);
    slot.SetItem(nullptr);
    slot.SetItem(nullptr);  // already empty
    EXPECT_EQ(heard, (std::vector<Item*>{&first, &second, nullptr}));
}

TEST_F(SlotTest, ADestroyedItemCountsAsNone) {
    Slot& slot = AddSlot({0, 0, 0});
    slot.SetItem(NewItem());
    int changes = 0;
    // Added after the item was set, so only later changes are counted.
    slot.OnItemChanged.AddListener([&](Ref<Item>) { ++changes; });
    Component::Destroy(slot.Item()->gameObject());
    engine.Tick(0.02f);

    EXPECT_FALSE(slot.Item());
    EXPECT_EQ(slots.GetRandomEmptySlot().Get(), &slot);
    slot.SetItem(nullptr);
    EXPECT_EQ(changes, 0) << "clearing a slot whose item is gone changes nothing";
}

TEST_F(SlotTest, DeactivatedSlotsStayRegisteredAndCanStillBeChosen) {
    Slot& a = AddSlot({0, 0, 0});
    Slot& b = AddSlot({1, 0, 0});
    b.SetItem(NewItem());
    slots.Activate(false);
    EXPECT_FALSE(a.gameObject().ActiveSelf());
    EXPECT_FALSE(b.gameObject().ActiveSelf());
    EXPECT_EQ(slots.Slots().size(), 2u);
    // The answers are the same as for active slots: b is full, which leaves a, and b at x = 1 is
    // the nearest to 0.9.
    EXPECT_EQ(slots.GetRandomEmptySlot().Get(), &a);
    EXPECT_EQ(slots.GetClosestSlot({0.9f, 0, 0}).Get(), &b);

    slots.Activate(true);
    EXPECT_TRUE(a.gameObject().ActiveSelf());
}

TEST_F(SlotTest, ADestroyedSlotIsPassedOverByBothQueries) {
    Slot& gone = AddSlot({0, 0, 0});
    Slot& kept = AddSlot({3, 0, 0});
    Component::Destroy(gone.gameObject());
    engine.Tick(0.02f);
    // The point lies exactly on the destroyed slot, so getting the one 3 units away shows that the
    // dead entry was skipped.
    EXPECT_EQ(slots.GetClosestSlot({0, 0, 0}).Get(), &kept);
    EXPECT_EQ(slots.GetRandomEmptySlot().Get(), &kept);
}

TEST_F(SlotTest, ASlotWithNoControllerAboveItLogsAndStaysOut) {
    Log::SetEcho(false);
    std::vector<std::string> errors;
    // Subscribed before the slot is made, because the error is logged while the component is being
    // added.
    const int id =
        Log::Subscribe([&](const std::string& message, const std::string&, LogType type) {
            if (type == LogType::Error)
                errors.push_back(message);
        });
    Slot& stray = scene.CreateObject("Stray").AddComponent<Slot>();
    Log::Unsubscribe(id);
    Log::SetEcho(true);
    EXPECT_FALSE(stray.Controller());
    EXPECT_EQ(errors,
              std::vector<std::string>{"Slot Stray has no SlotController on itself or above it"});
    EXPECT_TRUE(slots.Slots().empty());
}

}  // namespace
}  // namespace rr::game
