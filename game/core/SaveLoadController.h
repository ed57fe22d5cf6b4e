#pragma once
#include <optional>
#include <set>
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
    /// The record in the save file; nothing when there is no file or it holds no record, with
    /// the reason logged. A damaged file is moved aside under a name saying so and when; a file
    /// that cannot be read at all is left where it is, and this run neither saves over it nor
    /// deletes it. No failure of the file system escapes.
    static std::optional<GameData> LoadData();
    /// Deletes the save file; a failure is logged.
    static void RemoveGameData();

private:
    static std::string SavePath();
    static void KeepDamaged(const std::string& path, const std::string& reason);
    static void LeaveAlone(const std::string& path, const std::string& problem);

    /// Save files that the last load of each could not read: neither saved over nor deleted.
    static std::set<std::string> _leftAlone;
};

}  // namespace rr::game
