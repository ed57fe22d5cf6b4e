/*
 * Turns an object graph into JSON text for inspection, one entry per object in the order the graph
 * lists its ids. ToJson looks up each id, Object picks the layout for a string, class instance or
 * array, and Value renders what sits in a member or slot. References stay as ids and are not
 * followed, so cycles cannot cause endless recursion.
 */
#include "tools/savefile/GraphJson.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "tools/savefile/GameDataJson.h"

namespace rr::game::GraphJson {
namespace {

// Kept in the order read, as the file has them.
using Json = nlohmann::ordered_json;

Json Value(const nrbf::Value& value) {
    if (const auto* ref = std::get_if<nrbf::Ref>(&value))
        return {{"ref", ref->id}};
    const auto* primitive = std::get_if<nrbf::Primitive>(&value);
    // Whatever is neither a reference nor a primitive prints as null.
    if (primitive == nullptr)
        return nullptr;
    switch (primitive->type) {
        case nrbf::PrimitiveType::Int32:
            return primitive->AsInt32();
        case nrbf::PrimitiveType::Boolean:
            return primitive->AsBoolean();
        case nrbf::PrimitiveType::Single:
            // Text keeps the exact bits and also nan and infinities, which JSON numbers cannot
            // express.
            return GameDataJson::FloatText(primitive->AsSingle());
        default: {
            char bits[32];
            std::snprintf(bits, sizeof bits, "0x%llx",
                          static_cast<unsigned long long>(primitive->bits));
            return {{"type", static_cast<int>(primitive->type)}, {"bits", bits}};
        }
    }
}

std::string TypeName(const nrbf::TypeInfo& type) {
    switch (type.kind) {
        case nrbf::BinaryType::Primitive:
        case nrbf::BinaryType::PrimitiveArray:
            return "primitive " + std::to_string(static_cast<int>(type.primitive));
        case nrbf::BinaryType::String:
            return "string";
        case nrbf::BinaryType::SystemClass:
        case nrbf::BinaryType::Class:
            return type.className;
        default:
            return "object";
    }
}

Json Object(nrbf::ObjectId id, const nrbf::Object& object) {
    Json json = {{"id", id}};
    if (const auto* text = std::get_if<std::string>(&object)) {
        json["string"] = *text;
    } else if (const auto* instance = std::get_if<nrbf::ClassObject>(&object)) {
        json["class"] = instance->Name();
        json["library"] = instance->layout->library;
        // Starting from an empty object makes a class without members print {} instead of null.
        Json members = Json::object();
        // Names and values pair by index, so the layout needs at least as many members as there
        // are values.
        for (std::size_t i = 0; i < instance->values.size(); ++i)
            members[instance->layout->members[i].name] = Value(instance->values[i]);
        json["members"] = members;
    } else {
        const auto& array = std::get<nrbf::ArrayObject>(object);
        json["array"] = TypeName(array.elementType);
        json["length"] = array.length;
        Json slots = Json::object();
        // Keys are the stored indexes: an element at index 3 prints under "3".
        for (const auto& [index, value] : array.elements)
            slots[std::to_string(index)] = Value(value);
        json["slots"] = slots;
    }
    return json;
}

}  // namespace

std::string ToJson(const nrbf::Graph& graph, std::string_view broke) {
    Json objects = Json::array();
    // Every id from Ids() must be found, since the result is dereferenced directly.
    for (nrbf::ObjectId id : graph.Ids())
        objects.push_back(Object(id, *graph.Find(id)));
    const Json json = {{"break", broke}, {"root", graph.root}, {"objects", objects}};
    return json.dump(2) + "\n";
}

}  // namespace rr::game::GraphJson
