/*
 * Builds the objects of a graph and looks them up. Objects and their ids sit in two parallel
 * vectors that grow together in Insert, and the id table maps an id to its position there. Members
 * are found by name through the layout, whose position also indexes the instance's values.
 */
#include "engine/nrbf/Graph.h"

#include <algorithm>
#include <cstring>

namespace rr::nrbf {

Primitive Primitive::Int32(std::int32_t value) {
    // Going through the unsigned type leaves the upper 32 bits zero: -1 is kept as 0xFFFFFFFF, so
    // equal values also have equal bits.
    return {PrimitiveType::Int32, static_cast<std::uint32_t>(value)};
}

Primitive Primitive::Boolean(bool value) {
    return {PrimitiveType::Boolean, value ? 1u : 0u};
}

Primitive Primitive::Single(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return {PrimitiveType::Single, bits};
}

float Primitive::AsSingle() const {
    const auto narrow = static_cast<std::uint32_t>(bits);
    float value;
    std::memcpy(&value, &narrow, sizeof value);
    return value;
}

int ClassLayout::IndexOf(std::string_view memberName) const {
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (members[i].name == memberName)
            return static_cast<int>(i);
    }
    return -1;
}

const Value* ClassObject::Find(std::string_view memberName) const {
    const int index = layout->IndexOf(memberName);
    return index < 0 ? nullptr : &values[static_cast<std::size_t>(index)];
}

Value* ClassObject::Find(std::string_view memberName) {
    const int index = layout->IndexOf(memberName);
    return index < 0 ? nullptr : &values[static_cast<std::size_t>(index)];
}

Value ArrayObject::At(std::int32_t index) const {
    // Arrays without nulls hold slot i at position i.
    const auto position = static_cast<std::size_t>(index);
    if (position < elements.size() && elements[position].first == index)
        return elements[position].second;
    // With slots 0 and 5 stored, At(5) finds no position 5 and searches; At(3) lands on slot 5 and
    // yields null.
    auto it =
        std::lower_bound(elements.begin(), elements.end(), index,
                         [](const auto& element, std::int32_t i) { return element.first < i; });
    if (it == elements.end() || it->first != index)
        return std::monostate{};
    return it->second;
}

ObjectId Graph::Add(Object object) {
    // Insert may have taken ids ahead of the counter, so those are skipped.
    while (_positions.Find(_next) != nullptr)
        ++_next;
    Insert(_next, std::move(object));
    return _next++;
}

bool Graph::Insert(ObjectId id, Object object) {
    if (!_positions.Insert(id, static_cast<std::int32_t>(_objects.size())))
        return false;
    // Growing the vector may move the objects, so pointers from Find must not be kept across an
    // Add or Insert.
    _objects.push_back(std::move(object));
    _ids.push_back(id);
    return true;
}

const Object* Graph::Find(ObjectId id) const {
    const std::int32_t* position = _positions.Find(id);
    return position ? &_objects[static_cast<std::size_t>(*position)] : nullptr;
}

Object* Graph::Find(ObjectId id) {
    const std::int32_t* position = _positions.Find(id);
    return position ? &_objects[static_cast<std::size_t>(*position)] : nullptr;
}

}  // namespace rr::nrbf
