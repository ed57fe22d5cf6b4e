/*
 * Checks the conversion between GameData and its save bytes, which goes through an nrbf graph:
 * ToGraph and Write on the way out, FromGraph on the way in. Genuine files and their JSON pin down
 * the exact bytes and values. For other input the tests build a graph from a record, change it in
 * place through Target, MemberOf and Relayout, and load it again. A graph that does not hold a
 * valid record must raise a runtime_error that says what differs. The last test damages a genuine
 * file one byte at a time.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"
#include "game/core/GameDataFormat.h"
#include "tests/support/SaveFileTesting.h"
#include "tools/savefile/GameDataJson.h"

namespace rr::game {
namespace {

using test::FixturePath;
using test::MemberOf;
using test::ReadBytes;
using test::Root;
using test::Target;
using ::testing::HasSubstr;

TEST(GameDataFormat, TheGenuineFilesLoadToExactlyTheirJson) {
    for (const char* name : {"fresh", "full"}) {
        const GameData data =
            GameDataFormat::Load(ReadBytes(FixturePath(std::string(name) + ".tolvik")));
        EXPECT_EQ(GameDataJson::ToJson(data),
                  test::ReadText(FixturePath(std::string(name) + ".json")))
            << name;
    }
}

TEST(GameDataFormat, AFreshRecordSavesToTheGenuineFreshBytes) {
    // The match is byte for byte, so a change to a field's default, order or type in the saved
    // form fails here.
    EXPECT_EQ(GameDataFormat::Save(GameData{}), ReadBytes(FixturePath("fresh.tolvik")));
}

TEST(GameDataFormat, ListsAreAsLongAsTheCapacityAddingOneByOneGives) {
    GameData data;
    // The slots follow a list that starts at 4 and doubles when full: 0 entries take 0 slots, 3
    // take 4, 5 take 8 and 9 take 16.
    data.levelEndEventLevels = {1, 2, 3};
    data.levelFailEventLevels = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (int i = 0; i < 5; ++i)
        data.ItemDatas.push_back(std::make_shared<ItemData>(ItemType::Adder, 1, Vec3{}));
    nrbf::Graph graph = GameDataFormat::ToGraph(data);
    auto slots = [&](const char* list) {
        return Target<nrbf::ArrayObject>(graph, Target<nrbf::ClassObject>(graph, Root(graph), list),
                                         "_items")
            .length;
    };
    EXPECT_EQ(slots("levelStartEventLevels"), 0);
    EXPECT_EQ(slots("levelEndEventLevels"), 4);
    EXPECT_EQ(slots("levelFailEventLevels"), 16);
    EXPECT_EQ(slots("ItemDatas"), 8);
    // The three empty slots of the item array are one null run.
    const auto bytes = nrbf::Write(graph);
    // Five items in 8 slots leave the 3 that the second byte counts.
    const std::vector<std::uint8_t> run = {0x0D, 0x03};
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), run.begin(), run.end()), bytes.end());
}

TEST(GameDataFormat, RefusesToSaveANullItemThatNoReaderWouldTakeBack) {
    GameData data;
    data.ItemDatas.push_back(nullptr);
    EXPECT_THROW(GameDataFormat::Save(data), std::invalid_argument);
}

TEST(GameDataFormat, ReadsStreamFeaturesTheGameItselfNeverWrites) {
    GameData data = test::SampleRecord();
    data.levelStartEventLevels = {20, 30, 40};
    nrbf::Graph graph = GameDataFormat::ToGraph(data);
    nrbf::ClassObject& root = Root(graph);
    // Stale values past _size, as removals leave them.
    auto& starts = Target<nrbf::ArrayObject>(
        graph, Target<nrbf::ClassObject>(graph, root, "levelStartEventLevels"), "_items");
    // Three entries take four slots, so slot 3 lies past _size and its 50 must not show up after
    // loading.
    starts.elements[3].second = nrbf::Primitive::Int32(50);
    // version is the very string instance of playerName.
    MemberOf(root, "version") = *root.Find("playerName");
    // The item array has room for 300 items: a long null run after the two.
    auto& items = Target<nrbf::ArrayObject>(
        graph, Target<nrbf::ClassObject>(graph, root, "ItemDatas"), "_items");
    items.length = 300;
    // The same item listed twice stays one record.
    auto& list = Target<nrbf::ClassObject>(graph, root, "ItemDatas");
    // The size has to grow with the extra entry, since slots past _size are not read. The entry
    // then goes into slot 2 with the same reference as slot 0.
    MemberOf(list, "_size") = nrbf::Primitive::Int32(3);
    items.elements.emplace_back(2, items.elements[0].second);

    const std::vector<std::uint8_t> bytes = nrbf::Write(graph);
    const std::vector<std::uint8_t> reference = {0x09, 0x03, 0x00, 0x00, 0x00};
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), reference.begin(), reference.end()),
              bytes.end());
    const GameData back = GameDataFormat::Load(bytes);
    EXPECT_EQ(back.levelStartEventLevels, (std::vector<std::int32_t>{20, 30, 40}));
    EXPECT_EQ(back.version, "Zoë");
    ASSERT_EQ(back.ItemDatas.size(), 3u);
    // These compare shared pointers, not contents: slots 0 and 2 must load as one ItemData and
    // slot 1 as another.
    EXPECT_EQ(back.ItemDatas[2], back.ItemDatas[0]);
    EXPECT_NE(back.ItemDatas[1], back.ItemDatas[0]);
}

TEST(GameDataFormat, ReadsMembersByNameInWhateverOrderTheyStand) {
    const GameData data = test::SampleRecord();
    nrbf::Graph graph = GameDataFormat::ToGraph(data);
    nrbf::ClassObject& root = Root(graph);
    // Layout and values are swapped together, so each value still stands under its own name.
    // Swapping one alone would exchange the two fields.
    test::Relayout(root, [](nrbf::ClassLayout& l) { std::swap(l.members[2], l.members[19]); });
    std::swap(root.values[2], root.values[19]);
    EXPECT_EQ(GameDataJson::ToJson(GameDataFormat::FromGraph(graph)), GameDataJson::ToJson(data));
}

TEST(GameDataFormat, ADictionaryWithoutBucketsIsEmptyWhateverPairsItCarries) {
    GameData data;
    data.UpgradeData = {{"A", 1}};
    nrbf::Graph graph = GameDataFormat::ToGraph(data);
    // The pair for A stays in the graph; only HashSize says there is nothing, and the loader goes
    // by that.
    MemberOf(Target<nrbf::ClassObject>(graph, Root(graph), "UpgradeData"), "HashSize") =
        nrbf::Primitive::Int32(0);
    EXPECT_TRUE(GameDataFormat::FromGraph(graph).UpgradeData.empty());
}

// One way to spoil a valid graph. The reason is a part of the expected message, not the whole of
// it.
struct Mismatch {
    const char* name;
    std::function<void(nrbf::Graph&)> change;
    const char* reason;
};

std::vector<Mismatch> Mismatches() {
    using nrbf::ArrayObject;
    using nrbf::ClassObject;
    using nrbf::Primitive;
    // The helpers look up their objects anew in the graph they are given, because each case runs
    // on a graph of its own. The returned cases outlive this function, so they have to capture the
    // helpers by value.
    auto list = [](nrbf::Graph& g, const char* name) -> ClassObject& {
        return Target<ClassObject>(g, Root(g), name);
    };
    auto item = [list](nrbf::Graph& g) -> ClassObject& {
        return Target<ClassObject>(
            g, Target<ArrayObject>(g, list(g, "ItemDatas"), "_items").elements[0].second);
    };
    return {
        {"root is a string", [](nrbf::Graph& g) { g.root = g.Add(std::string("GameData")); },
         "the root is not a GameData"},
        {"root of another class",
         [](nrbf::Graph& g) {
             test::Relayout(Root(g), [](nrbf::ClassLayout& l) { l.name = "SaveData"; });
         },
         "the root is not a GameData"},
        {"root from another library",
         [](nrbf::Graph& g) {
             test::Relayout(Root(g), [](nrbf::ClassLayout& l) { l.library = "Other"; });
         },
         "the root is not a GameData"},
        {"member missing",
         [](nrbf::Graph& g) {
             // The value goes along with the member, so layout and values still agree and the
             // count, 21 instead of 22, is the one difference.
             test::Relayout(Root(g), [](nrbf::ClassLayout& l) { l.members.pop_back(); });
             Root(g).values.pop_back();
         },
         "21 members, not 22"},
        {"member renamed",
         [](nrbf::Graph& g) {
             test::Relayout(Root(g), [](nrbf::ClassLayout& l) { l.members[0].name = "score"; });
         },
         "no member highScore"},
        {"member retyped",
         [](nrbf::Graph& g) {
             // The value below is retyped along with the layout, so the two agree and the
             // complaint is about the field's type.
             test::Relayout(Root(g), [](nrbf::ClassLayout& l) {
                 l.members[static_cast<std::size_t>(l.IndexOf("money"))].type =
                     nrbf::TypeInfo::Of(nrbf::PrimitiveType::Int64);
             });
             MemberOf(Root(g), "money") = Primitive{nrbf::PrimitiveType::Int64, 0};
         },
         "GameData.money is not typed"},
        {"list that is the record itself",
         [](nrbf::Graph& g) { MemberOf(Root(g), "ItemDatas") = nrbf::Ref{g.root}; },
         "GameData.ItemDatas is not a"},
        {"string that is an object",
         [list](nrbf::Graph& g) {
             MemberOf(Root(g), "playerName") = *list(g, "ItemDatas").Find("_items");
         },
         "GameData.playerName is not a string"},
        {"size past the slots",
         [list](nrbf::Graph& g) {
             // The list has 4 slots, so 5 is the first size that does not fit.
             MemberOf(list(g, "levelEndEventLevels"), "_size") = Primitive::Int32(5);
         },
         "_size 5 does not fit its 4 slots"},
        {"negative size",
         [list](nrbf::Graph& g) { MemberOf(list(g, "ItemDatas"), "_size") = Primitive::Int32(-1); },
         "_size -1"},
        {"null item",
         [list](nrbf::Graph& g) {
             // Dropping the last stored element leaves slot 1 empty while _size still counts it.
             Target<ArrayObject>(g, list(g, "ItemDatas"), "_items").elements.pop_back();
         },
         "GameData.ItemDatas[1] is null"},
        {"unknown item type",
         [item](nrbf::Graph& g) {
             auto& type = Target<ClassObject>(g, item(g), "Type");
             type.values[0] = Primitive::Int32(5);
         },
         "GameData.ItemDatas[0].Type 5 is not an item type"},
        {"no comparer",
         [list](nrbf::Graph& g) {
             MemberOf(list(g, "UpgradeData"), "Comparer") = std::monostate{};
         },
         "GameData.UpgradeData.Comparer is null"},
        {"buckets without pairs",
         [list](nrbf::Graph& g) {
             // This relies on KeyValuePairs being the last member. HashSize is left alone, which
             // sets this case apart from a dictionary without buckets, where missing pairs would
             // not matter.
             test::Relayout(list(g, "UpgradeData"),
                            [](nrbf::ClassLayout& l) { l.members.pop_back(); });
             list(g, "UpgradeData").values.pop_back();
         },
         "has buckets but no KeyValuePairs"},
        {"duplicate key",
         [list](nrbf::Graph& g) {
             // The second pair is given the first pair's key, so the error names index 1.
             auto& pairs = Target<ArrayObject>(g, list(g, "UpgradeData"), "KeyValuePairs");
             auto& second = Target<ClassObject>(g, pairs.elements[1].second);
             MemberOf(second, "key") =
                 MemberOf(Target<ClassObject>(g, pairs.elements[0].second), "key");
         },
         "KeyValuePairs[1].key is a duplicate"},
        {"null key",
         [list](nrbf::Graph& g) {
             auto& pairs = Target<ArrayObject>(g, list(g, "UpgradeData"), "KeyValuePairs");
             MemberOf(Target<ClassObject>(g, pairs.elements[0].second), "key") = std::monostate{};
         },
         "KeyValuePairs[0].key is null"},
    };
}

TEST(GameDataFormat, RefusesGraphsThatDoNotHoldAGameDataNamingWhatDiffers) {
    GameData data = test::SampleRecord();
    // The duplicate-key case reaches for the second pair, so UpgradeData needs at least two.
    data.UpgradeData["Tier"] = 1;
    for (const Mismatch& mismatch : Mismatches()) {
        // A fresh graph for each case keeps the changes from adding up.
        nrbf::Graph graph = GameDataFormat::ToGraph(data);
        mismatch.change(graph);
        try {
            GameDataFormat::FromGraph(graph);
            ADD_FAILURE() << mismatch.name << ": loaded";
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), HasSubstr(mismatch.reason)) << mismatch.name;
        }
    }
}

TEST(GameDataFormat, EveryTruncationAndFlippedByteOfAGenuineFileEndsInARecordOrAReason) {
    const std::vector<std::uint8_t> genuine = ReadBytes(FixturePath("full.tolvik"));
    // Each shorter prefix, the empty one included, must be refused, so no cut can pass for a whole
    // record.
    for (std::size_t length = 0; length < genuine.size(); ++length) {
        const std::span<const std::uint8_t> prefix(genuine.data(), length);
        EXPECT_THROW(GameDataFormat::Load(prefix), std::runtime_error) << "truncated to " << length;
    }
    for (std::size_t at = 0; at < genuine.size(); ++at) {
        // The masks flip the lowest bit, the highest bit and all eight: a byte 0x0D becomes 0x0C,
        // 0x8D and 0xF2.
        for (std::uint8_t flip : {0x01, 0x80, 0xFF}) {
            std::vector<std::uint8_t> broken = genuine;
            broken[at] ^= flip;
            try {
                // A flipped byte may still leave a loadable record, so a normal return passes.
                // Only runtime_error is caught, so an exception of another kind fails the test.
                GameDataFormat::Load(broken);
            } catch (const std::runtime_error&) {
            }
        }
    }
}

}  // namespace
}  // namespace rr::game
