/*
 * Saves, loads and deletes one player record on disk, favouring the survival of an existing file
 * over the success of the call. LoadData sorts failures into two kinds: a file whose content is
 * bad is moved aside, and one that cannot be read is marked in a shared set. SaveData and
 * RemoveGameData consult that set before they touch the path, so their behaviour depends on what
 * the last load found.
 */
#include "game/core/SaveLoadController.h"

#include <ctime>
#include <exception>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/storage/Storage.h"
#include "game/core/GameDataFormat.h"

namespace rr::game {
namespace {

/// "damaged-20261101-153000": what the kept file is and when it was found so, in UTC.
std::string DamagedSuffix() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    // The longest result is 23 characters, 8 for the prefix, 8 for the date, 1 dash and 6 for the
    // time, so it fits with its terminator.
    char text[32];
    std::strftime(text, sizeof text, "damaged-%Y%m%d-%H%M%S", &utc);
    return text;
}

}  // namespace

std::string SaveLoadController::saveFileName = "TolvikGames.tolvik";
std::set<std::string> SaveLoadController::_leftAlone;

// Built anew on each call, so a changed saveFileName takes effect at once. The marks in _leftAlone
// use this full path as their key and stay with the old file.
std::string SaveLoadController::SavePath() {
    return Engine::Current().application().PersistentDataPath() + "/" + saveFileName;
}

void SaveLoadController::SaveData(const GameData* gameData) {
    if (gameData == nullptr) {
        Log::Error("There is no Game Data to save!");
        return;
    }
    const std::string path = SavePath();
    if (_leftAlone.count(path) != 0) {
        Log::Warning("The game is not saved: " + path +
                     " could not be read at start and is left as it is");
        return;
    }
    // Replacing instead of deleting first: a crash mid-save keeps the previous save. A save
    // that cannot be written (a full disk, a missing folder) keeps it too, and says so.
    try {
        Storage::WriteAtomic(path, GameDataFormat::Save(*gameData));
    } catch (const Storage::FolderNotFlushedError& error) {
        // Handled apart from the general failure below, because here the new file is already in
        // place and only its durability is in doubt.
        Log::Warning("The game is saved, but a power cut soon after could undo it: " +
                     Log::Describe(error));
    } catch (const std::exception& error) {
        Log::Error("The game could not be saved: " + Log::Describe(error));
    }
}

std::optional<GameData> SaveLoadController::LoadData() {
    const std::string path = SavePath();
    // Each load decides afresh whether the file must be left alone: one that reads again, or
    // has gone, may be saved over.
    _leftAlone.erase(path);
    // A folder gets no mark in _leftAlone, so later saves are still attempted and can succeed once
    // it has been moved away.
    if (Storage::IsFolder(path)) {
        Log::Error("The save file " + path +
                   " is a folder, not a file: a new game starts, and it cannot be saved until "
                   "the folder is moved away");
        return std::nullopt;
    }
    if (!Storage::Exists(path)) {
        Log::Info("There is no saved file");
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    try {
        bytes = Storage::ReadAll(path, GameDataFormat::kMaxFileSize);
    } catch (const Storage::TooLargeError& error) {
        // Too large a file counts as damaged, while the other read errors below say nothing about
        // the content, which may be intact.
        KeepDamaged(path, error.what());
        return std::nullopt;
    } catch (const std::exception& error) {
        LeaveAlone(path, "could not be read (" + Log::Describe(error) + ")");
        return std::nullopt;
    }
    try {
        return GameDataFormat::Load(bytes);
    } catch (const std::exception& error) {
        KeepDamaged(path, Log::Describe(error));
        return std::nullopt;
    }
}

void SaveLoadController::RemoveGameData() {
    const std::string path = SavePath();
    if (!Storage::Exists(path)) {
        Log::Info("there is no gamedata.");
        return;
    }
    // The same mark that stops SaveData stops deletion, so a file that was merely unreadable is
    // not lost.
    if (_leftAlone.count(path) != 0) {
        Log::Warning("The save file " + path +
                     " is not deleted: it could not be read at start and is left as it is");
        return;
    }
    try {
        Storage::Delete(path);
    } catch (const std::exception& error) {
        Log::Error("The save file could not be deleted: " + Log::Describe(error));
        return;
    }
    Log::Info("Save Data Deleted.");
}

void SaveLoadController::KeepDamaged(const std::string& path, const std::string& reason) {
    std::string aside;
    try {
        aside = Storage::MoveAside(path, DamagedSuffix());
    } catch (const std::exception& error) {
        // Without this fallback the damaged file would still be at the save path, unmarked, and
        // the next SaveData would replace the only copy.
        LeaveAlone(path, "is damaged (" + reason + ") and could not be moved aside (" +
                             Log::Describe(error) + ")");
        return;
    }
    Log::Write(LogType::Exception, "The save file " + path + " is damaged (" + reason +
                                       "): it is kept as " + aside + " and a new game starts");
}

void SaveLoadController::LeaveAlone(const std::string& path, const std::string& problem) {
    // The mark lasts until the next LoadData of this path or the end of the process.
    _leftAlone.insert(path);
    Log::Write(LogType::Exception, "The save file " + path + " " + problem +
                                       ": a new game starts, and the file is left as it is, "
                                       "not saved over");
}

}  // namespace rr::game
