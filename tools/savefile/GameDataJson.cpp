/*
 * Turns GameData into JSON a person can edit, and back again, keeping the exact bits of its
 * floats. Object and Fill walk the same field tables, and the C++ type of each member picks the
 * Encode or Decode overload, so a new kind of field needs one of each. Reading is strict: a
 * missing, unknown or mistyped field throws an error that carries its path, such as GameData, then
 * the list and index, then the item's field.
 */
#include "tools/savefile/GameDataJson.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "engine/content/Content.h"
#include "game/core/GameDataSchema.h"

namespace rr::game::GameDataJson {
namespace {

using Json = nlohmann::json;

// Comparing bits rather than values tells -0 from 0 and lets a NaN equal itself.
std::uint32_t Bits(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float FromBits(std::uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Finds the shortest decimal that reads back as the same float: 0.1f stops at one digit, "0.1".
// Nine significant digits are enough for any finite float, so the loop ends with an exact match.
// NaN and the infinities are named first, since the digits mean nothing for them.
std::string Decimal(float value) {
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    char text[32];
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(text, sizeof text, "%.*g", precision, static_cast<double>(value));
        if (Bits(std::strtof(text, nullptr)) == Bits(value))
            break;
    }
    return text;
}

[[noreturn]] void Bad(const std::string& field, const std::string& what) {
    throw std::runtime_error(field + ": " + what);
}

/// The members of a JSON object, each taken once; unknown and missing ones are errors.
class Fields {
public:
    Fields(const Json& object, std::string where) : object_(object), where_(std::move(where)) {
        if (!object_.is_object())
            Bad(where_, "expected an object");
    }

    // Remembers the name as taken, which is what Done later checks the object's keys against.
    const Json& Take(const std::string& name) {
        auto it = object_.find(name);
        if (it == object_.end())
            Bad(Name(name), "missing");
        taken_.insert(name);
        return *it;
    }

    std::string Name(const std::string& name) const { return where_ + "." + name; }

    // Call this after the last Take; a field not yet taken would be reported as unknown.
    void Done() const {
        for (const auto& [key, value] : object_.items()) {
            if (taken_.count(key) == 0)
                Bad(Name(key), "unknown field");
        }
    }

private:
    // Held by reference, so the JSON value must outlive this object.
    const Json& object_;
    std::string where_;
    std::set<std::string> taken_;
};

// One writer per kind of saved field.
Json Encode(std::int32_t value) {
    return value;
}
Json Encode(bool value) {
    return value;
}
Json Encode(float value) {
    // Written as text because JSON numbers have no NaN or infinity.
    return FloatText(value);
}
Json Encode(const std::optional<std::string>& text) {
    return text ? Json(*text) : Json(nullptr);
}
// Gives the name and the number together, as in "Adder (0)". Decode compares with this same text,
// so both parts must match when read. A type absent from the table becomes "?", which Decode
// refuses.
Json Encode(ItemType type) {
    for (const auto& [known, name] : kItemTypeNames) {
        if (known == type)
            return std::string(name) + " (" + std::to_string(static_cast<int>(type)) + ")";
    }
    return "?";
}
Json Encode(const std::map<std::string, std::int32_t>& entries) {
    Json object = Json::object();
    for (const auto& [key, value] : entries)
        object[key] = value;
    return object;
}
Json Encode(const std::vector<std::int32_t>& values) {
    return values;
}
// Items are objects of their own fields.
Json Encode(const std::vector<std::shared_ptr<ItemData>>& items);

// Each table entry holds a variant of member pointers. The visit unpacks it, and the member's type
// then selects the Encode overload, which for a list of items comes back here with the item table.
template <typename Record, typename Field, std::size_t N>
Json Object(const Record& record, const Field (&fields)[N]) {
    Json object = Json::object();
    for (const Field& field : fields) {
        std::visit([&](auto member) { object[std::string(field.name)] = Encode(record.*member); },
                   field.member);
    }
    return object;
}

Json Encode(const std::vector<std::shared_ptr<ItemData>>& items) {
    Json list = Json::array();
    for (const auto& item : items)
        list.push_back(Object(*item, kItemDataFields));
    return list;
}

// One reader per kind of saved field, naming the field in what it throws.
void Decode(const Json& value, std::int32_t& out, const std::string& field) {
    if (!value.is_number_integer())
        Bad(field, "expected an integer");
    // Unsigned values are checked in their own type first. Read as a signed 64-bit number,
    // 18446744073709551615 would turn into -1 and pass the range check below.
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() > std::numeric_limits<std::int32_t>::max()) {
            Bad(field, "out of the Int32 range");
        }
        out = static_cast<std::int32_t>(value.get<std::uint64_t>());
        return;
    }
    const auto number = value.get<std::int64_t>();
    if (number < std::numeric_limits<std::int32_t>::min() ||
        number > std::numeric_limits<std::int32_t>::max()) {
        Bad(field, "out of the Int32 range");
    }
    out = static_cast<std::int32_t>(number);
}
void Decode(const Json& value, bool& out, const std::string& field) {
    if (!value.is_boolean())
        Bad(field, "expected true or false");
    out = value.get<bool>();
}
void Decode(const Json& value, float& out, const std::string& field) {
    const char* expected = "expected \"0x<8 hex digits> (<decimal>)\"";
    if (!value.is_string())
        Bad(field, expected);
    const std::string text = value.get<std::string>();
    // The shortest valid text, "0x00000000 (0)", has 14 characters: the digits sit at 2 to 9, the
    // " (" at 10 and the decimal from 12. Checking the size first keeps the fixed positions below
    // inside the string.
    if (text.size() < 14 || text.compare(0, 2, "0x") != 0 || text.compare(10, 2, " (") != 0 ||
        text.back() != ')') {
        Bad(field, expected);
    }
    std::uint32_t bits = 0;
    for (std::size_t i = 2; i < 10; ++i) {
        const char c = text[i];
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0)
            Bad(field, expected);
        // Each digit shifts the earlier ones up by four bits, so 3 then f gives 0x3f, and eight
        // digits fill the 32 bits exactly.
        bits = bits << 4 | static_cast<std::uint32_t>(digit);
    }
    const float result = FromBits(bits);
    // Leaves out the 12 characters before the decimal and the closing bracket, 13 in all.
    const std::string decimal = text.substr(12, text.size() - 13);
    if (decimal != Decimal(result)) {
        // The decimal is for people; it must still say the same number as the bits.
        char* end = nullptr;
        const float parsed = std::strtof(decimal.c_str(), &end);
        // Another spelling passes if it gives the same bits, so "1.0" is accepted beside
        // 0x3f800000 although Decimal writes "1". The end checks refuse empty text and trailing
        // characters. Any NaN matches a NaN, because the word carries none of its payload bits.
        const bool same = end != decimal.c_str() && *end == '\0' &&
                          (std::isnan(result) ? std::isnan(parsed) : Bits(parsed) == bits);
        if (!same)
            Bad(field, "the bits and the decimal name different floats");
    }
    out = result;
}
void Decode(const Json& value, std::optional<std::string>& out, const std::string& field) {
    if (value.is_null()) {
        out = std::nullopt;
    } else if (value.is_string()) {
        out = value.get<std::string>();
    } else {
        Bad(field, "expected a string or null");
    }
}
void Decode(const Json& value, ItemType& out, const std::string& field) {
    for (const auto& [type, name] : kItemTypeNames) {
        if (value == Encode(type)) {
            out = type;
            return;
        }
    }
    Bad(field, "expected \"Adder (0)\" or \"Multiplier (1)\"");
}
void Decode(const Json& value, std::map<std::string, std::int32_t>& out, const std::string& field) {
    if (!value.is_object())
        Bad(field, "expected an object of integers");
    // Indexing creates the entry that the integer overload then fills, and the key joins the path
    // so an error points at the single entry.
    for (const auto& [name, tier] : value.items())
        Decode(tier, out[name], field + "." + name);
}
void Decode(const Json& value, std::vector<std::int32_t>& out, const std::string& field) {
    if (!value.is_array())
        Bad(field, "expected a list of integers");
    // Sizing first gives every element a place to be decoded into and drops whatever the list held
    // beyond the new length.
    out.resize(value.size());
    for (std::size_t i = 0; i < value.size(); ++i)
        Decode(value[i], out[i], field + "[" + std::to_string(i) + "]");
}

// Declared ahead because Fill needs to see this overload, while its body in turn calls Fill.
void Decode(const Json& value, std::vector<std::shared_ptr<ItemData>>& out,
            const std::string& field);

/// Fills the record from a JSON object holding exactly its fields.
template <typename Record, typename Field, std::size_t N>
void Fill(Record& record, const Json& value, const Field (&fields)[N], const std::string& where) {
    Fields object(value, where);
    for (const Field& field : fields) {
        std::visit(
            [&](auto member) {
                const std::string name(field.name);
                Decode(object.Take(name), record.*member, object.Name(name));
            },
            field.member);
    }
    // Only now has every field in the table been taken, so any key left over is one the record
    // does not have.
    object.Done();
}

void Decode(const Json& value, std::vector<std::shared_ptr<ItemData>>& out,
            const std::string& field) {
    if (!value.is_array())
        Bad(field, "expected a list of items");
    for (std::size_t i = 0; i < value.size(); ++i) {
        const std::string where = field + "[" + std::to_string(i) + "]";
        // These arguments are placeholders: Fill overwrites every field in the item table or
        // throws.
        auto item = std::make_shared<ItemData>(ItemType::Adder, 1, Vec3{});
        Fill(*item, value[i], kItemDataFields, where);
        // Ranks count from 1: the board has no item below it.
        if (item->Rank < 1)
            Bad(where + ".Rank", "expected a rank of 1 or more");
        out.push_back(std::move(item));
    }
}

}  // namespace

// Writes 1.0f as "0x3f800000 (1)". The hex carries the value and the decimal is there to be read,
// so editing a float means changing both.
std::string FloatText(float value) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08x", static_cast<unsigned>(Bits(value)));
    return std::string(hex) + " (" + Decimal(value) + ")";
}

// The JSON library keeps object keys sorted, so fields come out in alphabetical order rather than
// in table order.
std::string ToJson(const GameData& data) {
    return Object(data, kGameDataFields).dump(2) + "\n";
}

GameData FromJson(std::string_view text) {
    Json json;
    try {
        // A key given twice would silently keep the last; the game's own reader of JSON
        // refuses it, and numbers past a double's range, naming the field.
        json = Content::ParseJson(text, "GameData");
    } catch (const std::exception& error) {
        // Rethrown as the same type that Bad uses, so callers meet one kind of error for broken
        // syntax and for wrong fields.
        throw std::runtime_error(std::string("malformed JSON: ") + error.what());
    }
    GameData data;
    // Fills a local record, so an error midway leaves the caller with no half-read data.
    Fill(data, json, kGameDataFields, "GameData");
    return data;
}

}  // namespace rr::game::GameDataJson
