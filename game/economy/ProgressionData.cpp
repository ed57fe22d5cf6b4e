#include "game/economy/ProgressionData.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/content/Content.h"
#include "engine/content/JsonField.h"

namespace rr::game {
namespace {

ItemType ReadItemType(const JsonField& field) {
    const std::string name = field.String();
    if (name == "Adder")
        return ItemType::Adder;
    if (name == "Multiplier")
        return ItemType::Multiplier;
    // Fail must not return: the function has no value to give for an unknown name.
    field.Fail("expected \"Adder\" or \"Multiplier\", found \"" + name + "\"");
}

// The player's counters come from the save file; a negative one reads the first entry and one
// past the end the last, so no counter can index outside a table.
template <class T>
const T& Clamped(const std::vector<T>& table, long long index) {
    // Signed, so that a negative index compares correctly. An empty table would make this -1,
    // below the clamp's lower bound, which is undefined behaviour. With 3 entries, index 7 reads
    // entry 2 and index -4 reads entry 0.
    const long long last = static_cast<long long>(table.size()) - 1;
    return table[static_cast<std::size_t>(std::clamp(index, 0LL, last))];
}

}  // namespace

ProgressionData ProgressionData::Load(std::string_view file,
                                      const JsonField::NameCheck& isTemplate) {
    return Parse(Content::ReadJson(file), file, isTemplate);
}

ProgressionData ProgressionData::Parse(const nlohmann::json& json, std::string_view file,
                                       const JsonField::NameCheck& isTemplate) {
    const JsonField root(std::string(file), json);
    // A negative price would pay the player for buying.
    const auto readPrice = [](const JsonField& field) {
        const int price = field.Int();
        if (price < 0)
            field.Fail("expected a price of 0 or more");
        return price;
    };
    // An item's value works on the dress's price, and so on the money it pays: a negative
    // adder or a multiplier of 0 or below could make it negative, a denormal one is a slip.
    const auto readAdder = [](const JsonField& field) {
        const float value = field.Float();
        if (!(value >= 0.0f && value <= kMaxAdderValue))
            field.Fail("expected a value of 0 or more and at most " +
                       std::to_string(static_cast<long long>(kMaxAdderValue)));
        return value;
    };
    const auto readMultiplier = [](const JsonField& field) {
        const float value = field.Float();
        if (!std::isnormal(value) || value < kMinMultiplier || value > kMaxMultiplier)
            field.Fail("expected a multiplier from 0.001 to 1000");
        return value;
    };
    const auto readLength = [](const JsonField& field) {
        const float length = field.Float();
        if (length <= 0.0f || length > kMaxRopeLength)
            field.Fail("expected a length above 0 and at most " +
                       std::to_string(static_cast<int>(kMaxRopeLength)));
        return length;
    };
    const auto readDress = [&](const JsonField& field) {
        return DressData::Read(field, isTemplate);
    };

    ProgressionData data;
    data._itemPrices = root["itemPrices"].Array(1, readPrice);
    data._itemTypes = root["itemTypes"].Array(1, ReadItemType);
    data._adderValues = root["adderValues"].Array(1, readAdder);
    data._multiplierValues = root["multiplierValues"].Array(1, readMultiplier);
    // The highest rope step ever reached is (lengthPrices - 2), and each step needs its length.
    data._lengthPrices = root["lengthPrices"].Array(2, readPrice);
    data._ropeLengths = root["ropeLengths"].Array(data._lengthPrices.size() - 1, readLength);
    data._dressDatas = root["dressDatas"].Array(1, readDress);
    return data;
}

int ProgressionData::NextItemPrice(int itemPriceIndex) const {
    return Clamped(_itemPrices, itemPriceIndex);
}

ItemType ProgressionData::NextItemType(int itemTypeIndex) const {
    const int count = static_cast<int>(_itemTypes.size());
    // With 3 types, indexes 0, 1, 2, 3 give entries 0, 1, 2, 0. Negative indexes are caught first
    // because % keeps the sign, and a negative result would become a huge size_t.
    return _itemTypes[static_cast<std::size_t>(itemTypeIndex < 0 ? 0 : itemTypeIndex % count)];
}

float ProgressionData::ItemValue(ItemType type, int rank) const {
    const std::vector<float>& table = type == ItemType::Adder ? _adderValues : _multiplierValues;
    // Rank 1 is entry 0, and a rank of 0 or below reads entry 0 too. Widening before the
    // subtraction keeps the lowest int from overflowing.
    return Clamped(table, static_cast<long long>(rank) - 1);
}

float ProgressionData::MaxRopeLength(int ropeLengthIndex) const {
    return Clamped(_ropeLengths, ropeLengthIndex);
}

bool ProgressionData::CanBuyRopeLength(int ropeLengthIndex) const {
    // With 5 prices, steps 0 to 2 can buy and step 3 is the last one reached. With only 2 prices
    // nothing can be bought, not even from step 0.
    return ropeLengthIndex < static_cast<int>(_lengthPrices.size()) - 2;
}

int ProgressionData::NextLengthPrice(int ropeLengthIndex) const {
    // Step 0 pays entry 1 for its successor. The sum is made in long long so that the largest int
    // cannot overflow before the clamp.
    return Clamped(_lengthPrices, static_cast<long long>(ropeLengthIndex) + 1);
}

const std::string& ProgressionData::DressTemplateFor(int price) const {
    // Parse does not compare the ranges with each other, so they may overlap or leave gaps; table
    // order settles an overlap.
    for (const DressData& dress : _dressDatas) {
        if (dress.Holds(price))
            return dress.DressTemplate();
    }
    return _dressDatas.back().DressTemplate();
}

}  // namespace rr::game
