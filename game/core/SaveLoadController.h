#pragma once
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "game/core/GameData.h"

namespace rr::game {

/// Writes the player record to its one save file in the persistent data folder, reads it back
/// and deletes it. Only class-wide members; only the game controller calls them.
class SaveLoadController : public Component {
public:
    /// The save file's name inside the persistent data folder.
    static std::string saveFileName;

    /// Replaces the save file with the record. The old file stays whole until the new one is
    /// complete on the disk. Logs an error and writes nothing when there is no record.
    static void SaveData(const GameData* gameData);
    /// The record in the save file; nothing when there is no file or it cannot be read (the
    /// reason is logged).
    static std::optional<GameData> LoadData();
    /// Deletes the save file.
    static void RemoveGameData();

private:
    static std::string SavePath();
};

}  // namespace rr::game
