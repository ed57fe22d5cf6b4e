/*
 * Walks a parsed JSON document one step at a time and checks each value before handing it out.
 * Indexing yields a new field that refers to the child value and carries a longer path, and the
 * typed readers test the stored JSON type before converting. Every failed check ends in Fail,
 * which builds the message from the file and that path.
 */
#include "engine/content/JsonField.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "engine/content/ContentError.h"

namespace rr {

JsonField::JsonField(std::string file, const nlohmann::json& root)
    : JsonField(std::move(file), std::string(), root) {}

JsonField::JsonField(std::string file, std::string path, const nlohmann::json& json)
    : _file(std::move(file)), _path(std::move(path)), _json(json) {}

JsonField JsonField::operator[](std::string_view name) const {
    if (!_json.is_object())
        Fail("expected an object");
    const auto member = _json.find(name);
    // A member of the root gets its bare name, a deeper one a dot: "size", then "size.width".
    std::string path = _path.empty() ? std::string(name) : _path + "." + std::string(name);
    // The temporary field exists only to make the message name the missing member's path rather
    // than its parent's.
    if (member == _json.end())
        JsonField(_file, std::move(path), _json).Fail("missing");
    return JsonField(_file, std::move(path), *member);
}

JsonField JsonField::operator[](std::size_t index) const {
    // ArraySize also rejects anything but an array, so the index below is known to be in range.
    if (index >= ArraySize())
        Fail("has no element " + std::to_string(index));
    return JsonField(_file, _path + "[" + std::to_string(index) + "]", _json[index]);
}

bool JsonField::Has(std::string_view name) const {
    return _json.is_object() && _json.contains(name);
}

std::size_t JsonField::ArraySize(std::size_t minSize) const {
    if (!_json.is_array())
        Fail("expected an array");
    if (_json.size() < minSize) {
        Fail("expected at least " + std::to_string(minSize) +
             (minSize == 1 ? " entry" : " entries") + ", found " + std::to_string(_json.size()));
    }
    if (_json.size() > kMaxEntries) {
        Fail("expected at most " + std::to_string(kMaxEntries) + " entries, found " +
             std::to_string(_json.size()));
    }
    return _json.size();
}

float JsonField::Float() const {
    if (!_json.is_number())
        Fail("expected a number");
    const double value = _json.get<double>();
    // The check is made on the double, before narrowing: 1e39 is finite as a double but beyond a
    // float's range.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
        Fail("expected a number that fits a 32-bit float");
    return static_cast<float>(value);
}

int JsonField::Int() const {
    // The parser stores 3.0 and 3e0 as floating point, so both are refused here although their
    // value is whole.
    if (!_json.is_number_integer())
        Fail("expected an integer");
    // Unsigned values above INT64_MAX are stored apart; compare them unsigned.
    if (_json.is_number_unsigned() &&
        _json.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<int>::max()))
        Fail("expected an integer that fits 32 bits");
    // Large unsigned values are gone by now, so this conversion cannot wrap; -3000000000 is caught
    // by the range check below.
    const std::int64_t value = _json.get<std::int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        Fail("expected an integer that fits 32 bits");
    return static_cast<int>(value);
}

bool JsonField::Bool() const {
    if (!_json.is_boolean())
        Fail("expected true or false");
    return _json.get<bool>();
}

std::string JsonField::String() const {
    if (!_json.is_string())
        Fail("expected a string");
    return _json.get<std::string>();
}

std::string JsonField::Name() const {
    std::string name = String();
    if (name.empty())
        Fail("expected a name, found an empty string");
    return name;
}

std::string JsonField::Name(const NameCheck& known, std::string_view what) const {
    std::string name = Name();
    if (!known(name))
        Fail("no " + std::string(what) + " is named \"" + name + "\"");
    return name;
}

void JsonField::Fail(std::string_view message) const {
    std::string text = _file + ": ";
    if (!_path.empty())
        text += _path + ": ";
    throw ContentError(text + std::string(message));
}

}  // namespace rr
