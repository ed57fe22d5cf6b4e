#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "game/core/GameData.h"
#include "game/core/ItemData.h"

// The saved classes field by field, in save-file order: the one list that the save file's
// reader and writer and the savefile tool's JSON both follow. A new saved field is a member of
// the class and a line here; a field of a new kind also needs that kind in each codec, which
// the compiler asks for.
namespace rr::game {

/// One saved field: its name in the file and the member holding it. The member's type is the
/// field's kind.
template <typename Record, typename... Kinds>
struct SavedField {
    std::string_view name;
    std::variant<Kinds Record::*...> member;
};

using ItemDataField = SavedField<ItemData, ItemType, std::int32_t, float>;

using GameDataField = SavedField<GameData, std::int32_t, bool, std::optional<std::string>,
                                 std::map<std::string, std::int32_t>,
                                 std::vector<std::shared_ptr<ItemData>>, std::vector<std::int32_t>>;

inline constexpr ItemDataField kItemDataFields[] = {
    {"Type", &ItemData::Type}, {"Rank", &ItemData::Rank}, {"_pX", &ItemData::_pX},
    {"_pY", &ItemData::_pY},   {"_pZ", &ItemData::_pZ},
};

inline constexpr GameDataField kGameDataFields[] = {
    {"highScore", &GameData::highScore},
    {"numberOfSessions", &GameData::numberOfSessions},
    {"money", &GameData::money},
    {"playerName", &GameData::playerName},
    {"adsDisabled", &GameData::adsDisabled},
    {"version", &GameData::version},
    {"level", &GameData::level},
    {"stage", &GameData::stage},
    {"audioMuted", &GameData::audioMuted},
    {"hapticMuted", &GameData::hapticMuted},
    {"AttemptCount", &GameData::AttemptCount},
    {"UpgradeData", &GameData::UpgradeData},
    {"ItemDatas", &GameData::ItemDatas},
    {"ItemPriceIndex", &GameData::ItemPriceIndex},
    {"ItemTypeIndex", &GameData::ItemTypeIndex},
    {"WinPrizeIndex", &GameData::WinPrizeIndex},
    {"LosePrizeIndex", &GameData::LosePrizeIndex},
    {"RopeLengthIndex", &GameData::RopeLengthIndex},
    {"HasTutorialShown", &GameData::HasTutorialShown},
    {"levelStartEventLevels", &GameData::levelStartEventLevels},
    {"levelEndEventLevels", &GameData::levelEndEventLevels},
    {"levelFailEventLevels", &GameData::levelFailEventLevels},
};

/// The item types by their saved value, named as the save file's enumeration names them.
inline constexpr std::pair<ItemType, std::string_view> kItemTypeNames[] = {
    {ItemType::Adder, "Adder"},
    {ItemType::Multiplier, "Multiplier"},
};

}  // namespace rr::game
