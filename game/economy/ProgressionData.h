#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/JsonField.h"
#include "game/core/ItemData.h"
#include "game/economy/DressData.h"

namespace rr::game {

/// The economy tables that grow with the player's progress: item prices and types, item values
/// per rank, rope length steps and their prices, dress models per price range. Read-only once
/// loaded; every table holds what its lookups below need, checked when the asset is loaded.
class ProgressionData {
public:
    /// Loads and checks a content file ("progression.json"); throws ContentError naming the
    /// file and the field that breaks the rules. Dress models must be templates that
    /// `isTemplate` knows (when it is given).
    static ProgressionData Load(std::string_view file = "progression.json",
                                const JsonField::NameCheck& isTemplate = {});
    /// Checks and reads an already parsed asset; `file` is the name the errors show.
    static ProgressionData Parse(const nlohmann::json& json, std::string_view file,
                                 const JsonField::NameCheck& isTemplate = {});

    /// Longer than any rope the game could lay: a longer step is a typing slip.
    static constexpr float kMaxRopeLength = 1000.0f;
    /// Item values past these bounds are typing slips: a billion takes a dress's price to the
    /// money's top in two items, and a multiplier outside a thousandth to a thousand does
    /// nothing a designer would want.
    static constexpr float kMaxAdderValue = 1e9f;
    static constexpr float kMinMultiplier = 0.001f;
    static constexpr float kMaxMultiplier = 1000.0f;

    const std::vector<int>& ItemPrices() const { return _itemPrices; }
    const std::vector<ItemType>& ItemTypes() const { return _itemTypes; }
    const std::vector<float>& AdderValues() const { return _adderValues; }
    const std::vector<float>& MultiplierValues() const { return _multiplierValues; }
    const std::vector<int>& LengthPrices() const { return _lengthPrices; }
    const std::vector<float>& RopeLengths() const { return _ropeLengths; }
    const std::vector<DressData>& DressDatas() const { return _dressDatas; }

    /// Price of the next item bought; past the table's end the last price holds.
    int NextItemPrice(int itemPriceIndex) const;
    /// Type of the next item bought; the table cycles from its first entry again.
    ItemType NextItemType(int itemTypeIndex) const;
    /// Value of an item of this type and rank (from 1); ranks past the table keep its last value.
    float ItemValue(ItemType type, int rank) const;

    /// Maximum rope length at this rope step, in world units.
    float MaxRopeLength(int ropeLengthIndex) const;
    /// Whether a further rope step can be bought from this one.
    bool CanBuyRopeLength(int ropeLengthIndex) const;
    /// Price of the rope step after this one.
    int NextLengthPrice(int ropeLengthIndex) const;

    /// The dress model for a price: the first range holding it, else the last entry's.
    const std::string& DressTemplateFor(int price) const;

private:
    ProgressionData() = default;

    std::vector<int> _itemPrices;
    std::vector<ItemType> _itemTypes;
    std::vector<float> _adderValues;
    std::vector<float> _multiplierValues;
    std::vector<int> _lengthPrices;
    std::vector<float> _ropeLengths;
    std::vector<DressData> _dressDatas;
};

}  // namespace rr::game
