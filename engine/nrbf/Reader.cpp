/*
 * Decodes a byte stream into a Graph in one forward pass, throwing FormatError at the first thing
 * that does not fit. Message checks the header, then loops over the top-level records;
 * ObjectRecord reads one object, ValueRecord reads what fills a member or slot, and the two call
 * each other for objects written inline. They share the read position, the libraries and the class
 * layouts seen so far, so a library or layout must come before the records that use it. References
 * may point forward, so they are gathered and checked after the message end.
 */
#include "engine/nrbf/Reader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <utility>

#include "engine/nrbf/detail/IdTable.h"
#include "engine/nrbf/detail/Utf8.h"
#include "engine/nrbf/detail/Wire.h"

namespace rr::nrbf {
namespace {

using detail::RecordType;

// The two class records without member types count as object records too, so that they reach
// ObjectRecord and fail there with a message of their own.
bool IsObjectRecord(std::uint8_t type) {
    switch (static_cast<RecordType>(type)) {
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::BinaryObjectString:
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
            return true;
        default:
            return false;
    }
}

std::string Hex(std::uint8_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02x", value);
    return text;
}

class StreamReader {
public:
    // The reader only views the bytes, so they must outlive it; what goes into the graph is
    // copied.
    explicit StreamReader(std::span<const std::uint8_t> bytes) : _bytes(bytes) {
        // Records take tens of bytes each: room for as many as a save file's size suggests.
        _graph.Reserve(std::min<std::size_t>(bytes.size() / 32, 4096));
        _references.reserve(std::min<std::size_t>(bytes.size() / 32, 4096));
    }

    Graph Message() {
        if (_bytes.empty())
            Fail("the stream is empty");
        if (Byte() != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
            Fail("the stream does not start with a serialization header");
        }
        // The root may be an object that comes much later, so its id is checked only after the
        // records are read.
        _graph.root = Int32();
        Int32();  // header id: only remoting headers use it
        const std::int32_t major = Int32();
        const std::int32_t minor = Int32();
        if (major != 1 || minor != 0) {
            Fail("format version " + std::to_string(major) + "." + std::to_string(minor) +
                 " is not 1.0");
        }
        while (true) {
            if (Remaining() == 0)
                Fail("the stream ends without a message end");
            const std::uint8_t type = Byte();
            if (type == static_cast<std::uint8_t>(RecordType::MessageEnd))
                break;
            if (type == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
                Library();
            } else if (IsObjectRecord(type)) {
                ObjectRecord(static_cast<RecordType>(type));
            } else {
                Fail("record type " + Hex(type) + " cannot stand at the top level");
            }
        }
        if (Remaining() != 0)
            Fail(std::to_string(Remaining()) + " bytes follow the message end");
        // An object may be referenced before its record arrives, so this check waits for the end;
        // the stored offset lets the error name the place of the reference rather than the end of
        // the stream.
        for (const auto& [id, offset] : _references) {
            if (_graph.Find(id) == nullptr) {
                FailAt(offset, "reference to object " + std::to_string(id) +
                                   ", which the stream never defines");
            }
        }
        if (_graph.Find(_graph.root) == nullptr) {
            Fail("the root object " + std::to_string(_graph.root) + " is not in the stream");
        }
        // The graph is handed over only here, after the last check, so that a failure anywhere
        // above leaves it in place for TakeGraph.
        return std::move(_graph);
    }

    /// What has been read so far; after a failure, the objects read whole before it.
    Graph TakeGraph() { return std::move(_graph); }

private:
    [[noreturn]] void FailAt(std::size_t offset, const std::string& what) const {
        throw FormatError("NRBF stream broken at byte " + std::to_string(offset) + ": " + what);
    }
    [[noreturn]] void Fail(const std::string& what) const { FailAt(_pos, what); }

    std::size_t Remaining() const { return _bytes.size() - _pos; }

    void Need(std::size_t count, const char* what) const {
        // Comparing with what remains, rather than adding count to the position, cannot overflow.
        if (count > Remaining())
            Fail(std::string(what) + " runs past the end of the stream");
    }

    std::uint8_t Byte() {
        Need(1, "a record");
        return _bytes[_pos++];
    }

    // Reads size bytes as the low bytes of the result; the rest stay zero, so that primitives can
    // be compared by their bits.
    std::uint64_t Bits(int size) {
        Need(static_cast<std::size_t>(size), "a value");
        // The host is little-endian, as the format is; copies of a fixed size stay inline.
        const std::uint8_t* at = _bytes.data() + _pos;
        _pos += static_cast<std::size_t>(size);
        switch (size) {
            case 1:
                return *at;
            case 2:
                return Little<std::uint16_t>(at);
            case 4:
                return Little<std::uint32_t>(at);
            case 8:
                return Little<std::uint64_t>(at);
            default: {
                // Three-byte characters come here, as no integer type has their size; the zero
                // start fills the bytes that the copy leaves out.
                std::uint64_t bits = 0;
                std::memcpy(&bits, at, static_cast<std::size_t>(size));
                return bits;
            }
        }
    }

    template <typename T>
    static T Little(const std::uint8_t* at) {
        T value;
        std::memcpy(&value, at, sizeof value);
        return value;
    }

    std::int32_t Int32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(Bits(4))); }

    /// A count that must be non-negative and leave at least minBytesEach bytes per item.
    std::int32_t Count(const char* what, std::size_t minBytesEach) {
        const std::int32_t count = Int32();
        if (count < 0)
            Fail(std::string(what) + " is negative (" + std::to_string(count) + ")");
        // Dividing what remains avoids an overflowing product: with 11 bytes left and 2 per item,
        // a count of 5 passes and 6 fails.
        if (static_cast<std::size_t>(count) > Remaining() / minBytesEach) {
            Fail(std::string(what) + " " + std::to_string(count) + " is more than the " +
                 std::to_string(Remaining()) + " remaining bytes can hold");
        }
        return count;
    }

    /// LengthPrefixedString: a 7-bit varint byte count, then that many UTF-8 bytes.
    std::string String() {
        std::uint32_t length = 0;
        // Each byte gives seven bits, lowest first: 0xAC 0x02 is 0x2C + (2 << 7) = 44 + 256 = 300.
        for (int shift = 0;; shift += 7) {
            const std::uint8_t part = Byte();
            // The fifth byte may add only bits 28 to 30. As this limit also rules out its
            // continuation bit, the loop ends after five bytes at most.
            if (shift == 28 && part > 0x07)
                Fail("a string length does not fit 31 bits");
            length |= std::uint32_t{part & 0x7Fu} << shift;
            if ((part & 0x80) == 0)
                break;
        }
        // Checked before the string is built, so a false length cannot claim memory.
        Need(length, "a string");
        std::string text(reinterpret_cast<const char*>(_bytes.data() + _pos), length);
        if (!detail::IsValidUtf8(text))
            Fail("a string is not valid UTF-8");
        _pos += length;
        return text;
    }

    PrimitiveType PrimitiveTypeByte() {
        const std::uint8_t value = Byte();
        if (!detail::IsPrimitiveType(value))
            Fail("primitive type " + Hex(value) + " is unknown");
        return static_cast<PrimitiveType>(value);
    }

    Primitive PrimitiveValue(PrimitiveType type) {
        if (const int size = detail::FixedSize(type); size != 0)
            return {type, Bits(size)};
        if (type == PrimitiveType::Decimal)
            Fail("Decimal values are not supported");
        Need(1, "a char");
        // Only peeks at the first byte, which tells the character's length; Bits then reads the
        // whole character, that byte included, once it is known to be valid.
        const int size = detail::CharSize(_bytes[_pos]);
        Need(static_cast<std::size_t>(size), "a char");
        const std::string_view text(reinterpret_cast<const char*>(_bytes.data() + _pos),
                                    static_cast<std::size_t>(size));
        if (size == 0 || !detail::IsValidUtf8(text))
            Fail("a char is not one valid UTF-8 character");
        return {type, Bits(size)};
    }

    void Library() {
        const std::int32_t id = Int32();
        std::string name = String();
        if (!_libraries.emplace(id, std::move(name)).second) {
            Fail("library " + std::to_string(id) + " is defined twice");
        }
    }

    // The returned reference stays valid as more libraries are read: an unordered_map does not
    // move its elements on a rehash.
    const std::string& LibraryName(std::int32_t id) {
        auto it = _libraries.find(id);
        if (it == _libraries.end())
            Fail("library " + std::to_string(id) + " is not defined");
        return it->second;
    }

    // Reads what follows a type's kind; the kinds in the last group have nothing more on the wire.
    TypeInfo AdditionalInfo(BinaryType kind) {
        TypeInfo type;
        type.kind = kind;
        switch (kind) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                type.primitive = PrimitiveTypeByte();
                break;
            case BinaryType::SystemClass:
                type.className = String();
                break;
            case BinaryType::Class:
                type.className = String();
                type.library = LibraryName(Int32());
                break;
            case BinaryType::String:
            case BinaryType::Object:
            case BinaryType::ObjectArray:
            case BinaryType::StringArray:
                break;
        }
        return type;
    }

    BinaryType BinaryTypeByte() {
        const std::uint8_t value = Byte();
        // The kinds run from 0 to 7 without gaps, so an upper limit is enough.
        if (value > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
            Fail("binary type " + Hex(value) + " is unknown");
        }
        return static_cast<BinaryType>(value);
    }

    /// The record type of the next value, after any library records in front of it.
    std::uint8_t NextValueRecord() {
        while (true) {
            const std::uint8_t type = Byte();
            if (type != static_cast<std::uint8_t>(RecordType::BinaryLibrary))
                return type;
            Library();
        }
    }

    /// A value that a record carries: a reference, null, a boxed primitive or an inline object.
    Value ValueRecord(std::uint8_t type) {
        switch (static_cast<RecordType>(type)) {
            case RecordType::MemberReference: {
                // Taken after the type byte, so the offset points at the id itself.
                const std::size_t offset = _pos;
                const std::int32_t id = Int32();
                _references.emplace_back(id, offset);
                return Ref{id};
            }
            case RecordType::ObjectNull:
                return std::monostate{};
            case RecordType::MemberPrimitiveTyped:
                return PrimitiveValue(PrimitiveTypeByte());
            default:
                break;
        }
        if (!IsObjectRecord(type))
            Fail("record type " + Hex(type) + " cannot stand for a value");
        // Inline objects recurse through ObjectRecord, so the limit bounds the call stack. The
        // count is not restored when a read throws, as the reader does not go on after a failure.
        if (_depth >= kMaxDepth)
            Fail("records nest deeper than " + std::to_string(kMaxDepth));
        ++_depth;
        const ObjectId id = ObjectRecord(static_cast<RecordType>(type));
        --_depth;
        // The inline object is in the graph by now, so this link needs no entry among the
        // references to check.
        return Ref{id};
    }

    // Reads the record after its type byte and adds the object under its own id. It is added only
    // when read whole, so objects nested in it come before it in the graph's order, and a failure
    // part way leaves it out.
    ObjectId ObjectRecord(RecordType type) {
        const std::int32_t id = Int32();
        if (id == 0)
            Fail("object id 0 is not allowed");
        Object object;
        switch (type) {
            case RecordType::BinaryObjectString:
                object = String();
                break;
            case RecordType::ClassWithId:
                object = ClassWithId();
                break;
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
                object = ClassWithTypes(id, type == RecordType::ClassWithMembersAndTypes);
                break;
            case RecordType::BinaryArray:
                object = BinaryArray();
                break;
            case RecordType::ArraySinglePrimitive: {
                const std::int32_t length = Int32();
                object = Array(TypeInfo::Of(PrimitiveTypeByte()), length);
                break;
            }
            case RecordType::ArraySingleObject:
                object = Array(TypeInfo{BinaryType::Object, {}, {}, {}}, Int32());
                break;
            case RecordType::ArraySingleString:
                object = Array(TypeInfo{BinaryType::String, {}, {}, {}}, Int32());
                break;
            default:
                Fail("class records without member types are not supported");
        }
        // A negative id marks a value type, whether the object stands inline or at the top level:
        // id -7 sets the flag, id 7 does not.
        if (auto* instance = std::get_if<ClassObject>(&object))
            instance->isValueType = id < 0;
        if (!_graph.Insert(id, std::move(object))) {
            Fail("object id " + std::to_string(id) + " is used twice");
        }
        return id;
    }

    ClassObject ClassWithTypes(ObjectId id, bool hasLibrary) {
        auto layout = std::make_shared<ClassLayout>();
        layout->name = String();
        // Each member takes two bytes at least: the length byte of its name and its kind.
        const std::int32_t count = Count("the member count", 2);
        layout->members.resize(static_cast<std::size_t>(count));
        // The wire holds members by column, not by row: all names, then all kinds, then the extra
        // info of those that have any, so each column needs a loop of its own.
        for (MemberInfo& member : layout->members)
            member.name = String();
        for (MemberInfo& member : layout->members)
            member.type.kind = BinaryTypeByte();
        for (MemberInfo& member : layout->members)
            member.type = AdditionalInfo(member.type.kind);
        if (hasLibrary)
            layout->library = LibraryName(Int32());
        // Registered before the values: an inline record of the same class may reuse it.
        if (!_layoutIds.Insert(id, static_cast<std::int32_t>(_layouts.size())))
            Fail("class metadata " + std::to_string(id) + " is defined twice");
        _layouts.push_back(layout);
        return Instance(std::move(layout));
    }

    ClassObject ClassWithId() {
        // The metadata id is the object id of the earlier record that spelled the members out; the
        // new instance shares that layout object.
        const std::int32_t metadataId = Int32();
        const std::int32_t* known = _layoutIds.Find(metadataId);
        if (known == nullptr)
            Fail("class metadata " + std::to_string(metadataId) + " is not defined");
        return Instance(_layouts[static_cast<std::size_t>(*known)]);
    }

    ClassObject Instance(std::shared_ptr<const ClassLayout> layout) {
        ClassObject object{std::move(layout), {}, false};
        // Room at once for a class of a few members; a larger one grows with what it reads, so
        // that nested records of a huge declared class cannot claim memory the input lacks.
        object.values.reserve(std::min<std::size_t>(object.layout->members.size(), 32));
        for (const MemberInfo& member : object.layout->members) {
            // A primitive member is bare bits, as the layout already gives its type; a member of
            // another kind starts with a record type byte.
            if (member.type.kind == BinaryType::Primitive) {
                object.values.emplace_back(PrimitiveValue(member.type.primitive));
            } else {
                object.values.push_back(ValueRecord(NextValueRecord()));
            }
        }
        return object;
    }

    ArrayObject BinaryArray() {
        const std::uint8_t shape = Byte();
        if (shape != detail::kSingleArray) {
            Fail("array shape " + Hex(shape) + " is not supported (only single arrays are)");
        }
        const std::int32_t rank = Int32();
        if (rank != 1)
            Fail("array rank " + std::to_string(rank) + " is not 1");
        // A single array gives one length and no lower bounds, and its element type follows.
        const std::int32_t length = Int32();
        const BinaryType kind = BinaryTypeByte();
        return Array(AdditionalInfo(kind), length);
    }

    // Reads the elements after the array's header. Primitive arrays keep a pair for each slot, so
    // position equals index; other arrays leave out their nulls.
    ArrayObject Array(TypeInfo elementType, std::int32_t length) {
        if (length < 0)
            Fail("array length " + std::to_string(length) + " is negative");
        ArrayObject array{std::move(elementType), length, {}};
        if (array.elementType.kind == BinaryType::Primitive) {
            const int size = detail::FixedSize(array.elementType.primitive);
            // Bounds the reserve below by the input: 100 Int32 elements need 400 bytes to remain.
            // Characters have no fixed size and count as one byte each.
            if (static_cast<std::size_t>(length) >
                Remaining() / std::size_t(size == 0 ? 1 : size)) {
                Fail("array of " + std::to_string(length) + " primitives runs past the end");
            }
            array.elements.reserve(static_cast<std::size_t>(length));
            for (std::int32_t i = 0; i < length; ++i) {
                array.elements.emplace_back(i, PrimitiveValue(array.elementType.primitive));
            }
            return array;
        }
        // Each slot takes a byte at least, or a run of nulls takes many in a few bytes.
        array.elements.reserve(
            std::min<std::size_t>(static_cast<std::size_t>(length), Remaining()));
        // A value fills one slot and a run of nulls several: with length 10, a value, a run of 8
        // and a value move i from 0 to 1, 9 and 10.
        for (std::int32_t i = 0; i < length;) {
            const std::uint8_t type = NextValueRecord();
            std::int64_t nulls = 0;
            if (type == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256)) {
                nulls = Byte();
            } else if (type == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple)) {
                nulls = Int32();
            } else {
                Value value = ValueRecord(type);
                if (!std::holds_alternative<std::monostate>(value)) {
                    array.elements.emplace_back(i, std::move(value));
                }
                ++i;
                continue;
            }
            // A run under 1 would stall or move i backwards, and one longer than the slots left
            // would pass the end of the array.
            if (nulls < 1 || nulls > length - i) {
                Fail("a run of " + std::to_string(nulls) + " nulls does not fit the " +
                     std::to_string(length - i) + " slots left in the array");
            }
            i += static_cast<std::int32_t>(nulls);
        }
        return array;
    }

    std::span<const std::uint8_t> _bytes;
    std::size_t _pos = 0;
    int _depth = 0;
    Graph _graph;
    std::unordered_map<std::int32_t, std::string> _libraries;
    /// The layouts of the class records read, and where each is by its record's id.
    std::vector<std::shared_ptr<const ClassLayout>> _layouts;
    detail::IdTable _layoutIds;
    // Id and stream offset of each member reference read, for the check at the end.
    std::vector<std::pair<ObjectId, std::size_t>> _references;
};

}  // namespace

Graph Read(std::span<const std::uint8_t> bytes) {
    return StreamReader(bytes).Message();
}

Prefix ReadUntilBreak(std::span<const std::uint8_t> bytes) {
    // The reader lives outside the try block, so what it gathered survives the exception. Failures
    // other than FormatError, such as running out of memory, pass through to the caller.
    StreamReader reader(bytes);
    try {
        return {reader.Message(), {}};
    } catch (const FormatError& error) {
        return {reader.TakeGraph(), error.what()};
    }
}

}  // namespace rr::nrbf
