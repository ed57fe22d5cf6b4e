/*
 * Checks the lookups of the progression tables and the messages given when the asset is malformed.
 * The lookup tests parse a tiny table set, where indices beyond either end are quickly reached.
 * One test checks the shipped asset for rising tables. The BrokenAsset tests point the content
 * folder at a temporary one, write a spoiled copy of the shipped asset there, load it and compare
 * the error text.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <optional>
#include <string>

#include "engine/content/Content.h"
#include "engine/content/ContentError.h"
#include "game/economy/ProgressionData.h"
#include "tests/support/TempDir.h"

namespace rr::game {
namespace {

constexpr int kMaxInt = std::numeric_limits<int>::max();
constexpr int kMinInt = std::numeric_limits<int>::min();

// Short tables, so that every lookup runs past an end within a few steps.
ProgressionData SmallTables() {
    // There are three length prices and two rope lengths on purpose: a rope length is needed for
    // each price but the last. The dress ranges overlap at 5 to 9 and leave a gap at 21 to 29.
    return ProgressionData::Parse(nlohmann::json::parse(R"({
        "itemPrices": [10, 20, 30],
        "itemTypes": ["Adder", "Multiplier", "Multiplier"],
        "adderValues": [1, 2],
        "multiplierValues": [1.5, 2.5],
        "lengthPrices": [0, 5, 9],
        "ropeLengths": [4, 6],
        "dressDatas": [
            {"minPrice": 0, "maxPrice": 9, "dressTemplate": "A"},
            {"minPrice": 5, "maxPrice": 20, "dressTemplate": "B"},
            {"minPrice": 30, "maxPrice": 40, "dressTemplate": "C"}
        ]
    })"),
                                  "small.json");
}

TEST(ProgressionData, KeepsTheLastItemPriceForEveryFurtherPurchase) {
    const ProgressionData data = SmallTables();
    const std::pair<int, int> cases[] = {{0, 10}, {1, 20}, {2, 30}, {3, 30}, {kMaxInt, 30}};
    for (const auto& [index, price] : cases)
        EXPECT_EQ(data.NextItemPrice(index), price) << "index " << index;
}

// The index wraps around the three types: 3 gives entry 0 and 4 gives entry 1. The largest int,
// 2147483647, leaves remainder 1 and so gives a Multiplier.
TEST(ProgressionData, CyclesTheItemTypes) {
    const ProgressionData data = SmallTables();
    const std::pair<int, ItemType> cases[] = {
        {0, ItemType::Adder}, {1, ItemType::Multiplier}, {2, ItemType::Multiplier},
        {3, ItemType::Adder}, {4, ItemType::Multiplier}, {kMaxInt, ItemType::Multiplier},
    };
    for (const auto& [index, type] : cases)
        EXPECT_EQ(data.NextItemType(index), type) << "index " << index;
}

// Ranks count from 1, so rank 1 reads entry 0. Ranks past the table stay at its last entry, such
// as multiplier rank 7 at 2.5.
TEST(ProgressionData, KeepsTheLastValueForRanksPastTheTable) {
    const ProgressionData data = SmallTables();
    EXPECT_EQ(data.ItemValue(ItemType::Adder, 1), 1.0f);
    EXPECT_EQ(data.ItemValue(ItemType::Adder, 2), 2.0f);
    EXPECT_EQ(data.ItemValue(ItemType::Adder, 3), 2.0f);
    EXPECT_EQ(data.ItemValue(ItemType::Adder, kMaxInt), 2.0f);
    EXPECT_EQ(data.ItemValue(ItemType::Multiplier, 1), 1.5f);
    EXPECT_EQ(data.ItemValue(ItemType::Multiplier, 7), 2.5f);
    // Any type but Adder reads the multiplier table.
    EXPECT_EQ(data.ItemValue(static_cast<ItemType>(5), 1), 1.5f);
}

// The price of the next step sits one entry further on: at step 0 it is entry 1, which is 5.
TEST(ProgressionData, SellsRopeStepsUpToTheLastButOnePrice) {
    const ProgressionData data = SmallTables();
    EXPECT_TRUE(data.CanBuyRopeLength(0));
    EXPECT_EQ(data.NextLengthPrice(0), 5);
    EXPECT_EQ(data.MaxRopeLength(0), 4.0f);
    // lengthPrices has 3 entries: step 1 is the top, its price 9 is shown but never charged.
    EXPECT_FALSE(data.CanBuyRopeLength(1));
    EXPECT_EQ(data.MaxRopeLength(1), 6.0f);
    EXPECT_EQ(data.NextLengthPrice(1), 9);
}

// Counters below the range act like the first entry. The extremes matter for arithmetic too:
// subtracting 1 from the smallest int or adding 1 to the largest would overflow, and -4 % 3 is -1
// in C++, which is no valid index.
TEST(ProgressionData, StaysInsideItsTablesForCountersFromABrokenSave) {
    const ProgressionData data = SmallTables();
    EXPECT_EQ(data.NextItemPrice(-1), 10);
    EXPECT_EQ(data.NextItemType(-4), ItemType::Adder);
    EXPECT_EQ(data.ItemValue(ItemType::Adder, 0), 1.0f);
    EXPECT_EQ(data.ItemValue(ItemType::Multiplier, kMinInt), 1.5f);
    EXPECT_EQ(data.MaxRopeLength(-1), 4.0f);
    EXPECT_EQ(data.MaxRopeLength(kMaxInt), 6.0f);
    EXPECT_EQ(data.NextLengthPrice(kMaxInt), 9);
    EXPECT_FALSE(data.CanBuyRopeLength(kMaxInt));
}

TEST(ProgressionData, PicksTheFirstDressRangeHoldingThePriceElseTheLast) {
    const ProgressionData data = SmallTables();
    const std::pair<int, const char*> cases[] = {
        {0, "A"},  {9, "A"},  {5, "A"},   // bounds inclusive; overlap: the earlier range wins
        {10, "B"}, {20, "B"}, {21, "C"},  // 21..29 is a gap
        {30, "C"}, {40, "C"}, {41, "C"}, {-1, "C"}, {kMaxInt, "C"},
    };
    for (const auto& [price, dress] : cases)
        EXPECT_EQ(data.DressTemplateFor(price), dress) << "price " << price;
}

TEST(ProgressionData, ShipsRampingTablesThatFitTheirLookups) {
    const ProgressionData data = ProgressionData::Load();
    const auto& prices = data.ItemPrices();
    const auto& lengths = data.RopeLengths();
    EXPECT_TRUE(std::is_sorted(prices.begin(), prices.end()));
    EXPECT_TRUE(std::is_sorted(data.LengthPrices().begin(), data.LengthPrices().end()));
    EXPECT_TRUE(std::is_sorted(lengths.begin(), lengths.end()));
    EXPECT_TRUE(std::is_sorted(data.AdderValues().begin(), data.AdderValues().end()));
    EXPECT_TRUE(std::is_sorted(data.MultiplierValues().begin(), data.MultiplierValues().end()));
    EXPECT_EQ(data.NextItemType(0), ItemType::Adder);  // a first multiplier would do nothing
    // A price of 0 must fall into the first range itself. If no range held it, the lookup would
    // fall back to the last dress.
    EXPECT_EQ(data.DressTemplateFor(0), data.DressDatas().front().DressTemplate());
    EXPECT_GT(data.MultiplierValues().front(), 1.0f);
}

// The shipped asset with one field broken, written where the loader looks.
class BrokenAsset : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be read before the folder changes, since the temporary folder has no asset yet.
        shipped = Content::ReadJson("progression.json");
        Content::SetFolder(dir.Path().string());
    }
    // The content folder is a setting outside this fixture, so it is put back for the tests that
    // read the shipped files.
    void TearDown() override { Content::SetFolder(previous); }

    std::string LoadError(const nlohmann::json& json) {
        // The unnamed stream closes at the end of the statement, so the text is on disk before the
        // load. Only a ContentError is turned into text; any other exception fails the test.
        std::ofstream(dir / "progression.json") << json.dump(2);
        try {
            ProgressionData::Load("progression.json");
        } catch (const ContentError& error) {
            return error.what();
        }
        return "loaded";
    }

    // Filled when the fixture is constructed, before SetUp changes the folder.
    std::string previous = Content::Folder();
    test::TempDir dir;
    nlohmann::json shipped;
};

TEST_F(BrokenAsset, FailsLoadingWithTheFileAndTheField) {
    using Pointer = nlohmann::json::json_pointer;
    struct Case {
        const char* pointer;
        std::optional<nlohmann::json> value;  // none: the field is removed
        const char* message;
    };
    // Some messages depend on shipped values, such as the third dress range starting at 50. Near
    // limits are told apart as well: 1e30 fits a 32-bit float but is above 1000, while 1e39 does
    // not fit at all and gets another message.
    const Case cases[] = {
        {"/itemPrices", std::nullopt, "itemPrices: missing"},
        {"/itemPrices/3", "cheap", "itemPrices[3]: expected an integer"},
        {"/itemPrices/0", 3000000000LL, "itemPrices[0]: expected an integer that fits 32 bits"},
        {"/itemPrices", nlohmann::json::array(), "itemPrices: expected at least 1 entry, found 0"},
        {"/itemTypes", nlohmann::json::array(), "itemTypes: expected at least 1 entry, found 0"},
        {"/itemTypes/1", "Divider",
         R"(itemTypes[1]: expected "Adder" or "Multiplier", found "Divider")"},
        {"/itemTypes/2", 0, "itemTypes[2]: expected a string"},
        {"/adderValues", nlohmann::json::array(),
         "adderValues: expected at least 1 entry, found 0"},
        {"/adderValues/0", "one", "adderValues[0]: expected a number"},
        {"/adderValues/0", -1e38,
         "adderValues[0]: expected a value of 0 or more and at most 1000000000"},
        {"/adderValues/3", -1,
         "adderValues[3]: expected a value of 0 or more and at most 1000000000"},
        {"/adderValues/1", 1e10,
         "adderValues[1]: expected a value of 0 or more and at most 1000000000"},
        {"/multiplierValues", 2, "multiplierValues: expected an array"},
        {"/multiplierValues/0", 1e-45,
         "multiplierValues[0]: expected a multiplier from 0.001 to 1000"},
        {"/multiplierValues/0", 0, "multiplierValues[0]: expected a multiplier from 0.001 to 1000"},
        {"/multiplierValues/2", -2,
         "multiplierValues[2]: expected a multiplier from 0.001 to 1000"},
        {"/multiplierValues/3", 1e30,
         "multiplierValues[3]: expected a multiplier from 0.001 to 1000"},
        {"/multiplierValues/1", 1e39,
         "multiplierValues[1]: expected a number that fits a 32-bit float"},
        {"/lengthPrices", nlohmann::json::array({0}),
         "lengthPrices: expected at least 2 entries, found 1"},
        {"/ropeLengths", nlohmann::json::array({8, 9}),
         "ropeLengths: expected at least 11 entries, found 2"},
        {"/dressDatas", nlohmann::json::array(), "dressDatas: expected at least 1 entry, found 0"},
        {"/dressDatas/1/minPrice", 1.5, "dressDatas[1].minPrice: expected an integer"},
        {"/dressDatas/2/maxPrice", 10, "dressDatas[2].maxPrice: below minPrice 50"},
        {"/dressDatas/0/dressTemplate", std::nullopt, "dressDatas[0].dressTemplate: missing"},
        {"/dressDatas/3/dressTemplate", "",
         "dressDatas[3].dressTemplate: expected a name, found an empty string"},
        {"/dressDatas/4", "DressGold", "dressDatas[4]: expected an object"},
    };
    // Twelve length prices call for eleven rope lengths, the number in that case's message. A
    // change to the shipped table stops the test here with a clear reason.
    ASSERT_EQ(shipped["lengthPrices"].size(), 12u) << "the ropeLengths case counts on it";
    for (const Case& c : cases) {
        // A new copy for each case keeps one broken field from hiding the next.
        nlohmann::json json = shipped;
        const Pointer pointer(c.pointer);
        // To remove a field, the parent pointer finds the object that holds it and back() gives
        // the key. For "/itemPrices" the parent is the root.
        if (c.value)
            json[pointer] = *c.value;
        else
            json[pointer.parent_pointer()].erase(pointer.back());
        EXPECT_EQ(LoadError(json), std::string("progression.json: ") + c.message) << c.pointer;
    }
    EXPECT_EQ(LoadError(nlohmann::json::array()), "progression.json: expected an object");
    // The unspoiled asset loads by the same route, so the errors above come from the changed
    // fields and not from writing the file.
    EXPECT_EQ(LoadError(shipped), "loaded");
}

// These faults exist only in the text. A parsed value can hold neither 1e400 nor the same key
// twice, so the file is edited as a string.
TEST_F(BrokenAsset, ATextThatTheParserWouldBendIsRefusedNamingTheFileAndTheField) {
    std::string text = shipped.dump(2);
    const auto write = [&](const std::string& from, const std::string& to) {
        std::string changed = text;
        // Changes the first match, which must exist: replace throws when find returns npos. The
        // patterns therefore follow the spacing that dump(2) writes.
        changed.replace(changed.find(from), from.size(), to);
        std::ofstream(dir / "progression.json") << changed;
        try {
            ProgressionData::Load("progression.json");
        } catch (const ContentError& error) {
            return std::string(error.what());
        }
        return std::string("loaded");
    };
    EXPECT_EQ(write("\"itemPrices\": [", "\"itemPrices\": [1e400, "),
              "progression.json: itemPrices[0]: number out of range (1e400)");
    EXPECT_EQ(write("\"itemTypes\": [", "\"itemPrices\": [1], \"itemTypes\": ["),
              "progression.json: itemPrices: given twice");
}

}  // namespace
}  // namespace rr::game
