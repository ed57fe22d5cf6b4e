/*
 * Feeds hand-made byte streams to the reader and checks either the graph it returns or the reason
 * it gives for refusing. The first half goes through a table of broken streams, each matched
 * against a fragment of the error text. The rest covers limits and valid but unusual input: deep
 * nesting, huge null runs, forward and cyclic references, extreme ids and shared class layouts.
 * Objects are looked up by the ids written in the stream, and members lead to other objects
 * through a Ref holding such an id.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/nrbf/Reader.h"
#include "tests/engine/nrbf/StreamBytes.h"

namespace rr::nrbf {
namespace {

using test::StreamBytes;
using ::testing::HasSubstr;

// A class "A" of library 2 with one member "m" typed Object; its id is 1.
StreamBytes ClassWithObjectMember() {
    StreamBytes s;
    s.Header().U8(0x0C).I32(2).Str("Lib");
    // The stream stops right where the value of "m" is due. Callers append one record for that
    // value and then, as a rule, the message end.
    s.U8(0x05).I32(1).Str("A").I32(1).Str("m").U8(2).I32(2);
    return s;
}

// Gives the text of the FormatError. Other exception types pass through and fail the test, and a
// stream that reads well gives a text that matches none of the expected reasons, so wrongly
// accepted input shows up as a mismatch.
std::string ErrorOf(const std::vector<std::uint8_t>& bytes) {
    try {
        Read(bytes);
    } catch (const FormatError& error) {
        return error.what();
    }
    return "(read without error)";
}

struct BrokenStream {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* reason;
};

// Each case pairs a stream with a fragment its error must contain. Many streams stop without a
// message end because the reader has to refuse them before it gets that far.
std::vector<BrokenStream> BrokenStreams() {
    std::vector<BrokenStream> cases;
    cases.push_back({"empty", {}, "empty"});
    cases.push_back({"no header", StreamBytes().U8(0x0B).bytes, "serialization header"});
    cases.push_back({"no message end", StreamBytes().Header().U8(0x06).I32(1).Str("x").bytes,
                     "without a message end"});
    cases.push_back({"wrong version", StreamBytes().U8(0).I32(1).I32(-1).I32(2).I32(0).End().bytes,
                     "version 2.0"});
    cases.push_back({"unknown record", StreamBytes().Header().U8(0x55).bytes, "0x55"});
    cases.push_back(
        {"members without types", StreamBytes().Header().U8(0x02).I32(1).bytes, "not supported"});
    // The length bytes FF FF 03 carry 7 bits each, lowest first: 127 + 127 * 128 + 3 * 16384 =
    // 65535 bytes of text, and none follow.
    cases.push_back({"string past the end",
                     StreamBytes().Header().U8(0x06).I32(1).U8(0xFF).U8(0xFF).U8(0x03).bytes,
                     "runs past the end"});
    // Five groups of 7 set bits make a 35-bit length, which no signed 32-bit length can hold.
    cases.push_back(
        {"string length over 31 bits",
         StreamBytes().Header().U8(0x06).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x7F).bytes,
         "31 bits"});
    // The count has to be held against the bytes that are left before it sizes anything; here it
    // claims 0x7FFFFFFF members and the stream ends.
    cases.push_back({"huge member count",
                     StreamBytes().Header().U8(0x04).I32(1).Str("A").I32(0x7FFFFFFF).bytes,
                     "remaining bytes"});
    cases.push_back({"negative member count",
                     StreamBytes().Header().U8(0x04).I32(1).Str("A").I32(-1).bytes, "negative"});
    // 0x40000000 elements of type 8 (Int32) take 4 bytes each, 2^32 bytes in all. In 32-bit
    // arithmetic that product would wrap to 0 and seem to fit.
    cases.push_back({"huge primitive array",
                     StreamBytes().Header().U8(0x0F).I32(1).I32(0x40000000).U8(8).bytes,
                     "runs past the end"});
    cases.push_back({"negative array length",
                     StreamBytes().Header().U8(0x10).I32(1).I32(-5).End().bytes, "negative"});
    // The array has 3 slots and the run claims 4.
    cases.push_back({"null run longer than the array",
                     StreamBytes().Header().U8(0x10).I32(1).I32(3).U8(0x0D).U8(4).End().bytes,
                     "does not fit"});
    // A run has to fill at least one slot; a run of 0 would leave the array no further on.
    cases.push_back({"empty null run",
                     StreamBytes().Header().U8(0x10).I32(1).I32(3).U8(0x0E).I32(0).End().bytes,
                     "does not fit"});
    // A run of 2 nulls fills array slots, but a member takes exactly one value.
    cases.push_back({"null run as a member", ClassWithObjectMember().U8(0x0D).U8(2).End().bytes,
                     "cannot stand for a value"});
    // Forward references are allowed, so an unknown id such as 7 can be judged only once all the
    // records have been read.
    cases.push_back({"dangling reference", ClassWithObjectMember().U8(0x09).I32(7).End().bytes,
                     "never defines"});
    cases.push_back({"missing root", StreamBytes().Header(9).U8(0x06).I32(1).Str("x").End().bytes,
                     "root object 9"});
    cases.push_back(
        {"object id used twice",
         StreamBytes().Header().U8(0x06).I32(1).Str("x").U8(0x06).I32(1).Str("y").End().bytes,
         "used twice"});
    cases.push_back(
        {"object id 0", StreamBytes().Header().U8(0x06).I32(0).Str("x").End().bytes, "id 0"});
    cases.push_back({"unknown metadata", StreamBytes().Header().U8(0x01).I32(1).I32(5).End().bytes,
                     "metadata 5"});
    cases.push_back({"undefined library",
                     StreamBytes().Header().U8(0x05).I32(1).Str("A").I32(0).I32(3).End().bytes,
                     "library 3"});
    cases.push_back({"library defined twice",
                     StreamBytes().Header().U8(0x0C).I32(2).Str("L").U8(0x0C).I32(2).Str("L").bytes,
                     "defined twice"});
    cases.push_back({"unknown primitive type",
                     StreamBytes().Header().U8(0x0F).I32(1).I32(1).U8(0x12).bytes,
                     "primitive type 0x12"});
    cases.push_back({"unknown binary type",
                     StreamBytes().Header().U8(0x04).I32(1).Str("A").I32(1).Str("m").U8(9).bytes,
                     "binary type 0x09"});
    cases.push_back(
        {"rank 2 array",
         StreamBytes().Header().U8(0x07).I32(1).U8(0).I32(2).I32(1).I32(1).U8(2).End().bytes,
         "rank 2"});
    cases.push_back({"jagged array",
                     StreamBytes().Header().U8(0x07).I32(1).U8(1).I32(1).I32(0).U8(2).End().bytes,
                     "shape 0x01"});
    // C3 announces a two-byte character, but "(" is not a continuation byte.
    cases.push_back({"invalid UTF-8",
                     StreamBytes().Header().U8(0x06).I32(1).Str("a\xC3(").End().bytes, "UTF-8"});
    // Sixteen ASCII letters come first, so a check that skips plain text in blocks still has to
    // catch the bad byte behind them.
    cases.push_back(
        {"invalid UTF-8 after a long ASCII run",
         StreamBytes().Header().U8(0x06).I32(1).Str("abcdefghijklmnop\xC3(").End().bytes, "UTF-8"});
    cases.push_back({"decimal", ClassWithObjectMember().U8(0x08).U8(5).Str("1.5").End().bytes,
                     "Decimal values are not supported"});
    // ED A0 80 has the form of a three-byte character but decodes to U+D800, a surrogate, which
    // UTF-8 does not allow.
    cases.push_back({"encoded surrogate",
                     StreamBytes().Header().U8(0x06).I32(1).Str("\xED\xA0\x80").End().bytes,
                     "UTF-8"});
    cases.push_back({"bytes after the end",
                     StreamBytes().Header().U8(0x06).I32(1).Str("x").End().U8(0).bytes,
                     "follow the message end"});
    return cases;
}

TEST(NrbfReader, RefusesEveryKindOfBrokenStreamWithItsReason) {
    for (const BrokenStream& broken : BrokenStreams()) {
        EXPECT_THAT(ErrorOf(broken.bytes), HasSubstr(broken.reason)) << broken.name;
    }
}

TEST(NrbfReader, RefusesRecordsNestedDeeperThanTheLimit) {
    // Each level is an inline instance of "A" whose Object member holds the next level.
    auto nested = [](int levels) {
        StreamBytes s = ClassWithObjectMember();
        // Each record reuses the layout of class 1 under a fresh negative id: -2, -3 and so on.
        // Its member value is the next record, so no level is finished until the null below closes
        // the innermost one.
        for (int i = 0; i < levels; ++i)
            s.U8(0x01).I32(-2 - i).I32(1);
        s.U8(0x0A).End();
        return s.bytes;
    };
    // Both sides of the limit are tried: kMaxDepth inline levels are read, one more is refused.
    EXPECT_NO_THROW(Read(nested(kMaxDepth)));
    EXPECT_THAT(ErrorOf(nested(kMaxDepth + 1)), HasSubstr("nest deeper"));
}

TEST(NrbfReader, ReadsAHugeRunOfNullsWithoutStoringIt) {
    // One run covers all 0x7FFFFFFF slots, so a few bytes describe an array that would take
    // gigabytes if every slot were stored.
    const auto bytes =
        StreamBytes().Header().U8(0x10).I32(1).I32(0x7FFFFFFF).U8(0x0E).I32(0x7FFFFFFF).End().bytes;
    const Graph graph = Read(bytes);
    const auto& array = std::get<ArrayObject>(*graph.Find(1));
    EXPECT_EQ(array.length, 0x7FFFFFFF);
    // Null slots have no entry in elements; At answers for them with monostate, here at the last
    // valid index, length - 1.
    EXPECT_TRUE(array.elements.empty());
    EXPECT_TRUE(std::holds_alternative<std::monostate>(array.At(0x7FFFFFFE)));
}

TEST(NrbfReader, AcceptsForwardAndCyclicReferences) {
    // Object 1's member points at itself; object 1 also points forward at string 3.
    StreamBytes s;
    s.Header().U8(0x0C).I32(2).Str("Lib");
    s.U8(0x05).I32(1).Str("A").I32(2).Str("self").Str("next").U8(2).U8(2).I32(2);
    // The first reference names the object still being read, the second an id that is defined only
    // by the record after it.
    s.U8(0x09).I32(1).U8(0x09).I32(3);
    s.U8(0x06).I32(3).Str("later").End();
    const Graph graph = Read(s.bytes);
    const auto& a = std::get<ClassObject>(*graph.Find(1));
    EXPECT_EQ(std::get<Ref>(*a.Find("self")).id, 1);
    EXPECT_EQ(std::get<std::string>(*graph.Find(std::get<Ref>(*a.Find("next")).id)), "later");
}

TEST(NrbfReader, FindsObjectsUnderIdsFarFromZeroAndNegative) {
    // A root array pointing at strings under the extreme ids, defined after it.
    const std::int32_t ids[] = {0x7FFFFFFF, -0x7FFFFFFF - 1, 5, -3, 100000};
    StreamBytes s;
    s.Header().U8(0x10).I32(1).I32(5);
    for (std::int32_t id : ids)
        s.U8(0x09).I32(id);
    for (std::int32_t id : ids)
        s.U8(0x06).I32(id).Str("s" + std::to_string(id));
    const Graph graph = Read(s.End().bytes);
    for (std::int32_t id : ids)
        EXPECT_EQ(std::get<std::string>(*graph.Find(id)), "s" + std::to_string(id));
    // 6 lies right beside the used id 5, and an id that was not defined gives null.
    EXPECT_EQ(graph.Find(6), nullptr);

    StreamBytes twice;
    // A repeated id has to be noticed at the end of the range as well, not just for small ids.
    twice.Header(0x7FFFFFFF).U8(0x06).I32(0x7FFFFFFF).Str("a").U8(0x06).I32(0x7FFFFFFF).Str("b");
    EXPECT_THAT(ErrorOf(twice.End().bytes), HasSubstr("used twice"));
}

TEST(NrbfReader, ReadsLibrariesStandingBeforeANestedRecordAndBoxedPrimitives) {
    StreamBytes s;
    s.Header().U8(0x04).I32(1).Str("Box").I32(2).Str("inner").Str("boxed").U8(2).U8(2);
    s.U8(0x0C).I32(2).Str("Lib");  // first needed by the nested record below
    // The nested record stands in place of the member's value, yet the graph keeps it as an object
    // of its own: "inner" holds a Ref to -3.
    s.U8(0x05).I32(-3).Str("Inner").I32(1).Str("v").U8(0).U8(8).I32(2).I32(42);
    s.U8(0x08).U8(11).I32(0x3F800000);  // MemberPrimitiveTyped Single 1.0
    s.End();
    const Graph graph = Read(s.bytes);
    const auto& box = std::get<ClassObject>(*graph.Find(1));
    const auto& inner = std::get<ClassObject>(*graph.Find(std::get<Ref>(*box.Find("inner")).id));
    EXPECT_EQ(inner.layout->library, "Lib");
    // The stream has no separate flag for this; the instance carries the negative id -3, and the
    // writer also gives value types negative ids.
    EXPECT_TRUE(inner.isValueType);
    EXPECT_EQ(std::get<Primitive>(*inner.Find("v")).AsInt32(), 42);
    EXPECT_EQ(std::get<Primitive>(*box.Find("boxed")).AsSingle(), 1.0f);
}

TEST(NrbfReader, InstancesShareTheLayoutOfTheirClassRecord) {
    // Copying a layout per ClassWithId would let a long member name cost its size again for
    // every few bytes of input.
    const std::string longName(10000, 'n');
    StreamBytes s;
    s.Header().U8(0x10).I32(1).I32(3);
    // Object 2 brings the class record with a single Boolean member, true here. Objects 3 and 4
    // name class 2 and add just their own value byte, false and true.
    s.U8(0x04).I32(2).Str("A").I32(1).Str(longName).U8(0).U8(1).U8(1);
    s.U8(0x01).I32(3).I32(2).U8(0);
    s.U8(0x01).I32(4).I32(2).U8(1);
    s.End();
    const Graph graph = Read(s.bytes);
    const auto& first = std::get<ClassObject>(*graph.Find(2));
    // Compares the layout pointers, so equal copies of the layout would not pass.
    for (ObjectId id : {3, 4})
        EXPECT_EQ(std::get<ClassObject>(*graph.Find(id)).layout, first.layout);
    EXPECT_TRUE(
        std::get<Primitive>(*std::get<ClassObject>(*graph.Find(4)).Find(longName)).AsBoolean());
}

}  // namespace
}  // namespace rr::nrbf
