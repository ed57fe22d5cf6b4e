/*
 * Converts the player record to and from the .NET binary serialization format. Both directions
 * share one set of class definitions, built from the schema's field lists: the builder encodes a
 * record into a graph of objects that refer to each other by id, and the reader checks a graph
 * against the definitions while it fills a record. Saving goes from record to graph to bytes,
 * loading the opposite way. Each conversion uses its own builder or reader, whose tables keep
 * shared items shared. Any difference from the definitions ends a load with an exception, so no
 * half-filled record is returned.
 */
#include "game/core/GameDataFormat.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"
#include "game/core/GameDataSchema.h"

namespace rr::game::GameDataFormat {
namespace {

using nrbf::BinaryType;
using nrbf::Primitive;
using nrbf::PrimitiveType;
using nrbf::TypeInfo;

// Type names exactly as the platform spells them.
const std::string kGameLibrary{kLibrary};
const std::string kSystemLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
// The names below are built from one another, and constants of one source file are initialized
// from top to bottom, so each must stay after the ones it uses. The reader compares whole names,
// so changing a single character makes existing saves fail to load.
const std::string kStringArg = "[System.String, " + kSystemLibrary + "]";
const std::string kInt32Arg = "[System.Int32, " + kSystemLibrary + "]";
const std::string kGeneric = "System.Collections.Generic.";
// The outer brackets enclose the argument list and the inner ones a single argument. kInt32Arg and
// kStringArg bring their inner brackets along, which is why the names below show only one pair.
const std::string kItemList = kGeneric + "List`1[[ItemData, " + kGameLibrary + "]]";
const std::string kInt32List = kGeneric + "List`1[" + kInt32Arg + "]";
const std::string kDictionary = kGeneric + "Dictionary`2[" + kStringArg + "," + kInt32Arg + "]";
const std::string kComparer = kGeneric + "GenericEqualityComparer`1[" + kStringArg + "]";
const std::string kPair = kGeneric + "KeyValuePair`2[" + kStringArg + "," + kInt32Arg + "]";

const TypeInfo kInt32 = TypeInfo::Of(PrimitiveType::Int32);
const TypeInfo kBoolean = TypeInfo::Of(PrimitiveType::Boolean);
const TypeInfo kSingle = TypeInfo::Of(PrimitiveType::Single);
const TypeInfo kString{BinaryType::String, PrimitiveType::Int32, {}, {}};
const TypeInfo kInt32Array{BinaryType::PrimitiveArray, PrimitiveType::Int32, {}, {}};
const TypeInfo kItemElement = TypeInfo::Class("ItemData", kGameLibrary);
const TypeInfo kPairElement = TypeInfo::SystemClass(kPair);

/// One class as the platform writes it: name, library and the member list with its types.
using ClassDef = std::shared_ptr<const nrbf::ClassLayout>;

ClassDef Layout(std::string name, std::string library, std::vector<nrbf::MemberInfo> members) {
    // The layout is shared and constant: all objects of a class point to the same one instead of
    // carrying their own copy of the member list.
    return std::make_shared<const nrbf::ClassLayout>(
        nrbf::ClassLayout{std::move(name), std::move(library), std::move(members)});
}

/// The member type that the platform declares for a saved field of that kind.
nrbf::TypeInfo MemberType(std::type_identity<std::int32_t>) {
    return kInt32;
}
nrbf::TypeInfo MemberType(std::type_identity<bool>) {
    return kBoolean;
}
nrbf::TypeInfo MemberType(std::type_identity<float>) {
    return kSingle;
}
nrbf::TypeInfo MemberType(std::type_identity<std::optional<std::string>>) {
    return kString;
}
nrbf::TypeInfo MemberType(std::type_identity<ItemType>) {
    return TypeInfo::Class("ItemType", kGameLibrary);
}
nrbf::TypeInfo MemberType(std::type_identity<std::map<std::string, std::int32_t>>) {
    return TypeInfo::SystemClass(kDictionary);
}
nrbf::TypeInfo MemberType(std::type_identity<std::vector<std::shared_ptr<ItemData>>>) {
    return TypeInfo::SystemClass(kItemList);
}
nrbf::TypeInfo MemberType(std::type_identity<std::vector<std::int32_t>>) {
    return TypeInfo::SystemClass(kInt32List);
}

// Deduces T from the pointer to member and uses it to pick a MemberType overload; a pointer to
// GameData::money gives std::int32_t and therefore kInt32. type_identity carries only the type, so
// no field value is needed. A saved field of a new type needs an overload here as well as an
// Encode and a Decode.
template <typename Record, typename T>
nrbf::TypeInfo TypeOfMember(T Record::*) {
    return MemberType(std::type_identity<T>{});
}

/// The class record of a saved class, member by member from its field list.
template <typename Field, std::size_t N>
ClassDef SavedClass(std::string name, const Field (&fields)[N]) {
    // Members follow the field list's order. GraphBuilder::Values and GraphReader::Fill walk the
    // same list, which is what lets values and members be matched by position.
    std::vector<nrbf::MemberInfo> members;
    for (const Field& field : fields) {
        members.push_back(
            {std::string(field.name),
             std::visit([](auto member) { return TypeOfMember(member); }, field.member)});
    }
    return Layout(std::move(name), kGameLibrary, std::move(members));
}

const ClassDef kGameDataClass = SavedClass("GameData", kGameDataFields);
const ClassDef kItemDataClass = SavedClass("ItemData", kItemDataFields);
// An enumeration is written as a class with a single member that holds its number.
const ClassDef kItemTypeClass = Layout("ItemType", kGameLibrary, {{"value__", kInt32}});
const ClassDef kItemListClass = Layout(kItemList, "",
                                       {{"_items", TypeInfo::Class("ItemData[]", kGameLibrary)},
                                        {"_size", kInt32},
                                        {"_version", kInt32}});
const ClassDef kInt32ListClass =
    Layout(kInt32List, "", {{"_items", kInt32Array}, {"_size", kInt32}, {"_version", kInt32}});
// A dictionary that has never held an entry has no buckets and writes no KeyValuePairs.
const ClassDef kEmptyDictionaryClass = Layout(
    kDictionary, "",
    {{"Version", kInt32}, {"Comparer", TypeInfo::SystemClass(kComparer)}, {"HashSize", kInt32}});
const ClassDef kDictionaryClass = Layout(kDictionary, "",
                                         {{"Version", kInt32},
                                          {"Comparer", TypeInfo::SystemClass(kComparer)},
                                          {"HashSize", kInt32},
                                          {"KeyValuePairs", TypeInfo::SystemClass(kPair + "[]")}});
// The comparer has no members, yet it must exist as an object because both dictionary layouts
// refer to it.
const ClassDef kComparerClass = Layout(kComparer, "", {});
const ClassDef kPairClass = Layout(kPair, "", {{"key", kString}, {"value", kInt32}});

/// List capacity after adding n elements one by one to an empty list: 0, then 4, 8, 16, ...
std::int32_t Capacity(std::size_t n) {
    if (n == 0)
        return 0;
    // The next power of two, but at least 4: 3 elements give 4, 5 give 8, and 8 stay at 8.
    return static_cast<std::int32_t>(std::max<std::size_t>(4, std::bit_ceil(n)));
}

/// Bucket count after adding n entries to an empty dictionary. Any positive count reads back
/// the same; these are the primes the platform's dictionary grows through.
std::int32_t Buckets(std::size_t n) {
    static constexpr std::int32_t kGrowth[] = {
        3,    7,     17,    37,    89,     197,    431,    919,     1931,    4049,
        8419, 17519, 36353, 75431, 156437, 324449, 672827, 1395263, 2893249, 5999471};
    if (n == 0)
        return 0;
    // The table is ascending, so the first prime that is large enough is also the smallest: 3
    // entries give 3, 4 give 7, and 8 give 17.
    for (std::int32_t buckets : kGrowth) {
        if (n <= static_cast<std::size_t>(buckets))
            return buckets;
    }
    // Beyond the last prime the entry count itself serves. It is positive, which is all the reader
    // needs in order to look at the pairs.
    return static_cast<std::int32_t>(n);
}

/// The record as a graph, field by field from the schema.
class GraphBuilder {
public:
    nrbf::Graph Build(const GameData& data) {
        // An item or an upgrade entry takes two objects; the rest of the record about twenty.
        _graph.Reserve(32 + 2 * (data.ItemDatas.size() + data.UpgradeData.size()));
        // Values encodes all fields first, so everything the root refers to is in the graph before
        // the root itself. The graph is moved out afterwards, which makes a builder good for one
        // Build only.
        _graph.root = Add(Instance(kGameDataClass, Values(data, kGameDataFields))).id;
        return std::move(_graph);
    }

private:
    template <typename Record, typename Field, std::size_t N>
    std::vector<nrbf::Value> Values(const Record& record, const Field (&fields)[N]) {
        // The variant yields the pointer to member with its exact type, and that type selects the
        // Encode overload. Nested objects are added to the graph along the way; only their
        // references land in this list.
        std::vector<nrbf::Value> values;
        values.reserve(N);
        for (const Field& field : fields) {
            values.push_back(
                std::visit([&](auto member) { return Encode(record.*member); }, field.member));
        }
        return values;
    }

    static nrbf::ClassObject Instance(const ClassDef& def, std::vector<nrbf::Value> values) {
        // The last value is isValueType. It is false for ordinary objects; boxed enumerations and
        // key-value pairs switch it on after this call.
        return {def, std::move(values), false};
    }

    nrbf::Ref Add(nrbf::Object object) { return {_graph.Add(std::move(object))}; }

    nrbf::Value Encode(std::int32_t value) { return Primitive::Int32(value); }
    nrbf::Value Encode(bool value) { return Primitive::Boolean(value); }
    nrbf::Value Encode(float value) { return Primitive::Single(value); }

    // Every string is its own instance, as the game's strings are.
    nrbf::Value Encode(const std::optional<std::string>& text) {
        // An absent string becomes the graph's null, while an empty one is still added as a string
        // object, so the two remain distinct after loading.
        if (!text)
            return std::monostate{};
        return Add(*text);
    }

    // An enumeration value is boxed: an inline object of its own.
    nrbf::Value Encode(ItemType type) {
        nrbf::ClassObject boxed =
            Instance(kItemTypeClass, {Encode(static_cast<std::int32_t>(type))});
        boxed.isValueType = true;
        return Add(std::move(boxed));
    }

    nrbf::Value Encode(const std::map<std::string, std::int32_t>& entries) {
        // Added for an empty dictionary too, since the reader refuses a null comparer.
        const nrbf::Ref comparer = Add(Instance(kComparerClass, {}));
        const auto count = static_cast<std::int32_t>(entries.size());
        // The short layout has three members, so exactly three values go with it: version 0, the
        // comparer and 0 buckets. Two entries would instead give version 2, 3 buckets and an array
        // of two pairs.
        if (entries.empty())
            return Add(Instance(kEmptyDictionaryClass, {Encode(0), comparer, Encode(0)}));
        nrbf::ArrayObject pairs{kPairElement, count, {}};
        pairs.elements.reserve(entries.size());
        // The map iterates in key order, so equal contents always produce the pairs in the same
        // order.
        for (const auto& [key, value] : entries) {
            nrbf::ClassObject pair = Instance(kPairClass, {Add(key), Encode(value)});
            pair.isValueType = true;
            pairs.elements.emplace_back(static_cast<std::int32_t>(pairs.elements.size()),
                                        Add(std::move(pair)));
        }
        return Add(Instance(
            kDictionaryClass,
            {Encode(count), comparer, Encode(Buckets(entries.size())), Add(std::move(pairs))}));
    }

    nrbf::Value Encode(const std::vector<std::shared_ptr<ItemData>>& items) {
        // The array is as long as the list's capacity, but only the used slots get an element.
        // Five items make an array of length 8 with elements 0 to 4, and _size 5 tells the reader
        // where to stop.
        nrbf::ArrayObject slots{kItemElement, Capacity(items.size()), {}};
        slots.elements.reserve(items.size());
        for (const auto& item : items) {
            // Refused while saving because the reader would refuse it too: a null among the used
            // slots makes the whole file fail to load.
            if (!item)
                throw std::invalid_argument("GameData.ItemDatas holds a null item");
            slots.elements.emplace_back(static_cast<std::int32_t>(slots.elements.size()),
                                        Item(*item));
        }
        // Empty lists share one empty array, as the platform's lists do.
        if (items.empty() && !_emptyItems)
            _emptyItems = Add(std::move(slots));
        // The slots are moved either into the shared empty array above or here, never both, since
        // the conditional evaluates only the chosen side.
        const nrbf::Value array = items.empty() ? nrbf::Value{*_emptyItems} : Add(std::move(slots));
        const auto size = static_cast<std::int32_t>(items.size());
        // The second count is _version. It equals the size, as it would after adding the items one
        // by one.
        return Add(Instance(kItemListClass, {array, Encode(size), Encode(size)}));
    }

    nrbf::Value Item(const ItemData& item) {
        // The same record listed twice stays one object.
        if (auto known = _items.find(&item); known != _items.end())
            return known->second;
        // Found by address, not by content: two separate items with equal fields become two
        // objects. The entry is made after the item has been added, when its reference is known.
        const nrbf::Ref ref = Add(Instance(kItemDataClass, Values(item, kItemDataFields)));
        _items.emplace(&item, ref);
        return ref;
    }

    nrbf::Value Encode(const std::vector<std::int32_t>& values) {
        nrbf::ArrayObject slots{kInt32, Capacity(values.size()), {}};
        slots.elements.reserve(static_cast<std::size_t>(slots.length));
        // Unlike the item array, this one has a value in every slot, with zeros after the last
        // element: values 7, 8 and 9 are stored as 7, 8, 9, 0 with _size 3.
        for (std::int32_t i = 0; i < slots.length; ++i) {
            const auto index = static_cast<std::size_t>(i);
            slots.elements.emplace_back(i, Encode(index < values.size() ? values[index] : 0));
        }
        if (values.empty() && !_emptyInt32s)
            _emptyInt32s = Add(std::move(slots));
        const nrbf::Value array =
            values.empty() ? nrbf::Value{*_emptyInt32s} : Add(std::move(slots));
        const auto size = static_cast<std::int32_t>(values.size());
        return Add(Instance(kInt32ListClass, {array, Encode(size), Encode(size)}));
    }

    nrbf::Graph _graph;
    // Both stay unset until the first empty list of their kind is encoded; later empty lists then
    // reuse that array's reference.
    std::optional<nrbf::Ref> _emptyItems;
    std::optional<nrbf::Ref> _emptyInt32s;
    // Keys are the addresses of the record's live items, so they mean something only during one
    // Build, while the record holds those items.
    std::unordered_map<const ItemData*, nrbf::Ref> _items;
};

[[noreturn]] void Mismatch(const std::string& what) {
    // Since this never returns, the code after a failed check can rely on what was checked, such
    // as a pointer not being null.
    throw std::runtime_error("the save file does not hold a GameData record: " + what);
}

/// Where in the record a value sits, such as GameData.ItemDatas[2].Type; spelled out only
/// when something there does not match.
struct Path {
    // A path is a chain of small values on the call stack. Each one points to its caller's path
    // and only views its name, so it must not be kept beyond the call it was made for. This keeps
    // a successful load free of building text.
    const Path* parent = nullptr;
    std::string_view name;
    std::int32_t index = -1;

    Path Member(std::string_view member) const { return {this, member}; }
    Path At(std::int32_t slot) const { return {this, {}, slot}; }

    std::string Text() const {
        // Builds from the root outward: GameData, then .ItemDatas, then [2], then .Type. The root
        // has no parent and so gets no dot, and an index of -1 means that this part is not an
        // array slot.
        std::string text = parent ? parent->Text() : std::string();
        if (!name.empty())
            text += (parent ? "." : "") + std::string(name);
        if (index >= 0)
            text += "[" + std::to_string(index) + "]";
        return text;
    }
};

/// A class instance checked against its definition: its values in the definition's order. An
/// empty order means the instance has them in that order already.
class Instance {
public:
    Instance(const nrbf::ClassObject& object, const ClassDef& def,
             const std::vector<std::size_t>& order)
        : _object(object), _def(def), _order(order) {}

    const nrbf::Value& operator[](std::size_t member) const {
        // With an order of {1, 0, 2}, member 0 of the definition is read from the instance's value
        // 1.
        return _object.values[_order.empty() ? member : _order[member]];
    }
    const nrbf::Value& Field(std::string_view name) const {
        // The name must be one of the definition's own members: IndexOf answers an unknown name
        // with a negative number, which the cast would turn into a huge index.
        return (*this)[static_cast<std::size_t>(_def->IndexOf(name))];
    }
    // The check of the layout has made sure that primitives hold their declared types.
    std::int32_t Int(std::string_view name) const {
        return std::get<Primitive>(Field(name)).AsInt32();
    }

private:
    // Only references are held: to an object in the graph, to one of the definitions above and to
    // an entry of the reader's _orders. The last stays valid while nested objects add further
    // entries because a std::map does not move its elements; a container that does would break the
    // outer instances.
    const nrbf::ClassObject& _object;
    const ClassDef& _def;
    const std::vector<std::size_t>& _order;
};

/// Reads a graph against the class definitions, failing on the first thing that differs.
class GraphReader {
public:
    explicit GraphReader(const nrbf::Graph& graph) : _graph(graph) {}

    GameData Record() {
        // A root id without an object ends in the same error, as get_if passes a null pointer
        // through.
        const auto* top = std::get_if<nrbf::ClassObject>(_graph.Find(_graph.root));
        if (top == nullptr || top->Name() != kGameDataClass->name ||
            top->layout->library != kGameLibrary) {
            Mismatch("the root is not a GameData");
        }
        // Starts from the defaults, with empty lists and an empty map; the decoders below append
        // to them.
        GameData data;
        const Path root{nullptr, "GameData"};
        Fill(data, Class(nrbf::Ref{_graph.root}, kGameDataClass, root), kGameDataFields, root);
        return data;
    }

private:
    template <typename Record, typename Field, std::size_t N>
    void Fill(Record& record, const Instance& instance, const Field (&fields)[N],
              const Path& where) {
        // Position i means the same field in the instance and in the list only if the instance's
        // definition was made from this very list, so the two arguments must be passed as a pair.
        for (std::size_t i = 0; i < N; ++i) {
            std::visit(
                [&](auto member) {
                    Decode(instance[i], record.*member, where.Member(fields[i].name));
                },
                fields[i].member);
        }
    }

    void Decode(const nrbf::Value& value, std::int32_t& out, const Path&) {
        // The path is unused in the three primitive overloads: the layout check has already
        // settled the type, which leaves nothing to report.
        out = std::get<Primitive>(value).AsInt32();
    }
    void Decode(const nrbf::Value& value, bool& out, const Path&) {
        out = std::get<Primitive>(value).AsBoolean();
    }
    void Decode(const nrbf::Value& value, float& out, const Path&) {
        out = std::get<Primitive>(value).AsSingle();
    }
    void Decode(const nrbf::Value& value, std::optional<std::string>& out, const Path& where) {
        out = String(value, where);
    }

    void Decode(const nrbf::Value& value, ItemType& out, const Path& where) {
        const std::int32_t kind = Class(value, kItemTypeClass, where).Int("value__");
        // The number is looked up before it becomes an ItemType, so a value that is not in the
        // table stops the load instead of entering the game as an unknown type.
        const auto* known = std::find_if(
            std::begin(kItemTypeNames), std::end(kItemTypeNames),
            [&](const auto& entry) { return static_cast<std::int32_t>(entry.first) == kind; });
        if (known == std::end(kItemTypeNames))
            Mismatch(where.Text() + " " + std::to_string(kind) + " is not an item type");
        out = known->first;
    }

    const nrbf::Object& Target(const nrbf::Value& value, const Path& where) const {
        // Null, a primitive and a reference without an object are told apart so that the message
        // names the actual problem. Callers that accept null, as String does, have to test for it
        // before calling this.
        if (std::holds_alternative<std::monostate>(value))
            Mismatch(where.Text() + " is null");
        const auto* ref = std::get_if<nrbf::Ref>(&value);
        if (ref == nullptr)
            Mismatch(where.Text() + " is a primitive, not an object");
        const nrbf::Object* object = _graph.Find(ref->id);
        if (object == nullptr)
            Mismatch(where.Text() + " refers to a missing object");
        return *object;
    }

    Instance Class(const nrbf::Value& value, const ClassDef& def, const Path& where) {
        // The object must hold a class instance; a string or an array under that id gives null
        // here.
        const auto* object = std::get_if<nrbf::ClassObject>(&Target(value, where));
        if (object == nullptr)
            Mismatch(where.Text() + " is not a " + def->name);
        // Instances share their class record's layout: each layout is checked once.
        auto [order, fresh] = _orders.try_emplace({object->layout.get(), def.get()});
        // The key contains the definition as well as the layout, so having passed as one class
        // does not let a layout pass as another. For a hundred items with one layout the members
        // are compared once.
        if (fresh)
            order->second = MemberOrder(*object->layout, *def, where);
        return Instance(*object, def, order->second);
    }

    /// Where each member of the definition sits in a layout that must hold exactly them, with
    /// their types; the platform's reader matches members by name.
    static std::vector<std::size_t> MemberOrder(const nrbf::ClassLayout& layout,
                                                const nrbf::ClassLayout& def, const Path& where) {
        if (layout.name != def.name || layout.library != def.library)
            Mismatch(where.Text() + " is not a " + def.name);
        // Equal counts do two jobs. They keep the position lookup in the loop within range, and
        // together with finding every defined member they prove that the layout has no extra ones.
        if (layout.members.size() != def.members.size()) {
            Mismatch(where.Text() + " has " + std::to_string(layout.members.size()) +
                     " members, not " + std::to_string(def.members.size()));
        }
        std::vector<std::size_t> order;
        bool inOrder = true;
        for (const nrbf::MemberInfo& member : def.members) {
            // Looked for where the definition has it first: the platform keeps that order.
            const std::size_t here = order.size();
            const int index = layout.members[here].name == member.name
                                  ? static_cast<int>(here)
                                  : layout.IndexOf(member.name);
            if (index < 0)
                Mismatch(where.Text() + " has no member " + member.name);
            // This comparison is what allows later code to take primitives out with std::get
            // without testing them again.
            if (layout.members[static_cast<std::size_t>(index)].type != member.type) {
                Mismatch(where.Text() + "." + member.name +
                         " is not typed as the platform types it");
            }
            // A list layout of _size, _items, _version gives the order {1, 0, 2} and clears the
            // flag. The usual _items, _size, _version keeps it set, and an empty order is
            // returned.
            inOrder = inOrder && static_cast<std::size_t>(index) == here;
            order.push_back(static_cast<std::size_t>(index));
        }
        // The platform writes the members in the definition's order: then no order is kept.
        return inOrder ? std::vector<std::size_t>{} : order;
    }

    const nrbf::ArrayObject& Array(const nrbf::Value& value, const TypeInfo& elementType,
                                   const Path& where) const {
        const auto* array = std::get_if<nrbf::ArrayObject>(&Target(value, where));
        // The declared element type is compared here; what the slots contain is left to the
        // caller, which checks each one as it reads it.
        if (array == nullptr || array->elementType != elementType) {
            Mismatch(where.Text() + " is not an array of the expected type");
        }
        return *array;
    }

    std::optional<std::string> String(const nrbf::Value& value, const Path& where) const {
        // Null is a valid string value and becomes nullopt. Whether a missing string is allowed is
        // the caller's decision: a dictionary key must not be null.
        if (std::holds_alternative<std::monostate>(value))
            return std::nullopt;
        const auto* text = std::get_if<std::string>(&Target(value, where));
        if (text == nullptr)
            Mismatch(where.Text() + " is not a string");
        return *text;
    }

    /// The list's _items array and its _size, checked against each other.
    std::pair<const nrbf::ArrayObject*, std::int32_t> ListSlots(const Instance& list,
                                                                const TypeInfo& elementType,
                                                                const Path& where) const {
        const nrbf::ArrayObject& items =
            Array(list.Field("_items"), elementType, where.Member("_items"));
        const std::int32_t size = list.Int("_size");
        // Checked before a caller reserves memory or reads slots by this number. With 8 slots,
        // sizes 0 to 8 pass, while 9 and -1 are refused.
        if (size < 0 || size > items.length) {
            Mismatch(where.Text() + "._size " + std::to_string(size) + " does not fit its " +
                     std::to_string(items.length) + " slots");
        }
        return {&items, size};
    }

    void Decode(const nrbf::Value& value, std::vector<std::int32_t>& values, const Path& where) {
        // The pointer to the array leads into the graph, so it outlives the temporary Instance it
        // was obtained through.
        const auto [items, size] = ListSlots(Class(value, kInt32ListClass, where), kInt32, where);
        values.reserve(static_cast<std::size_t>(size));
        // Slots past _size may hold stale values; they are not part of the list.
        for (std::int32_t i = 0; i < size; ++i) {
            const nrbf::Value slot = items->At(i);
            const auto* element = std::get_if<Primitive>(&slot);
            if (element == nullptr || element->type != PrimitiveType::Int32)
                Mismatch(where.At(i).Text() + " is not an Int32");
            values.push_back(element->AsInt32());
        }
    }

    void Decode(const nrbf::Value& value, std::vector<std::shared_ptr<ItemData>>& list,
                const Path& where) {
        const auto [items, size] =
            ListSlots(Class(value, kItemListClass, where), kItemElement, where);
        list.reserve(static_cast<std::size_t>(size));
        for (std::int32_t i = 0; i < size; ++i) {
            const Path at = where.At(i);
            const nrbf::Value slot = items->At(i);
            // A slot without a reference, whether null or a primitive, is refused here, before its
            // id is needed for the lookup.
            const auto* ref = std::get_if<nrbf::Ref>(&slot);
            if (ref == nullptr)
                Mismatch(at.Text() + " is null");
            // One object listed twice stays one record.
            auto known = _items.find(ref->id);
            if (known == _items.end()) {
                // The constructor arguments only provide an object to fill; Fill then overwrites
                // every field in the item's field list.
                auto item = std::make_shared<ItemData>(ItemType::Adder, 1, Vec3{});
                Fill(*item, Class(slot, kItemDataClass, at), kItemDataFields, at);
                // Stored once the item is completely filled. A later slot with the same id
                // receives the same shared pointer, so a change through one entry shows in the
                // other.
                known = _items.emplace(ref->id, std::move(item)).first;
            }
            list.push_back(known->second);
        }
    }

    void Decode(const nrbf::Value& value, std::map<std::string, std::int32_t>& entries,
                const Path& where) {
        const auto* object = std::get_if<nrbf::ClassObject>(&Target(value, where));
        // Selects the definition by the number of values: four means the layout with pairs,
        // anything else is checked against the short one. An object with five values therefore
        // fails on its member count inside Class, and something that is not a class instance fails
        // there too.
        const bool hasPairs = object != nullptr && object->values.size() == 4;
        const Instance dictionary =
            Class(value, hasPairs ? kDictionaryClass : kEmptyDictionaryClass, where);
        // Called for its checks alone: the comparer must be present and of the expected class, but
        // nothing is read from it.
        Class(dictionary.Field("Comparer"), kComparerClass, where.Member("Comparer"));
        const std::int32_t buckets = dictionary.Int("HashSize");
        if (buckets < 0)
            Mismatch(where.Text() + ".HashSize is negative");
        // Like the platform: without buckets the dictionary is empty, whatever else it holds.
        if (buckets == 0)
            return;
        if (!hasPairs)
            Mismatch(where.Text() + " has buckets but no KeyValuePairs");
        const Path pairsAt = where.Member("KeyValuePairs");
        // The array has no separate size, so its full length is read and every slot must hold a
        // pair; a null slot ends the load.
        const nrbf::ArrayObject& pairs =
            Array(dictionary.Field("KeyValuePairs"), kPairElement, pairsAt);
        for (std::int32_t i = 0; i < pairs.length; ++i) {
            const Path at = pairsAt.At(i);
            const Instance pair = Class(pairs.At(i), kPairClass, at);
            std::optional<std::string> key = String(pair.Field("key"), at.Member("key"));
            if (!key)
                Mismatch(at.Text() + ".key is null");
            // emplace leaves an existing entry alone and reports false, so a repeated key is an
            // error and not a silent overwrite.
            if (!entries.emplace(std::move(*key), pair.Int("value")).second)
                Mismatch(at.Text() + ".key is a duplicate");
        }
    }

    // Only referenced, so the graph must live as long as the reader. The finished record owns
    // copies of its values and does not need the graph.
    const nrbf::Graph& _graph;
    /// Per layout of the graph and definition it was checked against, where the layout holds
    /// the definition's members.
    std::map<std::pair<const nrbf::ClassLayout*, const nrbf::ClassLayout*>,
             std::vector<std::size_t>>
        _orders;
    // Keyed by the object's id in the graph, the counterpart of the builder's table of addresses.
    // Together they carry the sharing of items through a save and a load.
    std::unordered_map<nrbf::ObjectId, std::shared_ptr<ItemData>> _items;
};

}  // namespace

nrbf::Graph ToGraph(const GameData& gameData) {
    // A new builder for each call matters: its table is keyed by item addresses, which may belong
    // to other items by the time of the next save.
    return GraphBuilder().Build(gameData);
}

GameData FromGraph(const nrbf::Graph& graph) {
    return GraphReader(graph).Record();
}

std::vector<std::uint8_t> Save(const GameData& gameData) {
    // Throws when the item list contains a null, before any bytes are made.
    return nrbf::Write(ToGraph(gameData));
}

GameData Load(std::span<const std::uint8_t> bytes) {
    // List capacities, versions and bucket counts are checked or skipped but not kept in the
    // record, so saving a loaded record derives them again from the element counts.
    return FromGraph(nrbf::Read(bytes));
}

}  // namespace rr::game::GameDataFormat
