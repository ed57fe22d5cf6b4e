#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/nrbf/detail/IdTable.h"

// The object graph of an [MS-NRBF] stream as plain data: class records with typed members,
// arrays and strings, linked by object ids. Reader fills one from bytes, Writer turns one into
// bytes; neither knows what the classes mean.
namespace rr::nrbf {

/// The primitive types of the format, with their wire values.
enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
};

/// How a member or an array element is typed on the wire.
enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

/// The declared type of a member or of an array's elements.
struct TypeInfo {
    BinaryType kind = BinaryType::Object;
    /// Primitive and PrimitiveArray only.
    PrimitiveType primitive = PrimitiveType::Int32;
    /// SystemClass and Class only: the type's full name.
    std::string className;
    /// Class only: the name of the library the type lives in.
    std::string library;

    static TypeInfo Of(PrimitiveType type) { return {BinaryType::Primitive, type, {}, {}}; }
    static TypeInfo SystemClass(std::string name) {
        return {BinaryType::SystemClass, PrimitiveType::Int32, std::move(name), {}};
    }
    static TypeInfo Class(std::string name, std::string library) {
        return {BinaryType::Class, PrimitiveType::Int32, std::move(name), std::move(library)};
    }
    friend bool operator==(const TypeInfo&, const TypeInfo&) = default;
};

using ObjectId = std::int32_t;

/// A primitive value: its type and its little-endian bits. A Char's bits are its UTF-8 bytes,
/// the first one lowest. Decimal values (text on the wire) are not supported.
struct Primitive {
    PrimitiveType type = PrimitiveType::Int32;
    std::uint64_t bits = 0;

    static Primitive Int32(std::int32_t value);
    static Primitive Boolean(bool value);
    static Primitive Single(float value);

    std::int32_t AsInt32() const {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
    }
    bool AsBoolean() const { return bits != 0; }
    float AsSingle() const;
    friend bool operator==(const Primitive&, const Primitive&) = default;
};

/// A link to another object of the graph.
struct Ref {
    ObjectId id = 0;
    friend bool operator==(const Ref&, const Ref&) = default;
};

/// A member or element value: null, a primitive, or a reference to an object.
using Value = std::variant<std::monostate, Primitive, Ref>;

/// The name and declared type of one member of a class.
struct MemberInfo {
    std::string name;
    TypeInfo type;
    friend bool operator==(const MemberInfo&, const MemberInfo&) = default;
};

/// What a class record says about its class: the class's name and library and its members in
/// stream order. Every instance of the class shares one layout, as the stream shares one record.
struct ClassLayout {
    std::string name;
    /// Empty for the system library, whose classes need no library record.
    std::string library;
    std::vector<MemberInfo> members;

    /// The position of the member of that name, or -1.
    int IndexOf(std::string_view memberName) const;
    friend bool operator==(const ClassLayout&, const ClassLayout&) = default;
};

/// An instance of a class: its layout and one value per member of the layout.
struct ClassObject {
    std::shared_ptr<const ClassLayout> layout;
    std::vector<Value> values;
    /// Value types (structs, boxed enums) are written inline where they are used.
    bool isValueType = false;

    const std::string& Name() const { return layout->name; }
    /// The value of the member of that name, or null when the class has no such member.
    const Value* Find(std::string_view memberName) const;
    Value* Find(std::string_view memberName);
};

/// A one-dimensional array. Only the slots that are not null are stored, so a long run of
/// nulls costs nothing.
struct ArrayObject {
    TypeInfo elementType;
    std::int32_t length = 0;
    /// (index, value) of every slot that is not null, in index order.
    std::vector<std::pair<std::int32_t, Value>> elements;

    /// The value at an index in [0, length): null where nothing is stored.
    Value At(std::int32_t index) const;
};

/// An object of the graph: a string, a class instance or an array.
using Object = std::variant<std::string, ClassObject, ArrayObject>;

/// A whole stream: objects by id and the id of the root.
class Graph {
public:
    /// Makes room for that many objects in all.
    void Reserve(std::size_t count) {
        _objects.reserve(count);
        _ids.reserve(count);
    }
    /// Adds an object under a fresh positive id and returns the id.
    ObjectId Add(Object object);
    /// Adds an object under the given id; returns false when the id is taken.
    bool Insert(ObjectId id, Object object);
    /// The object with that id, or null.
    const Object* Find(ObjectId id) const;
    Object* Find(ObjectId id);
    /// The ids of the objects, in the order they were added.
    const std::vector<ObjectId>& Ids() const { return _ids; }

    ObjectId root = 0;

private:
    std::vector<Object> _objects;
    std::vector<ObjectId> _ids;
    /// Where each object sits in _objects, by id.
    detail::IdTable _positions;
    ObjectId _next = 1;
};

}  // namespace rr::nrbf
