/*
 * Turns a graph into stream bytes, giving objects new ids in the order they are met. Message
 * starts from the root and works through a queue: Reference writes strings and value types where
 * they are first used, while for other instances and arrays it writes a link and queues the target
 * for the top level. Objects and libraries take their ids from one counter. A library record has
 * to stand in front of the first record that names it, so Library is called before that record's
 * type byte goes out. A graph that cannot be written throws std::invalid_argument.
 */
#include "engine/nrbf/Writer.h"

#include <cstring>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/nrbf/Reader.h"
#include "engine/nrbf/detail/IdTable.h"
#include "engine/nrbf/detail/Utf8.h"
#include "engine/nrbf/detail/Wire.h"

namespace rr::nrbf {
namespace {

using detail::RecordType;

class StreamWriter {
public:
    explicit StreamWriter(const Graph& graph) : _graph(graph) {}

    std::vector<std::uint8_t> Message() {
        Get(_graph.root);
        _out.reserve(kTypicalSize);
        // The counter starts at 1, so the root becomes object 1 whatever its id in the graph.
        const std::int32_t rootId = _next++;
        _ids.Insert(_graph.root, rootId);
        _queue.push_back(_graph.root);
        Record(RecordType::SerializedStreamHeader);
        Int32(rootId);
        Int32(-1);  // no remoting headers
        Int32(1);   // format version 1.0
        Int32(0);
        // Referenced objects in the order they were first referenced.
        for (std::size_t next = 0; next < _queue.size(); ++next) {
            const ObjectId id = _queue[next];
            TopLevel(Get(id), *_ids.Find(id));
        }
        Record(RecordType::MessageEnd);
        std::vector<std::uint8_t> bytes(_out.size());
        std::memcpy(bytes.data(), _out.data(), _out.size());
        return bytes;
    }

private:
    /// Room for a well-played save file, so that writing one seldom moves the bytes.
    static constexpr std::size_t kTypicalSize = 8192;

    [[noreturn]] static void Reject(const std::string& what) {
        throw std::invalid_argument("cannot write NRBF graph: " + what);
    }

    const Object& Get(ObjectId id) const {
        const Object* object = _graph.Find(id);
        if (object == nullptr)
            Reject("object " + std::to_string(id) + " is not in the graph");
        return *object;
    }

    void Byte(std::uint8_t value) { _out.push_back(static_cast<char>(value)); }
    void Record(RecordType type) { Byte(static_cast<std::uint8_t>(type)); }
    void Raw(const char* data, std::size_t size) { _out.append(data, size); }
    // The host is little-endian, as the format is.
    void Bits(std::uint64_t bits, int size) {
        // Takes the lowest size bytes, lowest first: 300 as an Int32 goes out as 2C 01 00 00.
        Raw(reinterpret_cast<const char*>(&bits), static_cast<std::size_t>(size));
    }
    void Int32(std::int32_t value) { Bits(static_cast<std::uint32_t>(value), 4); }

    void String(const std::string& text) {
        if (!detail::IsValidUtf8(text))
            Reject("a string is not valid UTF-8");
        auto length = static_cast<std::uint32_t>(text.size());
        // Seven bits at a time, lowest first, with the high bit set while more follow: 300 gives
        // AC 02. An empty text still needs its one zero byte, hence a do loop and not a plain
        // while.
        do {
            const auto part = static_cast<std::uint8_t>(length & 0x7F);
            length >>= 7;
            Byte(length != 0 ? part | 0x80 : part);
        } while (length != 0);
        Raw(text.data(), text.size());
    }

    void RawPrimitive(const Primitive& value) {
        if (const int size = detail::FixedSize(value.type); size != 0) {
            Bits(value.bits, size);
            return;
        }
        if (value.type == PrimitiveType::Decimal)
            Reject("Decimal values are not supported");
        const int size = detail::CharSize(static_cast<std::uint8_t>(value.bits));
        char text[8];
        for (int i = 0; i < size; ++i)
            text[i] = static_cast<char>(value.bits >> (8 * i));
        const std::string_view character(text, static_cast<std::size_t>(size));
        // Bits beyond the character's own bytes must be zero, or they would be dropped unnoticed:
        // 0xA9C3 is the two bytes C3 A9, while 0x1A9C3 is refused.
        if (size == 0 || value.bits >> (8 * size) != 0 || !detail::IsValidUtf8(character))
            Reject("a char is not one UTF-8 character");
        Raw(text, character.size());
    }

    /// Libraries take ids from the object counter, the first time a record needs them.
    std::int32_t Library(const std::string& name) {
        // A new library's record goes out at once, so callers must not have begun their own
        // record. Inside another record it may stand in front of a member's or slot's value, where
        // the reader accepts it.
        auto it = _libraries.find(name);
        if (it != _libraries.end())
            return it->second;
        const std::int32_t id = _next++;
        _libraries.emplace(name, id);
        Record(RecordType::BinaryLibrary);
        Int32(id);
        String(name);
        return id;
    }

    void AdditionalInfo(const TypeInfo& type) {
        switch (type.kind) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                Byte(static_cast<std::uint8_t>(type.primitive));
                break;
            case BinaryType::SystemClass:
                String(type.className);
                break;
            case BinaryType::Class:
                String(type.className);
                // Throws if the library has no id yet; ClassRecord and Array write it beforehand.
                Int32(_libraries.at(type.library));
                break;
            default:
                break;
        }
    }

    void TopLevel(const Object& object, std::int32_t id) {
        if (const auto* text = std::get_if<std::string>(&object)) {
            Record(RecordType::BinaryObjectString);
            Int32(id);
            String(*text);
        } else if (const auto* instance = std::get_if<ClassObject>(&object)) {
            Class(*instance, id);
        } else {
            Array(std::get<ArrayObject>(object), id);
        }
    }

    void Class(const ClassObject& object, std::int32_t id) {
        // Only value types nest here, as other instances are queued. Reference gives them no entry
        // in _ids, so one that contains itself would recurse without end but for this limit.
        if (++_depth > kMaxDepth) {
            Reject("value types nest deeper than " + std::to_string(kMaxDepth));
        }
        const ClassLayout& layout = *object.layout;
        if (object.values.size() != layout.members.size()) {
            Reject(layout.name + " has " + std::to_string(object.values.size()) + " values for " +
                   std::to_string(layout.members.size()) + " members");
        }
        ClassRecord(layout, id);
        for (std::size_t i = 0; i < layout.members.size(); ++i) {
            const MemberInfo& member = layout.members[i];
            if (member.type.kind != BinaryType::Primitive) {
                ValueRecord(object.values[i]);
                continue;
            }
            // The member's type is written in the layout alone, so a value of another type would
            // be read back with the wrong size or meaning.
            const auto* value = std::get_if<Primitive>(&object.values[i]);
            if (value == nullptr || value->type != member.type.primitive) {
                Reject("member " + member.name + " of " + layout.name +
                       " does not hold its declared primitive type");
            }
            RawPrimitive(*value);
        }
        --_depth;
    }

    /// The record that starts an instance: the class's metadata the first time, a reference
    /// to that first record after it.
    void ClassRecord(const ClassLayout& layout, std::int32_t id) {
        if (const std::optional<std::int32_t> earlier = EarlierRecord(layout, id)) {
            Record(RecordType::ClassWithId);
            Int32(id);
            Int32(*earlier);
            return;
        }
        if (!layout.library.empty())
            Library(layout.library);
        for (const MemberInfo& member : layout.members) {
            if (member.type.kind == BinaryType::Class)
                Library(member.type.library);
        }
        Record(layout.library.empty() ? RecordType::SystemClassWithMembersAndTypes
                                      : RecordType::ClassWithMembersAndTypes);
        Int32(id);
        String(layout.name);
        Int32(static_cast<std::int32_t>(layout.members.size()));
        // Names, kinds and extra info go out as three separate lists, the order in which the
        // reader takes them back.
        for (const MemberInfo& member : layout.members)
            String(member.name);
        for (const MemberInfo& member : layout.members)
            Byte(static_cast<std::uint8_t>(member.type.kind));
        for (const MemberInfo& member : layout.members)
            AdditionalInfo(member.type);
        if (!layout.library.empty())
            Int32(_libraries.at(layout.library));
    }

    /// The id of an earlier record holding this layout's metadata: the first record of its
    /// class, when that one has the same members. Another layout object of the same class is
    /// the same metadata as long as its members are.
    std::optional<std::int32_t> EarlierRecord(const ClassLayout& layout, std::int32_t id) {
        // A new entry starts as none. A layout object met before returns its stored answer at
        // once, without comparing members again.
        auto [known, fresh] = _earlier.try_emplace(&layout);
        if (!fresh)
            return known->second;
        // The key views strings owned by the graph's layouts, which must stay unchanged while the
        // writer runs.
        const auto key =
            std::make_pair(std::string_view(layout.library), std::string_view(layout.name));
        auto first = _firstOfClass.find(key);
        if (first == _firstOfClass.end()) {
            _firstOfClass.emplace(key, std::make_pair(id, &layout));
            // None is returned this time, so that this record carries the full metadata; the
            // stored id serves later instances. It is negative when the first instance is an
            // inline value type.
            known->second = id;
            return std::nullopt;
        }
        // On different members the entry stays none, and each instance with this layout repeats
        // its metadata.
        if (*first->second.second == layout)
            known->second = first->second.first;
        return known->second;
    }

    void Array(const ArrayObject& array, std::int32_t id) {
        const TypeInfo& type = array.elementType;
        if (type.kind == BinaryType::Class)
            Library(type.library);
        switch (type.kind) {
            case BinaryType::Primitive:
                PrimitiveArray(array, id);
                return;
            case BinaryType::String:
                Record(RecordType::ArraySingleString);
                Int32(id);
                Int32(array.length);
                break;
            case BinaryType::Object:
                Record(RecordType::ArraySingleObject);
                Int32(id);
                Int32(array.length);
                break;
            // The compact array records have no room for a class name or an array kind, so the
            // other types need the general one.
            default:
                Record(RecordType::BinaryArray);
                Int32(id);
                Byte(detail::kSingleArray);
                Int32(1);  // rank
                Int32(array.length);
                Byte(static_cast<std::uint8_t>(type.kind));
                AdditionalInfo(type);
                break;
        }
        std::int32_t next = 0;  // first slot not yet written
        for (const auto& [index, value] : array.elements) {
            // With length 10 and values in slots 2 and 5, the loop writes 2 nulls, a value, 2
            // nulls and a value, and the last call writes 4 nulls. A slot at or below one already
            // written is refused.
            if (index < next || index >= array.length)
                Reject("array slots out of order or range");
            // Stored nulls are passed over with next left as it is, so they join the run before
            // the following value.
            if (std::holds_alternative<std::monostate>(value))
                continue;
            Nulls(index - next);
            ValueRecord(value);
            next = index + 1;
        }
        Nulls(array.length - next);
    }

    void PrimitiveArray(const ArrayObject& array, std::int32_t id) {
        // The record has no way to mark a null, so each slot needs a value; equal counts together
        // with the index check below ensure it.
        if (array.elements.size() != static_cast<std::size_t>(array.length)) {
            Reject("a primitive array has empty slots");
        }
        Record(RecordType::ArraySinglePrimitive);
        Int32(id);
        Int32(array.length);
        Byte(static_cast<std::uint8_t>(array.elementType.primitive));
        for (std::int32_t i = 0; i < array.length; ++i) {
            const auto& [index, value] = array.elements[static_cast<std::size_t>(i)];
            const auto* primitive = std::get_if<Primitive>(&value);
            if (index != i || primitive == nullptr ||
                primitive->type != array.elementType.primitive) {
                Reject("a primitive array slot does not hold the array's type");
            }
            RawPrimitive(*primitive);
        }
    }

    // Picks the shortest record for a run: 1 null takes one byte, 2 to 255 take two, and 256 or
    // more take five. A count of 0 writes nothing.
    void Nulls(std::int32_t count) {
        if (count == 1) {
            Record(RecordType::ObjectNull);
        } else if (count > 1 && count < 256) {
            Record(RecordType::ObjectNullMultiple256);
            Byte(static_cast<std::uint8_t>(count));
        } else if (count >= 256) {
            Record(RecordType::ObjectNullMultiple);
            Int32(count);
        }
    }

    void ValueRecord(const rr::nrbf::Value& value) {
        if (std::holds_alternative<std::monostate>(value)) {
            Record(RecordType::ObjectNull);
        } else if (const auto* primitive = std::get_if<Primitive>(&value)) {
            // A primitive in a place not declared primitive carries its own type byte, since
            // neither the layout nor the array tells its type.
            Record(RecordType::MemberPrimitiveTyped);
            Byte(static_cast<std::uint8_t>(primitive->type));
            RawPrimitive(*primitive);
        } else {
            Reference(std::get<Ref>(value).id);
        }
    }

    void Reference(ObjectId target) {
        const Object& object = Get(target);
        if (const std::int32_t* known = _ids.Find(target)) {
            Record(RecordType::MemberReference);
            Int32(*known);
            return;
        }
        // The first use of a string writes it in place and records its id; later uses become
        // references.
        if (const auto* text = std::get_if<std::string>(&object)) {
            const std::int32_t id = _next++;
            _ids.Insert(target, id);
            Record(RecordType::BinaryObjectString);
            Int32(id);
            String(*text);
            return;
        }
        if (const auto* instance = std::get_if<ClassObject>(&object);
            instance && instance->isValueType) {
            // The minus sign tells the reader that this is a value type. No id is kept for the
            // target, so a value type referenced twice is written twice, each time under a new id.
            Class(*instance, -(_next++));
            return;
        }
        // The id is given out now and the body follows from the queue. This lets the graph hold
        // cycles and long chains without deep recursion.
        const std::int32_t id = _next++;
        _ids.Insert(target, id);
        _queue.push_back(target);
        Record(RecordType::MemberReference);
        Int32(id);
    }

    const Graph& _graph;
    /// The message so far; a string appends runs of bytes fastest.
    std::string _out;
    std::int32_t _next = 1;
    int _depth = 0;
    /// The stream id of each object written or queued, by its id in the graph.
    detail::IdTable _ids;
    std::map<std::string, std::int32_t> _libraries;
    /// Per layout met, the record holding its metadata; none for a layout that differs from
    /// the first of its class, which is written in full every time.
    std::unordered_map<const ClassLayout*, std::optional<std::int32_t>> _earlier;
    /// The first layout met of each class (library, name), with its record's id.
    std::map<std::pair<std::string_view, std::string_view>,
             std::pair<std::int32_t, const ClassLayout*>>
        _firstOfClass;
    std::vector<ObjectId> _queue;
};

}  // namespace

std::vector<std::uint8_t> Write(const Graph& graph) {
    return StreamWriter(graph).Message();
}

}  // namespace rr::nrbf
