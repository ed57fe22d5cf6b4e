#include "tools/savefile/GameDataJson.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

namespace rr::game::GameDataJson {
namespace {

using Json = nlohmann::json;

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

std::string Decimal(float value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char text[32];
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(text, sizeof text, "%.*g", precision, static_cast<double>(value));
        if (Bits(std::strtof(text, nullptr)) == Bits(value)) break;
    }
    return text;
}

const char* TypeName(ItemType type) {
    switch (type) {
        case ItemType::Adder:
            return "Adder (0)";
        case ItemType::Multiplier:
            return "Multiplier (1)";
    }
    return "?";
}

Json OptionalString(const std::optional<std::string>& text) {
    return text ? Json(*text) : Json(nullptr);
}

[[noreturn]] void Bad(const std::string& field, const std::string& what) {
    throw std::runtime_error(field + ": " + what);
}

/// The members of a JSON object, each taken once; unknown and missing ones are errors.
class Fields {
public:
    Fields(const Json& object, std::string where) : object_(object), where_(std::move(where)) {
        if (!object_.is_object()) Bad(where_, "expected an object");
    }

    const Json& Take(const std::string& name) {
        auto it = object_.find(name);
        if (it == object_.end()) Bad(Name(name), "missing");
        taken_.insert(name);
        return *it;
    }

    std::string Name(const std::string& name) const { return where_ + "." + name; }

    std::int32_t Int(const std::string& name) { return Int32(Take(name), Name(name)); }

    bool Bool(const std::string& name) {
        const Json& value = Take(name);
        if (!value.is_boolean()) Bad(Name(name), "expected true or false");
        return value.get<bool>();
    }

    std::optional<std::string> String(const std::string& name) {
        const Json& value = Take(name);
        if (value.is_null()) return std::nullopt;
        if (!value.is_string()) Bad(Name(name), "expected a string or null");
        return value.get<std::string>();
    }

    float Float(const std::string& name) { return ParseFloat(Take(name), Name(name)); }

    void Done() const {
        for (const auto& [key, value] : object_.items()) {
            if (taken_.count(key) == 0) Bad(Name(key), "unknown field");
        }
    }

    static std::int32_t Int32(const Json& value, const std::string& field) {
        if (!value.is_number_integer()) Bad(field, "expected an integer");
        if (value.is_number_unsigned()) {
            if (value.get<std::uint64_t>() > std::numeric_limits<std::int32_t>::max()) {
                Bad(field, "out of the Int32 range");
            }
            return static_cast<std::int32_t>(value.get<std::uint64_t>());
        }
        const auto number = value.get<std::int64_t>();
        if (number < std::numeric_limits<std::int32_t>::min() ||
            number > std::numeric_limits<std::int32_t>::max()) {
            Bad(field, "out of the Int32 range");
        }
        return static_cast<std::int32_t>(number);
    }

    static float ParseFloat(const Json& value, const std::string& field) {
        const char* expected = "expected \"0x<8 hex digits> (<decimal>)\"";
        if (!value.is_string()) Bad(field, expected);
        const std::string text = value.get<std::string>();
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
            if (digit < 0) Bad(field, expected);
            bits = bits << 4 | static_cast<std::uint32_t>(digit);
        }
        const float result = FromBits(bits);
        const std::string decimal = text.substr(12, text.size() - 13);
        if (decimal != Decimal(result)) {
            // The decimal is for people; it must still say the same number as the bits.
            char* end = nullptr;
            const float parsed = std::strtof(decimal.c_str(), &end);
            const bool same = end != decimal.c_str() && *end == '\0' &&
                              (std::isnan(result) ? std::isnan(parsed) : Bits(parsed) == bits);
            if (!same) Bad(field, "the bits and the decimal name different floats");
        }
        return result;
    }

private:
    const Json& object_;
    std::string where_;
    std::set<std::string> taken_;
};

std::vector<std::int32_t> Int32List(const Json& value, const std::string& field) {
    if (!value.is_array()) Bad(field, "expected a list of integers");
    std::vector<std::int32_t> list;
    for (std::size_t i = 0; i < value.size(); ++i) {
        list.push_back(Fields::Int32(value[i], field + "[" + std::to_string(i) + "]"));
    }
    return list;
}

std::shared_ptr<ItemData> Item(const Json& value, const std::string& field) {
    Fields fields(value, field);
    const Json& type = fields.Take("Type");
    ItemType kind;
    if (type == TypeName(ItemType::Adder)) {
        kind = ItemType::Adder;
    } else if (type == TypeName(ItemType::Multiplier)) {
        kind = ItemType::Multiplier;
    } else {
        Bad(fields.Name("Type"), "expected \"Adder (0)\" or \"Multiplier (1)\"");
    }
    auto item = std::make_shared<ItemData>(kind, fields.Int("Rank"), Vec3{});
    item->_pX = fields.Float("_pX");
    item->_pY = fields.Float("_pY");
    item->_pZ = fields.Float("_pZ");
    fields.Done();
    return item;
}

}  // namespace

std::string FloatText(float value) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08x", static_cast<unsigned>(Bits(value)));
    return std::string(hex) + " (" + Decimal(value) + ")";
}

std::string ToJson(const GameData& data) {
    Json items = Json::array();
    for (const auto& item : data.ItemDatas) {
        items.push_back({{"Type", TypeName(item->Type)},
                         {"Rank", item->Rank},
                         {"_pX", FloatText(item->_pX)},
                         {"_pY", FloatText(item->_pY)},
                         {"_pZ", FloatText(item->_pZ)}});
    }
    Json upgrades = Json::object();
    for (const auto& [name, tier] : data.UpgradeData) upgrades[name] = tier;
    const Json json = {
        {"highScore", data.highScore},
        {"numberOfSessions", data.numberOfSessions},
        {"money", data.money},
        {"playerName", OptionalString(data.playerName)},
        {"adsDisabled", data.adsDisabled},
        {"version", OptionalString(data.version)},
        {"level", data.level},
        {"stage", data.stage},
        {"audioMuted", data.audioMuted},
        {"hapticMuted", data.hapticMuted},
        {"AttemptCount", data.AttemptCount},
        {"UpgradeData", upgrades},
        {"ItemDatas", items},
        {"ItemPriceIndex", data.ItemPriceIndex},
        {"ItemTypeIndex", data.ItemTypeIndex},
        {"WinPrizeIndex", data.WinPrizeIndex},
        {"LosePrizeIndex", data.LosePrizeIndex},
        {"RopeLengthIndex", data.RopeLengthIndex},
        {"HasTutorialShown", data.HasTutorialShown},
        {"levelStartEventLevels", data.levelStartEventLevels},
        {"levelEndEventLevels", data.levelEndEventLevels},
        {"levelFailEventLevels", data.levelFailEventLevels},
    };
    return json.dump(2) + "\n";
}

GameData FromJson(std::string_view text) {
    Json json;
    try {
        json = Json::parse(text);
    } catch (const Json::parse_error& error) {
        throw std::runtime_error(std::string("malformed JSON: ") + error.what());
    }
    Fields fields(json, "GameData");
    GameData data;
    data.highScore = fields.Int("highScore");
    data.numberOfSessions = fields.Int("numberOfSessions");
    data.money = fields.Int("money");
    data.playerName = fields.String("playerName");
    data.adsDisabled = fields.Bool("adsDisabled");
    data.version = fields.String("version");
    data.level = fields.Int("level");
    data.stage = fields.Int("stage");
    data.audioMuted = fields.Bool("audioMuted");
    data.hapticMuted = fields.Bool("hapticMuted");
    data.AttemptCount = fields.Int("AttemptCount");
    const Json& upgrades = fields.Take("UpgradeData");
    if (!upgrades.is_object()) Bad("GameData.UpgradeData", "expected an object of integers");
    for (const auto& [name, tier] : upgrades.items()) {
        data.UpgradeData[name] = Fields::Int32(tier, "GameData.UpgradeData." + name);
    }
    const Json& items = fields.Take("ItemDatas");
    if (!items.is_array()) Bad("GameData.ItemDatas", "expected a list of items");
    for (std::size_t i = 0; i < items.size(); ++i) {
        data.ItemDatas.push_back(Item(items[i], "GameData.ItemDatas[" + std::to_string(i) + "]"));
    }
    data.ItemPriceIndex = fields.Int("ItemPriceIndex");
    data.ItemTypeIndex = fields.Int("ItemTypeIndex");
    data.WinPrizeIndex = fields.Int("WinPrizeIndex");
    data.LosePrizeIndex = fields.Int("LosePrizeIndex");
    data.RopeLengthIndex = fields.Int("RopeLengthIndex");
    data.HasTutorialShown = fields.Bool("HasTutorialShown");
    data.levelStartEventLevels =
        Int32List(fields.Take("levelStartEventLevels"), "GameData.levelStartEventLevels");
    data.levelEndEventLevels =
        Int32List(fields.Take("levelEndEventLevels"), "GameData.levelEndEventLevels");
    data.levelFailEventLevels =
        Int32List(fields.Take("levelFailEventLevels"), "GameData.levelFailEventLevels");
    fields.Done();
    return data;
}

}  // namespace rr::game::GameDataJson
