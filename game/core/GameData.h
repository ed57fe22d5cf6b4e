#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/ItemData.h"

namespace rr::game {

/// The player's progress: the one record the save file holds, owned by the game controller and
/// shared by reference. Fields are in save-file order; the ones no part of the game uses still
/// travel with the file at their defaults.
struct GameData {
    /// Which list of reported level events a level number goes to.
    enum class EventType : std::int32_t { Start = 0, End = 1, Fail = 2 };

    /// Appends levelIndex to the list of that event type, duplicates included; any other type
    /// appends nothing.
    void AddLevelEvent(int levelIndex, EventType eventType);

    std::int32_t highScore = 0;
    std::int32_t numberOfSessions = 0;
    std::int32_t money = 0;
    std::optional<std::string> playerName = "Player 1";
    bool adsDisabled = false;
    /// The application version that made the record; none in a fresh one.
    std::optional<std::string> version;
    std::int32_t level = 0;
    std::int32_t stage = 0;
    bool audioMuted = false;
    bool hapticMuted = false;
    std::int32_t AttemptCount = 1;
    /// Current tier index per upgrade, by the upgrade's name.
    std::map<std::string, std::int32_t> UpgradeData;
    /// The items on the board; the same objects the live items hold.
    std::vector<std::shared_ptr<ItemData>> ItemDatas;
    std::int32_t ItemPriceIndex = 0;
    std::int32_t ItemTypeIndex = 0;
    std::int32_t WinPrizeIndex = 0;
    std::int32_t LosePrizeIndex = 0;
    std::int32_t RopeLengthIndex = 0;
    bool HasTutorialShown = false;
    std::vector<std::int32_t> levelStartEventLevels;
    std::vector<std::int32_t> levelEndEventLevels;
    std::vector<std::int32_t> levelFailEventLevels;
};

}  // namespace rr::game
