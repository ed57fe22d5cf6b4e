#pragma once
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/scene/Component.h"
#include "engine/storage/Storage.h"
#include "game/core/GameData.h"

namespace rr::game {

/// Writes the player record to its one save file in the persistent data folder, reads it back
/// and deletes it. Only class-wide members; only the game controller calls them.
class SaveLoadController : public Component {
public:
    /// The save file's name inside the persistent data folder.
    static std::string saveFileName;

    /// Replaces the save file with the record. The old file stays whole until the new one is
    /// complete on the disk; the folder is made again if it has gone. A file that another
    /// program put in place since this run last read or wrote the save is kept beside it, not
    /// written over. A save that cannot be written is logged and told to the player through the
    /// application's storage notice, which the next save that succeeds clears. Logs an error
    /// and writes nothing when there is no record, and only a warning while the application
    /// does not allow saving.
    static void SaveData(const GameData* gameData);
    /// The record in the save file; nothing when there is no file or it holds no record, with
    /// the reason logged. A damaged file is moved aside under a name saying so and when; a file
    /// that cannot be read at all is left where it is, and this run neither saves over it nor
    /// deletes it. No failure of the file system escapes.
    static std::optional<GameData> LoadData();
    /// Deletes the save file; a failure is logged.
    static void RemoveGameData();

    /// Whether the record differs from what this run last read from or wrote to the save file.
    static bool HasChanged(const GameData& gameData);
    /// Whether the last save this run tried failed, so that it is due again.
    static bool IsFailing();

private:
    static std::string SavePath();
    static void KeepDamaged(const std::string& path, const std::string& reason);
    static void LeaveAlone(const std::string& path, const std::string& problem);
    /// Moves aside a save that another program put in place; false if it could not be.
    static bool KeepReplaced(const std::string& path);
    static void Notify(const std::string& notice);

    /// Save files that the last load of each could not read: neither saved over nor deleted.
    static std::set<std::string> _leftAlone;
    /// Each save file as this run last read, wrote or deleted it (none: there was no file).
    static std::map<std::string, std::optional<Storage::FileStamp>> _seen;
    /// A digest of the bytes this run last read from or wrote to each save file.
    static std::map<std::string, std::size_t> _digests;
    /// Save files whose last save this run failed.
    static std::set<std::string> _failing;
    /// The storage notice this class set last, so that it clears only its own.
    static std::string _notice;
};

}  // namespace rr::game
