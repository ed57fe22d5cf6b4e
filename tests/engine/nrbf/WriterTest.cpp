/*
 * Builds object graphs, writes them and compares the bytes with streams put together by hand,
 * either as a whole or by searching for a part. Several tests also read the bytes back to see that
 * the values survive. The fixture collects members for one root object and adds that root to the
 * graph when it writes. Ids in the written stream are given out anew during writing, so they
 * differ from the ids the graph gave when objects were added. The last test checks that graphs the
 * writer cannot express are refused with an exception.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"
#include "tests/engine/nrbf/StreamBytes.h"

namespace rr::nrbf {
namespace {

using test::StreamBytes;

// An empty part counts as found, so callers have to pass at least one byte.
bool Contains(const std::vector<std::uint8_t>& bytes, const std::vector<std::uint8_t>& part) {
    return std::search(bytes.begin(), bytes.end(), part.begin(), part.end()) != bytes.end();
}

const TypeInfo kInt32 = TypeInfo::Of(PrimitiveType::Int32);
const TypeInfo kObject{BinaryType::Object, {}, {}, {}};

// A root "Holder" (library "Lib") whose Object members all point at whatever the test adds.
struct Fixture {
    Graph graph;
    ClassLayout holder{"Holder", "Lib", {}};
    std::vector<Value> values;

    // Keeps members and values in step: the value at an index belongs to the member at the same
    // index.
    void Member(const std::string& name, Value value) {
        holder.members.push_back({name, kObject});
        values.push_back(std::move(value));
    }
    // The root is added last, after the objects its members point at, and still gets id 1 in the
    // stream. Each call adds another root to the graph, so a test calls it once.
    std::vector<std::uint8_t> Write() {
        graph.root = graph.Add(ClassObject{std::make_shared<ClassLayout>(holder), values, false});
        return nrbf::Write(graph);
    }
};

TEST(NrbfWriter, NumbersObjectsAsTheyAreMetAndWritesReferencedOnesAfterTheRoot) {
    Fixture f;
    const Ref text{f.graph.Add(std::string("shared"))};
    // The array's one slot points at the same string as the first two members, so the string is
    // written once and referred to twice.
    const Ref list{f.graph.Add(ArrayObject{kObject, 1, {{0, text}}})};
    const ClassObject point{
        std::make_shared<ClassLayout>(ClassLayout{"Point", "Lib", {{"x", kInt32}}}),
        {Primitive::Int32(7)},
        true};
    f.Member("text", text);
    f.Member("again", text);
    f.Member("list", list);
    // The same point is added twice, which makes two objects that share one layout.
    f.Member("point", Ref{f.graph.Add(point)});
    f.Member("point2", Ref{f.graph.Add(point)});
    const auto bytes = f.Write();

    StreamBytes expected;
    // Libraries and objects draw on one count: the root takes 1, "Lib" 2, the string 3, the array
    // 4 and the two points 5 and 6.
    expected.Header().U8(0x0C).I32(2).Str("Lib");
    expected.U8(0x05).I32(1).Str("Holder").I32(5);
    for (const char* name : {"text", "again", "list", "point", "point2"})
        expected.Str(name);
    expected.U8(2).U8(2).U8(2).U8(2).U8(2).I32(2);
    expected.U8(0x06).I32(3).Str("shared");  // first use: inline
    expected.U8(0x09).I32(3);                // second use: a reference
    expected.U8(0x09).I32(4);                // the array comes later
    // A value type is written in place even though the member holds a Ref, and its number is
    // negated: 5 becomes -5.
    expected.U8(0x05).I32(-5).Str("Point").I32(1).Str("x").U8(0).U8(8).I32(2).I32(7);
    // Names -5 as the record that holds the layout and adds just the value 7.
    expected.U8(0x01).I32(-6).I32(-5).I32(7);         // same class: ClassWithId
    expected.U8(0x10).I32(4).I32(1).U8(0x09).I32(3);  // array of objects
    expected.End();
    EXPECT_EQ(bytes, expected.bytes);
}

TEST(NrbfWriter, InstancesOfAClassShareItsFirstRecordWhenTheirMembersAreTheSame) {
    // Two layout objects with the same members, and a third of the same class that differs.
    Fixture f;
    auto point = [&](std::vector<MemberInfo> members, std::vector<Value> values) {
        // Every call makes a new layout object, so "a" and "b" can share a record only if the
        // writer compares the members and not the pointers.
        auto layout = std::make_shared<ClassLayout>(ClassLayout{"Point", "Lib", members});
        return Ref{f.graph.Add(ClassObject{layout, std::move(values), false})};
    };
    f.Member("a", point({{"x", kInt32}}, {Primitive::Int32(1)}));
    f.Member("b", point({{"x", kInt32}}, {Primitive::Int32(2)}));
    f.Member("c", point({{"y", kInt32}}, {Primitive::Int32(3)}));
    f.Member("d", point({{"y", kInt32}}, {Primitive::Int32(4)}));
    const auto bytes = f.Write();

    // Starts at the first point; the header and the holder's own record are left out, which is why
    // the test searches for this part.
    StreamBytes expected;
    expected.U8(0x05).I32(3).Str("Point").I32(1).Str("x").U8(0).U8(8).I32(2).I32(1);
    expected.U8(0x01).I32(4).I32(3).I32(2);
    expected.U8(0x05).I32(5).Str("Point").I32(1).Str("y").U8(0).U8(8).I32(2).I32(3);
    // "d" has the same members as "c" but still gets a full record: a later instance is measured
    // against the first record of its class, and that one has "x".
    expected.U8(0x05).I32(6).Str("Point").I32(1).Str("y").U8(0).U8(8).I32(2).I32(4);
    expected.End();
    EXPECT_TRUE(Contains(bytes, expected.bytes));
    const Graph back = Read(bytes);
    EXPECT_EQ(std::get<Primitive>(std::get<ClassObject>(*back.Find(6)).values[0]).AsInt32(), 4);
}

TEST(NrbfWriter, WritesCharsAsTheirUtf8Bytes) {
    Fixture f;
    // The array goes out under id 3, after the root and the library.
    ArrayObject chars{TypeInfo::Of(PrimitiveType::Char), 3, {}};
    // A Char keeps its UTF-8 bytes packed with the first byte lowest: 0x939CE2 stands for E2 9C
    // 93.
    for (std::uint64_t bits : {0x41ull, 0xA9C3ull, 0x939CE2ull})  // "A", "é", "✓"
        chars.elements.emplace_back(static_cast<std::int32_t>(chars.elements.size()),
                                    Primitive{PrimitiveType::Char, bits});
    f.Member("chars", Ref{f.graph.Add(chars)});
    const auto bytes = f.Write();
    // The count of 3 is in characters, while 1 + 2 + 3 = 6 bytes follow, with no length in front
    // of each character.
    EXPECT_TRUE(Contains(bytes, StreamBytes()
                                    .U8(0x0F)
                                    .I32(3)
                                    .I32(3)
                                    .U8(3)
                                    .U8('A')
                                    .U8(0xC3)
                                    .U8(0xA9)
                                    .U8(0xE2)
                                    .U8(0x9C)
                                    .U8(0x93)
                                    .bytes));
    const Graph back = Read(bytes);
    const auto& read = std::get<ArrayObject>(*back.Find(3));
    EXPECT_EQ(std::get<Primitive>(read.At(2)).bits, 0x939CE2u);
}

TEST(NrbfWriter, WritesRunsOfNullSlotsAsNullRecords) {
    // Runs of 1, 5 and 300 nulls around two strings.
    Fixture f;
    // Slot 0 is null, slot 1 holds "a", slots 2 to 6 are null, slot 7 holds "b" and slots 8 to 307
    // are null: 1 + 1 + 5 + 1 + 300 = 308.
    ArrayObject array{TypeInfo{BinaryType::String, {}, {}, {}}, 308, {}};
    array.elements.emplace_back(1, Ref{f.graph.Add(std::string("a"))});
    array.elements.emplace_back(7, Ref{f.graph.Add(std::string("b"))});
    f.Member("array", Ref{f.graph.Add(array)});
    const auto bytes = f.Write();

    // A single null has its own record, 0x0A, without a count.
    EXPECT_TRUE(Contains(bytes, StreamBytes().U8(0x11).I32(3).I32(308).U8(0x0A).U8(0x06).bytes));
    EXPECT_TRUE(Contains(bytes, StreamBytes().Str("a").U8(0x0D).U8(5).U8(0x06).bytes));
    // 300 does not fit the one-byte count used for the run of 5, so this run takes the record with
    // a 32-bit count.
    EXPECT_TRUE(Contains(bytes, StreamBytes().Str("b").U8(0x0E).I32(300).End().bytes));

    const Graph back = Read(bytes);
    const auto& holder = std::get<ClassObject>(*back.Find(back.root));
    const auto& read = std::get<ArrayObject>(*back.Find(std::get<Ref>(holder.values[0]).id));
    // Reading drops the nulls again and keeps the two strings with their slot numbers.
    ASSERT_EQ(read.elements.size(), 2u);
    EXPECT_EQ(read.elements[0].first, 1);
    EXPECT_EQ(read.elements[1].first, 7);
    EXPECT_EQ(std::get<std::string>(*back.Find(std::get<Ref>(read.At(7)).id)), "b");
}

TEST(NrbfWriter, RefusesGraphsItCannotWrite) {
    // One member's value together with the type its class declares for it; each case is a mismatch
    // between the two or a value that has no written form.
    struct Case {
        const char* name;
        Value value;
        TypeInfo type;
    };
    const std::vector<Case> cases = {
        {"dangling reference", Ref{99}, kObject},
        {"wrong primitive", Primitive::Single(1.0f), kInt32},
        {"null primitive", std::monostate{}, kInt32},
        {"decimal", Primitive{PrimitiveType::Decimal, 0}, TypeInfo::Of(PrimitiveType::Decimal)},
        {"broken char", Primitive{PrimitiveType::Char, 0xFF}, TypeInfo::Of(PrimitiveType::Char)},
    };
    for (const Case& c : cases) {
        // Every case gets a fresh graph whose root has that single member, so one refusal cannot
        // hide another.
        Graph graph;
        graph.root = graph.Add(
            ClassObject{std::make_shared<ClassLayout>(ClassLayout{"A", "", {{"m", c.type}}}),
                        {c.value},
                        false});
        EXPECT_THROW(Write(graph), std::invalid_argument) << c.name;
    }
    // A string can be the root itself; FF never occurs in UTF-8, so this one is refused without
    // any class around it.
    Graph graph;
    graph.root = graph.Add(std::string("\xFF"));
    EXPECT_THROW(Write(graph), std::invalid_argument) << "invalid UTF-8";
}

}  // namespace
}  // namespace rr::nrbf
